// The application object's language interface: the screen flow reads the offered languages
// through it, browses them with selectLanguage and applies the choice with setLanguage. The six
// operations come first, in their slot order; they work on the language state (Languages.h).
//
// After them stand the services the language code needs from the rest of the application: the
// application property, the "la" record, the font reload, the loader's text state and the
// current screen. Their defaults do nothing; the application overrides them.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/Object.h"
#include "runtime/lang/String.h"
#include "runtime/lang/TypeId.h"

using ByteArrayRef = CountedRef<ByteArray>;

// The application object answers TYPE_ID in its instanceOf and castTo.
class LanguageSelector : public virtual Object {
public:
    static constexpr TypeId TYPE_ID = TypeIds::GameBase + 0x47;

    // languageCount.
    virtual int32_t getLanguageCount();
    // The current language code (null before the first selection).
    virtual StringRef getLanguageCode();
    // languageChoice: the index of the current language among the offered ones, -1 for none.
    virtual int32_t getLanguageIndex();
    // Selects the language, stores the choice and, when a language had been selected before,
    // reloads the fonts and the texts of the new language.
    virtual void setLanguage(int32_t index);
    // True while the start-up language choice (screen 44) is shown.
    virtual bool isLanguageScreen();
    // Selects the offered language i, wrapping below 0 to the last and past the end to the first.
    // Nothing is stored or reloaded.
    virtual void selectLanguage(int32_t index);

    // Services of the application.
    // MIDlet::getAppProperty.
    virtual StringRef readAppProperty(StringRef key);
    // Reads the "la" record, which sets languageChoice (-1 when there is none).
    virtual void loadLanguageRecord();
    // Writes the "la" record from languageChoice.
    virtual void storeLanguageRecord();
    // Reloads the game fonts for the current language.
    virtual void reloadFonts();
    // The mask whose texts the staged loader keeps loaded.
    virtual ByteArrayRef activeGroupMask();
    // Tells the staged loader whether the texts of its mask are complete.
    virtual void setTextsDone(bool done);
    // After cycleLanguage moved the choice: clear the held keys, request a full repaint and report
    // the state change.
    virtual void onLanguageCycled();
};
