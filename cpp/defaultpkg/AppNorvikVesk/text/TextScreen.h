// Text screens: a box into which one text is laid out line by line in the game's fonts, moved
// through line by line or page by page, offering its command (11, the next page) while text remains
// below the box. The game has six; all share one text and one line table, so one text is shown at a
// time. The screen flow drives the shown one through the TextScreenBridge that initStatics installs.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/lang/String.h"
#include "runtime/lang/TypeId.h"

class TextScreen : public virtual Object {
public:
    static constexpr TypeId TYPE_ID = 0x70000048;
    static constexpr int32_t SCREEN_COUNT = 6;
    static constexpr int32_t MAX_LINES = 200;
    static constexpr int32_t NEXT_PAGE_COMMAND = 11;
    static constexpr int32_t NO_COMMAND = -128;
    static constexpr int32_t REPEAT_DELAY_MS = 800;

    // The class statics, shared by all six screens.
    struct Statics {
        bool ready = false;
        StringRef screenText;          // null when none
        int32_t screenTextLength = 0;  // laid-out characters: trailing '|' and spaces left out
        int8_t screenTextSoft = 0;
        Ref<CharArray> screenLineTable;  // 200 line lengths, -1 not measured yet
        int32_t firstVisibleLine = 0;
        int32_t firstVisibleChar = 0;
        int32_t visibleLineCount = 0;
        int8_t moreText = 0;
        int32_t lastStepTime = 0;
        StringRef indentMarker;  // "{i}"
    };

    // What the text screens need from the rest of the game. The defaults read the flow clock and the
    // key state of the game statics and refresh the screen flow's commands; tests replace them.
    struct Services {
        int32_t (*flowTime)() = nullptr;
        int32_t (*lastKeyTime)() = nullptr;
        int32_t (*lastReleaseTime)() = nullptr;
        int32_t (*directionBits)() = nullptr;
        void (*requestFullRepaint)() = nullptr;
        // Called when the command offer changes: refreshes the commands when they no longer match.
        void (*commandsMayHaveChanged)() = nullptr;
    };

    static Statics& statics();
    static Services& services();
    // Installs the services (unset ones keep their defaults) and answers the previous ones.
    static Services setServices(Services services);

    // Once: the indent marker, no text, the line table; installs the screen flow bridge and the
    // start-up stage's text-screen builder.
    static void initStatics();
    static void releaseStatics();

    explicit TextScreen(bool paged);

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // Virtual operations, in the order of the class's own table.
    virtual int32_t getCommand();
    virtual void update();
    virtual void layout();
    virtual void computeTopOffset();
    virtual void layoutBackward();
    virtual void setRunning(bool running);

    static void clearLineTable();
    void reset();
    void stepLines(int32_t direction, int32_t time);
    void nextPage();
    void previousPage();
    // Shows the text from its start; null shows an empty text.
    void setText(StringRef text);
    static StringRef currentText();
    void paint(const Ref<Graphics>& g, int32_t dx);

    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t bodyFont = 0;
    int32_t headingFont = 0;
    int32_t command = 0;
    int32_t boxSize = 0;      // PackedSize
    int32_t boxPosition = 0;  // PackedPoint
    int8_t paged = 0;

private:
    int32_t fontOfLineAt(int32_t position);
};

// Builds the six text screens from the layout into the game statics' textScreens.
void createTextScreens();
void placeTextScreen(const TextScreenRef& screen, int32_t slot, int32_t boxSize, int32_t boxPosition,
                     int32_t bodyFont, int32_t headingFont);
TextScreenRef textScreenAt(int32_t slot);
// The text screen of the current screen (content type 1), else null.
TextScreenRef currentTextScreen();
// Gives the current screen its text screen and its text (static text 199 + t, or the variable one).
void setUpCurrentTextScreen();
