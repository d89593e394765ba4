/*
 * Tests how the language is chosen and what follows from the choice: the offered list, the
 * localized words, the stored record and the loaded texts. initLanguage reads a property and the
 * stored record through a selector, then leaves the offered list and the current language in the
 * static data of Languages, which all selectors share. A scripted selector plays the application
 * and notes the calls it gets. Browsing with selectLanguage only moves the current language, while
 * setLanguage also stores it and, when a language was already in use, reloads fonts and texts.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"

#include <gtest/gtest.h>

#include <optional>

#include "DrawingSurface.h"
#include "TextFixture.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ClipStack.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"

namespace {

// The application's side of the language interface, scripted.
class ScriptedSelector : public LanguageSelector {
public:
    StringRef readAppProperty(StringRef key) override {
        lastPropertyKey = toUtf8(key);
        // An unset property answers null, which differs from one that is present but empty.
        return property ? String::fromUtf8(*property) : nullptr;
    }
    // Like the real record, it writes straight into the shared choice, without checking the range.
    void loadLanguageRecord() override { Languages::statics().languageChoice = storedChoice; }
    void storeLanguageRecord() override {
        storedChoice = Languages::statics().languageChoice;
        ++stores;
    }
    void reloadFonts() override { ++fontReloads; }
    ByteArrayRef activeGroupMask() override { return mask; }
    void setTextsDone(bool done) override { textsDone = done; }
    void onLanguageCycled() override { ++cycles; }

    std::optional<std::string> property;
    std::string lastPropertyKey;
    // -1 is no valid index, so by default nothing counts as chosen before.
    int32_t storedChoice = -1;
    int stores = 0;
    int fontReloads = 0;
    int cycles = 0;
    ByteArrayRef mask;
    // Empty until the first call, which tells "never called" from "called with false".
    std::optional<bool> textsDone;
};

class LanguagesTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        selector = makeRef<ScriptedSelector>();
    }

    std::string offered() { return toUtf8(Languages::statics().offeredLanguages); }
    std::string code() { return toUtf8(selector->getLanguageCode()); }

    Ref<ScriptedSelector> selector;
};

TEST_F(LanguagesTest, WithoutThePropertyAllFiveAreOfferedAndEnglishIsGuessed) {
    // True means that the language is a guess; false means that it was settled by the record or by
    // a list of one.
    EXPECT_TRUE(initLanguage(*selector));
    EXPECT_EQ(selector->lastPropertyKey, "Multi-Language-Options");
    EXPECT_EQ(offered(), "en,de,es,fr,it");
    EXPECT_EQ(selector->getLanguageCount(), 5);
    EXPECT_EQ(selector->getLanguageIndex(), 0);
    EXPECT_EQ(code(), "en");
}

TEST_F(LanguagesTest, OneOfferedLanguageIsTakenWhateverTheRecordHolds) {
    selector->property = "de";
    // Index 3 is out of range for a list of one, yet the result is still false, since there is
    // nothing to choose.
    selector->storedChoice = 3;
    EXPECT_FALSE(initLanguage(*selector));
    EXPECT_EQ(selector->getLanguageCount(), 1);
    EXPECT_EQ(code(), "de");
}

TEST_F(LanguagesTest, StoredChoiceDecidesWhenItIsInRange) {
    selector->storedChoice = 1;
    EXPECT_FALSE(initLanguage(*selector));
    EXPECT_EQ(code(), "de");

    // The five languages have indices 0 to 4, so 5 is just past the end and the guess takes over.
    selector->storedChoice = 5;  // the offered list got shorter
    EXPECT_TRUE(initLanguage(*selector));
    EXPECT_EQ(code(), "en");
    EXPECT_EQ(selector->getLanguageIndex(), 0);
}

TEST_F(LanguagesTest, OfferedListFromTheProperty) {
    struct Case {
        const char* property;
        const char* offered;
    };
    // Spaces are trimmed at the ends of the whole property, so " de" after a comma is an unknown
    // code. Unknown and empty fields are dropped, while duplicates stay.
    const Case cases[] = {
        {"fr,xx,it", "fr,it"},       {"en, de", "en"},  // fields are not trimmed one by one
        {"  it,de  ", "it,de"},      {"de,de", "de,de"},
        {"es,,fr,", "es,fr"},        {"", "en,de,es,fr,it"},  // nothing named: all five
        {"xx,yy", "en,de,es,fr,it"},
    };
    for (const Case& c : cases) {
        buildOfferedLanguages(String::fromUtf8(c.property));
        EXPECT_EQ(offered(), c.offered) << c.property;
    }
}

TEST_F(LanguagesTest, NamesOfTheOfferedLanguages) {
    selector->property = "fr,xx,it";
    initLanguage(*selector);
    // Names follow the offered list and not the full five, so Italian is at index 1 here.
    Ref<StringArray> names = buildLanguageNameArray();
    ASSERT_EQ(names->length(), 2);
    EXPECT_EQ(toUtf8((*names)[0]), "Français");
    EXPECT_EQ(toUtf8((*names)[1]), "Italiano");
    EXPECT_EQ(toUtf8(languageNameAt(1)), "Italiano");
}

TEST_F(LanguagesTest, SelectionWrapsAtBothEnds) {
    initLanguage(*selector);
    // One step before index 0 leads to 4, and one step past 4 leads back to 0.
    selector->selectLanguage(-1);
    EXPECT_EQ(code(), "it");
    selector->selectLanguage(5);
    EXPECT_EQ(code(), "en");
    EXPECT_EQ(selector->stores, 0);  // browsing stores nothing
}

TEST_F(LanguagesTest, CycleMovesWithUpAndDown) {
    constexpr int32_t UP = 1 << 1;
    constexpr int32_t DOWN = 1 << 6;
    constexpr int32_t LEFT = 1 << 2;
    initLanguage(*selector);
    // Starting at the last language makes both moves below cross the end of the list.
    selector->selectLanguage(4);
    EXPECT_TRUE(cycleLanguage(*selector, DOWN));
    EXPECT_EQ(code(), "en");
    EXPECT_TRUE(cycleLanguage(*selector, UP));
    EXPECT_EQ(code(), "it");
    // Up and down together cancel out: the language stays and no cycle is reported, so the count
    // below remains 2.
    EXPECT_FALSE(cycleLanguage(*selector, UP | DOWN));
    EXPECT_FALSE(cycleLanguage(*selector, LEFT));
    EXPECT_EQ(code(), "it");
    EXPECT_EQ(selector->cycles, 2);
}

TEST_F(LanguagesTest, LocalizedWordsInTheCurrentLanguage) {
    // Before any language is chosen the words are English.
    EXPECT_EQ(toUtf8(getLocalizedWord(3)), "Select");
    buildWordArray();
    initLanguage(*selector);
    struct Case {
        int language;
        int word;
        const char* expected;
    };
    // The first number is the index in en, de, es, fr, it, the second the word's id.
    const Case cases[] = {
        {4, 9, "Ind."},
        {3, 13, "er"},
        {1, 3, "Wählen"},
        {2, 1, "¿Activar sonido?"},
        {0, 0, "Game suspended"},
        {4, 12, "Non è possibile usare il gioco in questa modalità. Ruota lo schermo per continuare."},
        {3, 12, "Le jeu ne fonctionne pas dans ce mode. Basculer l'affichage S.V.P."},
        {1, 4, "Been."},
        {2, 16, "º"},
        {3, 15, "e"},
    };
    for (const Case& c : cases) {
        selector->selectLanguage(c.language);
        EXPECT_EQ(toUtf8(getLocalizedWord(c.word)), c.expected) << c.language << " " << c.word;
    }
    // Ids run from 0 to 16; others give null.
    for (int id : {-1, 17, 1000})
        EXPECT_FALSE(getLocalizedWord(id)) << id;
    // A code that is not one of the five has no words.
    Languages::statics().currentLanguageCode = String::fromUtf16(u"xx");
    EXPECT_FALSE(getLocalizedWord(3));
}

TEST_F(LanguagesTest, EveryWordListHoldsFiveWords) {
    // A list holds one word for each of the five languages.
    for (int id = 0; id < LocalizedWords::WORD_COUNT; ++id)
        EXPECT_EQ(countListFields(LocalizedWords::wordList(id)), 5) << id;
    EXPECT_FALSE(LocalizedWords::wordList(17));
}

TEST_F(LanguagesTest, InitialisationRunsOnce) {
    EXPECT_EQ(toUtf8(LocalizedWords::statics().storeNamePrefix), "vesk");
    StringRef codes = LocalizedWords::statics().languageCodes;
    LocalizedWords::initStatics();
    // Compares the pointers and not the contents: a second call must keep the existing string, not
    // build an equal one.
    EXPECT_EQ(LocalizedWords::statics().languageCodes.get(), codes.get());
    LocalizedWords::releaseStatics();
    EXPECT_FALSE(LocalizedWords::statics().languageCodes);
    // After a release the data can be built again.
    LocalizedWords::initStatics();
    EXPECT_EQ(toUtf8(LocalizedWords::statics().unicodeEscapeMarker), "\\u");
}

TEST_F(LanguagesTest, FirstApplyStoresWithoutReloading) {
    initLanguage(*selector);
    // With no current code, setLanguage treats the choice as the first one. There is nothing to
    // replace, so it stores the index but touches neither fonts nor texts.
    Languages::statics().currentLanguageCode = nullptr;
    selector->setLanguage(2);
    EXPECT_EQ(code(), "es");
    EXPECT_EQ(selector->storedChoice, 2);
    EXPECT_EQ(selector->fontReloads, 0);
    EXPECT_FALSE(selector->textsDone.has_value());
}

TEST_F(LanguagesTest, ChangingTheLanguageReloadsTheTexts) {
    TextPackWriter english;
    TextPackWriter german;
    for (int id = 0; id < 12; ++id) {
        english.text(id, textOf(u"en", id));
        // The gap shows whether a missing text would fall back to the English one.
        if (id != 3) german.text(id, textOf(u"de", id));  // German lacks text 3
    }
    // A pack's name is the prefix "vesk" followed by the language code.
    resources.put("/vesken", english.bytes());
    resources.put("/veskde", german.bytes());
    initLanguage(*selector);
    ByteArrayRef mask = ResourceGroups::maskOf(1);
    // setLanguage asks the selector for this mask to learn which texts the new language needs.
    selector->mask = mask;
    // The order matters: the index is built first, then reduced to the texts of the mask, and the
    // rest is loaded.
    buildTextIndex();
    dropUnneededTexts(mask);
    loadAll(mask);
    EXPECT_EQ(toUtf8(getText(3)), "en 3");

    selector->setLanguage(1);
    EXPECT_EQ(selector->storedChoice, 1);
    EXPECT_EQ(selector->fontReloads, 1);
    // The old texts are gone as soon as the language changes, before any new one is loaded.
    EXPECT_EQ(TextTable::loadedTextCount(), 0);
    ASSERT_TRUE(selector->textsDone.has_value());
    // False means that texts are still to be loaded, which the next call does.
    EXPECT_FALSE(*selector->textsDone);
    // Text 3 was loaded in English but is absent from the German pack, so it is not counted.
    EXPECT_EQ(loadAll(mask), 3);  // 0, 6 and 9
    EXPECT_EQ(toUtf8(getText(0)), "de 0");
    EXPECT_EQ(toUtf8(getText(9)), "de 9");
    EXPECT_FALSE(getText(3));  // never the English text

    // A language without a pack: no texts, and nothing left to load.
    selector->setLanguage(3);
    EXPECT_EQ(code(), "fr");
    EXPECT_TRUE(*selector->textsDone);
    EXPECT_EQ(TextTable::loadedTextCount(), 0);
}

TEST_F(LanguagesTest, LanguageListPaintsOnlyWhenSomethingChanged) {
    // The last call is the quiet case. The three before it differ from it in one argument each,
    // and that alone must ask for a paint.
    EXPECT_TRUE(languageListNeedsPaint(true, 1, 2, 2));
    EXPECT_TRUE(languageListNeedsPaint(false, 2, 2, 2));
    EXPECT_TRUE(languageListNeedsPaint(false, 1, 3, 2));
    EXPECT_FALSE(languageListNeedsPaint(false, 1, 2, 2));
}

TEST_F(LanguagesTest, LanguageChoiceComparesTheLanguageOnItsOwnScreen) {
    class ChoiceScreen : public ScriptedSelector {
    public:
        bool isLanguageScreen() override { return true; }
    };
    Ref<ChoiceScreen> onScreen = makeRef<ChoiceScreen>();
    initLanguage(*onScreen);
    onScreen->selectLanguage(3);
    // On the language screen the answer is the current language, elsewhere the value passed in.
    // Both selectors see language 3, as they share the static data, so the difference comes from
    // isLanguageScreen alone.
    EXPECT_EQ(languageChoiceSelection(*onScreen, 1), 3);
    EXPECT_EQ(languageChoiceSelection(*selector, 1), 1);
}

TEST_F(LanguagesTest, ListBoxIsClearedToWhite) {
    DrawingSurface surface(40, 30);
    ClipStack::initStatics();
    // The arguments are width, height, x and y, while the bounds below list x and y first.
    layoutMetrics.simpleListBox = makeLayoutBox(10, 6, 5, 7);
    beginFrame(surface.graphics());
    clearLanguageListBox();
    EXPECT_EQ(surface.boundsOf(0xFFFFFF), (std::vector<int32_t>{5, 7, 10, 6}));
    // The clip stack must be empty again after clearing, or later drawing would stay limited to
    // the box.
    EXPECT_EQ(ClipStack::depth(), 0);
    endFrame();
    ClipStack::releaseStatics();
    // The layout is global, so the changed box is reset for later tests.
    initLayoutMetrics();
}

TEST_F(LanguagesTest, DeviceLocaleIsNeverAnswered) {
    EXPECT_FALSE(deviceLanguageCode());
    initLanguage(*selector);
    selector->selectLanguage(2);
    matchDeviceLocale(*selector);
    // With no device code to match, the index becomes -1 and the selection of 2 is lost.
    EXPECT_EQ(selector->getLanguageIndex(), -1);
}

}  // namespace
