// The simple list: framed rows of one line with touch scroll buttons above and below, used by the
// start-up language choice (screen 44) and by any list screen painted without a list style. A row
// is selected by a tap or by the keys; a second tap on the selected row acts like the left soft
// key.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "runtime/lang/String.h"

class LanguageSelector;

namespace SimpleList {

inline constexpr int32_t ROW_HEIGHT = 46;
inline constexpr int32_t ROW_PITCH = 50;  // row height and the gap of 4
inline constexpr int32_t SELECTED_FONT = 7;
inline constexpr int32_t ROW_FONT = 6;

struct Statics {
    int32_t firstVisible = 0;
    int32_t lastSelection = 0;  // the selection seen at the last paint
};

Statics& statics();
void resetStatics();

// What the list shows and how a row is selected.
class Source {
public:
    virtual ~Source() = default;
    virtual int32_t count() = 0;
    virtual int32_t selection() = 0;
    virtual StringRef text(int32_t row) = 0;
    // Selects a row while it is pressed or held.
    virtual void select(int32_t row) = 0;
    // The room for rows, and whether the list is centred on the screen instead of standing at the
    // layout's list top.
    virtual int32_t usableHeight() = 0;
    virtual bool centred() = 0;
};

// The current screen's list of the screen flow.
class FlowListSource : public Source {
public:
    int32_t count() override;
    int32_t selection() override;
    StringRef text(int32_t row) override;
    void select(int32_t row) override;
    int32_t usableHeight() override;
    bool centred() override { return false; }
};

// The offered languages of the start-up language choice; a pressed row switches the language.
class LanguageListSource : public Source {
public:
    explicit LanguageListSource(LanguageSelector& selector);
    int32_t count() override;
    int32_t selection() override;
    StringRef text(int32_t row) override;
    void select(int32_t row) override;
    int32_t usableHeight() override;
    bool centred() override { return true; }

private:
    LanguageSelector& selector_;
    Ref<StringArray> names_;
};

}  // namespace SimpleList

// Paints the list of the current screen: the languages on the start-up language choice, else the
// screen flow's list.
void paintSimpleList();
// Paints the list of the source.
void paintSimpleListOf(SimpleList::Source& source);

// One row: a tall framed button, pressed-looking for the selected row, with its text centred.
void paintListRow(LayoutBox row, int32_t index, int32_t selectedRow, StringRef text);
