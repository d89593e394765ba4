/*
 * Switches the text language by keeping an index and its code in the shared Languages state, then
 * rebuilding the text index and releasing the loaded texts. Storing the record, reloading fonts
 * and reporting finished texts are steps of that sequence that do nothing here.
 */
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"

#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/ListFields.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

int32_t LanguageSelector::getLanguageCount() {
    return Languages::statics().languageCount;
}

StringRef LanguageSelector::getLanguageCode() {
    return Languages::statics().currentLanguageCode;
}

int32_t LanguageSelector::getLanguageIndex() {
    return Languages::statics().languageChoice;
}

void LanguageSelector::setLanguage(int32_t index) {
    // Read before selectLanguage, which fills in the code. On a first selection the method stops
    // after storing, leaving the text index unbuilt.
    const bool firstSelection = !Languages::statics().currentLanguageCode;
    selectLanguage(index);
    storeLanguageRecord();
    if (firstSelection) return;
    reloadFonts();
    // The offsets of the old language are cleared by the new index, so a text that the new pack
    // lacks never shows the old language's text.
    buildTextIndex();
    TextTable::releaseAllTexts();
    setTextsDone(dropUnneededTexts(activeGroupMask()) == 0);
}

bool LanguageSelector::isLanguageScreen() {
    return false;
}

// Steps past either end wrap: with 5 languages, -1 gives 4 and 5 gives 0. An empty list leaves
// choice and code unchanged.
void LanguageSelector::selectLanguage(int32_t index) {
    Languages::Statics& s = Languages::statics();
    const int32_t count = s.languageCount;
    if (count <= 0) return;
    if (index < 0) index = count - 1;
    if (index >= count) index = 0;
    s.languageChoice = index;
    s.currentLanguageCode = listField(s.offeredLanguages, index);
}

StringRef LanguageSelector::readAppProperty(StringRef) {
    return nullptr;
}

void LanguageSelector::loadLanguageRecord() {
    // -1 lies outside the list; selectLanguage would turn it into the last language.
    Languages::statics().languageChoice = -1;
}

void LanguageSelector::storeLanguageRecord() {}

void LanguageSelector::reloadFonts() {}

ByteArrayRef LanguageSelector::activeGroupMask() {
    return nullptr;
}

void LanguageSelector::setTextsDone(bool) {}

void LanguageSelector::onLanguageCycled() {}
