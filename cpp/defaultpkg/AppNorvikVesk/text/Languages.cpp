/*
 * Decides which languages are offered, picks the one the game starts in and answers the screen
 * flow's questions about the choice. The offered list, its count and the chosen index live in one
 * shared Statics; buildOfferedLanguages sets the list, initLanguage the count, and the index
 * refers to that list, not to the full five codes. Changes of language go through the
 * LanguageSelector, whose overrides do the storing and reloading. LocalizedWords::initStatics has
 * to run before buildWordArray for the array to hold any lists.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "runtime/lang/StringBuffer.h"
#include "runtime/lang/System.h"

namespace Languages {

Statics& statics() {
    static Statics state;
    return state;
}

void initStatics() {
    Statics& s = statics();
    s.languagePropertyKey = String::fromUtf16(LANGUAGE_PROPERTY_KEY);
    s.currentLanguageCode = nullptr;
    s.offeredLanguages = nullptr;
    s.languageCount = 0;
    s.languageChoice = -1;
    s.wordArray = nullptr;
}

// Leaves the key null where initStatics sets it; initLanguage copes by building the key from the
// constant again.
void releaseStatics() {
    Statics& s = statics();
    s.languagePropertyKey = nullptr;
    s.currentLanguageCode = nullptr;
    s.offeredLanguages = nullptr;
    s.wordArray = nullptr;
    s.languageCount = 0;
    s.languageChoice = -1;
}

StringRef wordArrayEntry(int32_t id) {
    const Statics& s = statics();
    if (!s.wordArray || id < 0 || id >= s.wordArray->elementCount()) return nullptr;
    return (*s.wordArray)[id];
}

}  // namespace Languages

using Languages::statics;

namespace {

// The five codes, "en,de,es,fr,it".
StringRef allLanguageCodes() {
    StringRef codes = LocalizedWords::statics().languageCodes;
    return codes ? codes : String::fromUtf16(u"en,de,es,fr,it");
}

}  // namespace

// Entries are taken from LocalizedWords as they are at this moment. Where one is null,
// getLocalizedWord falls back to wordList.
void buildWordArray() {
    Ref<StringArray> words = makeRef<StringArray>(LocalizedWords::WORD_COUNT);
    for (int32_t id = 0; id < LocalizedWords::WORD_COUNT; ++id)
        (*words)[id] = LocalizedWords::wordList(id);
    statics().wordArray = words;
}

void buildOfferedLanguages(StringRef multiLanguageOptions) {
    statics().offeredLanguages = offeredLanguageCodes(std::move(multiLanguageOptions));
}

StringRef offeredLanguageCodes(StringRef multiLanguageOptions) {
    StringRef codes = allLanguageCodes();
    if (!multiLanguageOptions) return codes;
    // Only the ends of the whole value are trimmed, so "en, de,fr" has the field " de", which
    // matches no code, and the result is "en,fr".
    StringRef value = multiLanguageOptions->trim();
    Ref<StringBuffer> offered = makeRef<StringBuffer>(16);
    const int32_t fields = countListFields(value);
    for (int32_t i = 0; i < fields; ++i) {
        StringRef field = listField(value, i);
        if (indexOfField(codes, field) == -1) continue;
        if (offered->length() > 0) offered->appendChar(u',');
        offered->appendString(field);
    }
    // A value that names none of the five would leave no language at all: offer all five.
    return offered->length() > 0 ? offered->toString() : codes;
}

bool initLanguage(LanguageSelector& selector) {
    Languages::Statics& s = statics();
    StringRef key =
        s.languagePropertyKey ? s.languagePropertyKey : String::fromUtf16(Languages::LANGUAGE_PROPERTY_KEY);
    buildOfferedLanguages(selector.readAppProperty(key));
    s.languageCount = countListFields(s.offeredLanguages);
    s.languageChoice = -1;
    if (s.languageCount == 1) {
        selector.selectLanguage(0);
        return false;
    }
    // The record is read after the count is known and may overwrite the -1 set above. It holds an
    // index, so one stored under a longer offered list can be out of range here, and the check
    // below then passes on to the locale.
    selector.loadLanguageRecord();
    if (s.languageChoice >= 0 && s.languageChoice < s.languageCount) {
        selector.selectLanguage(s.languageChoice);
        return false;
    }
    matchDeviceLocale(selector);
    // matchDeviceLocale writes -1 when it finds nothing, which also clears an out-of-range stored
    // index, so this test is enough to detect that no language was selected.
    if (s.languageChoice == -1) selector.selectLanguage(0);
    return true;
}

StringRef deviceLanguageCode() {
    StringRef locale = System::getProperty(String::fromUtf16(Languages::LOCALE_PROPERTY_KEY));
    if (!locale || locale->length() == 0) return nullptr;
    // A hyphen is looked for first, an underscore only without one: "de-DE" is cut at 2 to "de",
    // "fr_CA" to "fr", and a plain "it" stays whole.
    int32_t cut = locale->indexOfChar(u'-');
    if (cut < 0) cut = locale->indexOfChar(u'_');
    StringRef language = cut < 0 ? locale : locale->substringRange(0, cut);
    // A locale that begins with the separator leaves no language part and counts as none.
    if (language->length() == 0) return nullptr;
    return allLanguageCodes()->indexOf(language) >= 0 ? language : nullptr;
}

void matchDeviceLocale(LanguageSelector& selector) {
    Languages::Statics& s = statics();
    StringRef code = deviceLanguageCode();
    if (code && s.languageCount > 0) {
        for (int32_t i = 0; i < s.languageCount; ++i) {
            StringRef offered = listField(s.offeredLanguages, i);
            // Whole codes are compared, and i is a position in the offered list, which is the
            // numbering selectLanguage expects.
            if (offered && code->equalsString(offered)) {
                selector.selectLanguage(i);
                return;
            }
        }
    }
    s.languageChoice = -1;
}

// Goes from the offered index to the code and from there to its place among all five, because the
// names follow the full order. With "de,it" offered, index 1 gives "it", place 4, "Italiano". An
// index without a field becomes -1 and yields null.
StringRef languageNameAt(int32_t index) {
    const int32_t code = indexOfField(allLanguageCodes(), listField(statics().offeredLanguages, index));
    return listField(LocalizedWords::statics().languageNames, code);
}

Ref<StringArray> buildLanguageNameArray() {
    const int32_t count = statics().languageCount > 0 ? statics().languageCount : 0;
    Ref<StringArray> names = makeRef<StringArray>(count);
    for (int32_t i = 0; i < count; ++i)
        (*names)[i] = languageNameAt(i);
    return names;
}

bool cycleLanguage(LanguageSelector& selector, int32_t directionBits) {
    constexpr int32_t UP_BIT = 1 << 1;
    constexpr int32_t DOWN_BIT = 1 << 6;
    // Bit 6 alone (64) gives 1, bit 1 alone (2) gives -1, and both (66) cancel to 0.
    const int32_t step = ((directionBits & DOWN_BIT) ? 1 : 0) - ((directionBits & UP_BIT) ? 1 : 0);
    if (step == 0) return false;
    // The sum may be -1 or languageCount at the ends of the list; wrapping is left to
    // selectLanguage.
    selector.selectLanguage(statics().languageChoice + step);
    selector.onLanguageCycled();
    return true;
}

void applySelectedLanguage(LanguageSelector& selector) {
    selector.setLanguage(statics().languageChoice);
}

bool languageListNeedsPaint(bool fullRepaint, int32_t gameState, int32_t selection,
                            int32_t lastPaintedSelection) {
    constexpr int32_t PAUSED = 2;
    if (fullRepaint || gameState == PAUSED) return true;
    return selection != lastPaintedSelection;
}

int32_t languageChoiceSelection(LanguageSelector& selector, int32_t listSelection) {
    return selector.isLanguageScreen() ? selector.getLanguageIndex() : listSelection;
}

void clearLanguageListBox() {
    constexpr int32_t WHITE = 0xFFFFFF;
    const LayoutBox& box = layoutMetrics.simpleListBox;
    // popClip must run only after a push that succeeded, so a refused clip returns before the
    // fill.
    if (!pushClipPacked(box.size, box.position)) return;
    fillClip(WHITE);
    popClip();
}
