// The five user-interface languages ("en", "de", "es", "fr", "it"): which of them this
// installation offers (all five, or those the application property "Multi-Language-Options"
// names), which one the game starts in, and the current choice.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

namespace Languages {

inline constexpr char16_t LANGUAGE_PROPERTY_KEY[] = u"Multi-Language-Options";
inline constexpr char16_t LOCALE_PROPERTY_KEY[] = u"microedition.locale";
// The start-up language choice screen.
inline constexpr int32_t LANGUAGE_SCREEN = 44;

struct Statics {
    StringRef languagePropertyKey;  // "Multi-Language-Options"
    StringRef currentLanguageCode;  // null before the first selection
    StringRef offeredLanguages;     // comma list of the offered codes; null until built
    int32_t languageCount = 0;
    int32_t languageChoice = -1;  // index in offeredLanguages, -1 for none
    Ref<StringArray> wordArray;   // entry n: the list of LocalizedWordId n
};

Statics& statics();

// No offered list, no choice, no code, no word array.
void initStatics();
void releaseStatics();

// The word array's entry n, null before it is built.
StringRef wordArrayEntry(int32_t id);

}  // namespace Languages

// Fills the word array from the localised words (the application's start does this).
void buildWordArray();

// The codes of the languages the property value offers, comma-separated (null: all five). Fields
// are not trimmed one by one; unknown codes are dropped, a code given twice is offered twice. A
// value that names none of the five offers all five.
StringRef offeredLanguageCodes(StringRef multiLanguageOptions);
// Sets offeredLanguages from the property value, as offeredLanguageCodes gives them.
void buildOfferedLanguages(StringRef multiLanguageOptions);

// Chooses the start language: the only offered one, else the stored choice, else the device
// locale, else the first offered one. Answers true when the player should be asked (the choice
// came from the locale or the default and more than one language is offered).
bool initLanguage(LanguageSelector& selector);

// The device's language code from the locale property, or null.
StringRef deviceLanguageCode();

// Selects the offered language of the device locale; languageChoice -1 when there is none.
void matchDeviceLocale(LanguageSelector& selector);

// The native name of offered language i.
StringRef languageNameAt(int32_t index);

// The native names of all offered languages.
Ref<StringArray> buildLanguageNameArray();

// Action 55 of the language choice: moves the choice one language down (DOWN held) or up (UP held),
// wrapping; nothing when neither or both are held. directionBits has bit n set for game action n
// held (UP 1, DOWN 6). True when the choice moved.
bool cycleLanguage(LanguageSelector& selector, int32_t directionBits);

// Action 54: setLanguage(languageChoice).
void applySelectedLanguage(LanguageSelector& selector);

// The selection the paint of the language choice compares: the current language while the
// start-up language choice is shown, else the list selection of the screen flow.
int32_t languageChoiceSelection(LanguageSelector& selector, int32_t listSelection);

// The paint of the language choice clears the layout's list box to white before the list is
// painted over it.
void clearLanguageListBox();

// The paint of the language choice skips a frame whose selection is the one painted last, unless
// a full repaint is asked for or the game is paused (GameState 2).
bool languageListNeedsPaint(bool fullRepaint, int32_t gameState, int32_t selection,
                            int32_t lastPaintedSelection);
