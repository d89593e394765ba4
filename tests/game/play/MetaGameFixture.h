// Test helper for the meta-game: a fresh game record and puzzle record, the meta-game modules'
// statics at their start values and their hooks installed, the game mode, a seeded generator behind
// randomBelow, and texts
// that show their id and placeholders ("T65" for text 65, "T102:{0}:{1}" where a text has them,
// so a filled placeholder can be read back).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/PuzzleRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SaveRecord.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/AdventureProgress.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/Experiences.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/GameModes.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/HighScores.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/MetaGameHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/TutorialSteps.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FixedMath.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "runtime/util/Random.h"

class MetaGameTest : public ::testing::Test {
protected:
    static constexpr int64_t SEED = 20261217;

    void SetUp() override {
        resetState();
        generator() = makeRef<Random>(SEED);
        previousSource_ = setGameRandomSource([] { return generator(); });
        MetaGameHooks::install();  // as the game does at its start: the rules report here
        TextTable::initStatics();
        TextBuffer::initStatics();
        for (int32_t id = 0; id < TextTable::TEXT_COUNT; ++id)
            (*TextTable::statics().texts)[id] = String::fromUtf8(textOf(id));
    }
    void TearDown() override {
        TextBuffer::releaseStatics();
        TextTable::releaseStatics();
        MetaGameHooks::remove();
        setGameRandomSource(previousSource_);
        generator().clear();
        resetState();
    }

    static void resetState() {
        saveRecord() = SaveRecord{};
        puzzleRecord() = PuzzleRecord{};
        GameModes::resetStatics();
        AdventureProgress::resetStatics();
        HighScores::resetStatics();
        Experiences::resetStatics();
        TutorialSteps::resetStatics();
        mainStatics().GameMode = 0;
        mainStatics().postedCommand = -1;
    }

    static Ref<Random>& generator() {
        static Ref<Random> random;
        return random;
    }

    // The test text of an id: "T<id>", with ":{0}" and ":{1}" for the texts the game fills.
    static std::string textOf(int32_t id) {
        std::string text = "T";  // appended apart: GCC 12 at -O3 reports a false overlap in "T" + a temporary
        text += std::to_string(id);
        const bool oneNumber = id >= 77 && id <= 99;
        const bool twoNumbers = id == 88 || id == 100 || id == 101 || id == 102;
        if (oneNumber || twoNumbers) text += ":{0}";
        if (twoNumbers) text += ":{1}";
        return text;
    }

    static std::string utf8(const StringRef& text) { return text ? text->toUtf8() : std::string("<null>"); }

    static ProgressBlock& progress() { return saveRecord().progress; }
    static StatisticsBlock& stats() { return saveRecord().statistics; }

private:
    GameRandomSource previousSource_ = nullptr;
};
