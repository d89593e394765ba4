/*
 * Builds the strings for the experience notices and the experience list from a text id plus the
 * experience number, with numbers from Experiences put into the placeholders. Composed texts share
 * one text buffer, so each is finished with toString before the next is begun. A row outside the
 * list becomes -1, which ends as a null string or as row state 0.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/ExperienceTexts.h"

#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace ExperienceTexts {

namespace {

bool isExperience(int32_t n) {
    return n >= 0 && n < Experiences::COUNT;
}

// The notice text with the name and, when given, the description filled in.
StringRef noticeText(StringRef name, StringRef description) {
    Ref<StringBuffer> buffer = textBufferSetText(NOTICE_TEXT);
    substituteArgument(buffer, 0, std::move(name));
    if (description) substituteArgument(buffer, 1, std::move(description));
    return buffer->toString();
}

}  // namespace

StringRef experienceName(int32_t n) {
    // The name ids run from 65 to 76; unchecked, number 12 would read id 77, which is the how-to
    // text of experience 0.
    return isExperience(n) ? getText(NAME_TEXT + n) : StringRef();
}

StringRef experienceDescription(int32_t n) {
    if (!isExperience(n)) return nullptr;
    Ref<StringBuffer> buffer =
        textBufferSetText((Experiences::isExperienceUnlocked(n) ? UNLOCKED_TEXT : LOCKED_TEXT) + n);
    substituteNumber(buffer, 0, Experiences::threshold(n));
    // Zero means there is no second number; only experience 11 fills both placeholders, with 5 and
    // 10.
    if (const int32_t second = Experiences::secondThreshold(n); second != 0)
        substituteNumber(buffer, 1, second);
    return buffer->toString();
}

StringRef newExperienceText() {
    const int32_t n = Experiences::lowestNewExperience();
    if (n < 0) return nullptr;
    // Both parts are taken out before the notice itself is composed in the same buffer.
    StringRef name = experienceName(n);
    StringRef description = experienceDescription(n);
    return noticeText(std::move(name), std::move(description));
}

StringRef firstExperienceText() {
    const int32_t n = Experiences::firstNoticeExperience();
    if (n < 0) return nullptr;
    return noticeText(experienceName(n), nullptr);
}

StringRef experiencesTitleText() {
    Ref<StringBuffer> buffer = textBufferSetText(TITLE_TEXT);
    substituteNumber(buffer, 0, Experiences::unlockedCount());
    substituteNumber(buffer, 1, Experiences::COUNT);
    return buffer->toString();
}

int32_t experienceCount() {
    return Experiences::COUNT;
}

int32_t experienceAtRow(int32_t row) {
    return isExperience(row) ? row : -1;
}

StringRef experienceRowName(int32_t row) {
    return experienceName(experienceAtRow(row));
}

int32_t experienceRowState(int32_t row) {
    const int32_t n = experienceAtRow(row);
    // 0 is neither LOCKED_ROW nor UNLOCKED_ROW, so a caller can tell a row outside the list from a
    // locked one.
    if (n < 0) return 0;
    return Experiences::isExperienceUnlocked(n) ? UNLOCKED_ROW : LOCKED_ROW;
}

StringRef selectedExperienceName() {
    return experienceRowName(Experiences::statics().selectedExperience);
}

StringRef selectedExperienceDescription() {
    return experienceDescription(experienceAtRow(Experiences::statics().selectedExperience));
}

}  // namespace ExperienceTexts
