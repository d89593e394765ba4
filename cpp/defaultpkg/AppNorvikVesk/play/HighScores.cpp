/*
 * Ranks scores in the tables of the save record and turns their rows into text. insertHighScore
 * leaves the row it used in newEntryIndex, which tells the list's painter which row is new until
 * the next insertion or a reset replaces it. Finding a row relies on each table being sorted from
 * highest to lowest.
 */
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"

#include <array>
#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelGoals.h"
#include "runtime/lang/Integer.h"

namespace HighScores {

namespace {

constexpr int32_t ROW_BUFFER_CAPACITY = 100;
constexpr int32_t ADVENTURE_TABLE_BASE = 2;  // tables 2..4: adventure locations 0..2

bool isTable(int32_t table) {
    return table >= 0 && table < TABLE_COUNT;
}

std::array<int32_t, ENTRY_COUNT>& entriesOf(int32_t table) {
    return saveRecord().highScores.tables[table];
}

// The row a score would take: above the first entry that is lower; ENTRY_COUNT when none is.
int32_t entryRowFor(int32_t table, int32_t score) {
    // With 900, 700, 700, 500 at the top, a score of 700 gets row 3, below its equals.
    const auto& entries = entriesOf(table);
    int32_t row = 0;
    while (row < ENTRY_COUNT && entries[row] >= score)
        ++row;
    return row;
}

Ref<StringBuffer> rowBuffer() {
    Statics& s = statics();
    // Made on first use and again after resetStatics, then shared by the row texts.
    if (!s.rowBuffer) s.rowBuffer = makeRef<StringBuffer>(ROW_BUFFER_CAPACITY);
    return s.rowBuffer;
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

bool insertHighScore(int32_t table, int32_t score) {
    Statics& s = statics();
    // Cleared before any test, so a refused table or score leaves no earlier row marked as new.
    s.newEntryIndex = NOT_ENTERED;
    if (!isTable(table)) return false;
    auto& entries = entriesOf(table);
    const int32_t row = entryRowFor(table, score);
    if (row == ENTRY_COUNT) return false;
    // Runs from the bottom up so that each entry is copied before it is overwritten.
    for (int32_t k = ENTRY_COUNT - 1; k > row; --k)
        entries[k] = entries[k - 1];
    entries[row] = score;
    s.newEntryIndex = row;
    if (!GameModes::isTutorialMode() && score > EXPERIENCE_SCORE_LIMIT)
        Experiences::unlockExperience(Experiences::Id::HIGH_SCORE);
    return true;
}

bool wouldEnter(int32_t table, int32_t score) {
    return isTable(table) && entryRowFor(table, score) < ENTRY_COUNT;
}

int32_t currentTable() {
    const int32_t mode = GameModes::gameMode();
    // Location 1 uses table 3; the other modes use their own number as the table.
    if (mode == GameModes::ADVENTURE) return AdventureProgress::currentLocation() + ADVENTURE_TABLE_BASE;
    return mode;
}

bool isRevealDone() {
    const int32_t reveal = statics().highScoreReveal;
    return reveal == REVEAL_NOT_NEEDED || reveal == REVEAL_DONE;
}

StringRef highScoreRankText(int32_t /*table*/, int32_t row) {
    if (row < 0 || row >= ENTRY_COUNT) return String::fromUtf16(u"...");
    std::u16string rank(Integer::toString(row + 1)->view());
    rank.push_back(u'.');
    return String::fromUtf16(rank);
}

StringRef highScoreScoreText(int32_t table, int32_t row) {
    if (!isTable(table)) return nullptr;
    if (row >= 0 && row < ENTRY_COUNT) return Integer::toString(entriesOf(table)[row]);
    // The seventh row goes by the game mode, not by the table asked for.
    const int32_t score = GameModes::gameMode() == GameModes::ADVENTURE
                              ? saveRecord().highScores.adventureScore
                              : runningGameScore();
    return Integer::toString(score);
}

StringRef highScoreRowText(int32_t table, int32_t row) {
    Ref<StringBuffer> buffer = rowBuffer();
    // The shared buffer still holds the previous row's text, which would otherwise stay in front
    // of this one.
    buffer->setLength(0);
    buffer->appendLiteral(u"{c}");
    buffer->appendString(highScoreRankText(table, row));
    buffer->appendLiteral(u"|{h}{c}");
    buffer->appendString(highScoreScoreText(table, row));
    buffer->appendChar(u'|');
    return buffer->toString();
}

}  // namespace HighScores
