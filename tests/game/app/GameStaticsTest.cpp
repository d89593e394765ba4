// The game's statics: the class order of the static initialisation, the start values and constant
// tables, a second initialisation that changes nothing, and the release in the order of creation.
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/KeyGemSizes.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/CheatCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LocalizedWords.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SineTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextLayout.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MIDletEnvironment.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "tests/support/CountingObject.h"

namespace {

// Copies the elements into plain int32_t values, so tables of different element types can be
// compared with one kind of expected list. A null reference gives an empty vector: a missing table
// then fails the comparison with a non-empty list instead of being dereferenced.
template <class E>
std::vector<int32_t> valuesOf(const CountedRef<PrimitiveArray<E>>& array) {
    std::vector<int32_t> values;
    if (!array) return values;
    for (int32_t i = 0; i < array->length(); ++i)
        values.push_back((*array)[i]);
    return values;
}

// Turns a null reference into the visible text "(null)", so a name that was never set differs from
// an empty one and shows up readably in the failure message.
std::u16string textOf(const StringRef& text) {
    return text ? std::u16string(text->view()) : u"(null)";
}

// Each test begins with initialised statics and ends with a release. A test may release them
// itself, so the release in TearDown must also cope with statics that are already partly gone.
class GameStaticsTest : public ::testing::Test {
protected:
    void SetUp() override { initAllStatics(); }
    void TearDown() override { releaseAllStatics(); }
};

TEST_F(GameStaticsTest, ClassesAreInitialisedAndReleasedInTheirFixedOrder) {
    std::vector<std::string> names;
    // The names are collected first and compared as one list, so a step that is missing, added or
    // out of place fails, not only one with a wrong name.
    for (const StaticClassStep& step : staticClassSteps())
        names.emplace_back(step.className);
    EXPECT_EQ(names, (std::vector<std::string>{"game class", "KeyGemSizes", "LevelDefinitions", "GameClock",
                                               "LocalizedWords", "TextScreen", "ScreenPainters"}));
}

TEST_F(GameStaticsTest, ScalarsAndReferencesTakeTheirStartValues) {
    MainStatics& s = mainStatics();
    EXPECT_TRUE(s.mainStaticsReady);
    EXPECT_EQ(s.gameDataPending, 1);
    EXPECT_EQ(s.FRAME_PERIOD_MS, 60);
    EXPECT_EQ(s.GameState, GameStates::NOT_STARTED);
    EXPECT_EQ(s.postedCommand, -1);
    // The largest int32_t. The elapsed time of a screen is capped at this deadline, so the start
    // value sets practically no limit until a screen stamps its own.
    EXPECT_EQ(s.screenDeadline, 0x7FFFFFFF);
    EXPECT_EQ(s.textScreenCommand, -128);
    EXPECT_EQ(s.fontPreviewFont, -1);
    EXPECT_EQ(s.debugCodeEntry, -1);
    EXPECT_EQ(s.adventureHookValue, -1);
    // These values belong to the statics of CheatCodes, not to MainStatics, but must hold after
    // the same initAllStatics() call.
    EXPECT_EQ(CheatCodes::statics().forcedGoalType, -1);
    EXPECT_EQ(CheatCodes::statics().forcedEventKind, -1);
    EXPECT_FALSE(CheatCodes::statics().cheatsEnabled);
    EXPECT_EQ(s.font4ShadowOffsetX, -2);
    EXPECT_EQ(s.font4ShadowOffsetY, 2);
    EXPECT_EQ(s.font11ShadowOffsetX, -2);
    EXPECT_EQ(s.font11ShadowOffsetY, 4);
    EXPECT_EQ(s.lastPaintedListSelection, -1);
    EXPECT_EQ(s.lastPaintedListScreen, -1);
    EXPECT_TRUE(s.stopAllPending);
    // Initialising the statics creates no application and no canvas. These references stay null
    // until an application object exists and starts, and the fixture makes none.
    EXPECT_FALSE(s.applicationObject);
    EXPECT_FALSE(s.mainCanvas);
    EXPECT_FALSE(s.pendingExitUrl);
    EXPECT_FALSE(s.initErrorText);
}

TEST_F(GameStaticsTest, ResourceNamesAndKeysHoldTheirTexts) {
    MainStatics& s = mainStatics();
    // The pairs point at the static references themselves, so the texts are read where the game
    // keeps them. Two different names may share one text, as firstSplashImage and
    // publisherSplashImage do.
    const std::vector<std::pair<const StringRef*, std::u16string>> cases = {
        {&s.checkListName, u"/$check"},
        {&SpriteTable::statics().outfitsName, u"/outfits"},
        {&SpriteTable::statics().imagesName, u"/images"},
        {&FontTable::statics().resourceName, u"/fnt"},
        {&Languages::statics().languagePropertyKey, u"Multi-Language-Options"},
        {&s.gameRecordStoreKey, u"gd"},
        {&s.languageStoreKey, u"la"},
        {&s.moreGamesFile, u"/get-more-games-simple.txt"},
        {&s.moreGamesEnableKey, u"GetMoreGamesSimpleEnabled"},
        {&s.moreGamesEnableValue, u"TRUE"},
        {&s.moreGamesMenuKeyPrefix, u"MenuItem-"},
        {&s.moreGamesUrlKeyPrefix, u"Url-"},
        {&s.moreGamesImageName, u"/gmg-ad.png"},
        {&s.firstSplashImage, u"/splash-norvik.png"},
        {&s.secondSplashImage, u"/splash-kel.png"},
        {&s.thirdSplashImage, u"/splash-game.png"},
        {&s.publisherSplashImage, u"/splash-norvik.png"},
        {&s.modeStoreKeys[0], u"sf"},
        {&s.modeStoreKeys[1], u"af"},
        {&s.modeStoreKeys[2], u"rf"},
        {&LevelDefinitions::statics().levelDefinitionsResource, u"/leveldefinitions"},
        {&GameData::statics().dbResourceName, u"/db"},
        {&GameData::statics().dbgameResourceName, u"/dbgame"},
        {&GameData::statics().dbmetaResourceName, u"/dbmeta"},
        {&SoundBank::statics().resourceName, u"/audio"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(textOf(*text), expected);
}

TEST_F(GameStaticsTest, ConstantTablesHoldTheirValues) {
    MainStatics& s = mainStatics();
    using V = std::vector<int32_t>;
    EXPECT_EQ(valuesOf(s.resultSceneColoursA), (V{0xBDEAEE, 0xA5DDFB, 0x2C87FF}));
    EXPECT_EQ(valuesOf(s.resultSceneColoursB), (V{0x421F11, 0xDDB073, 0x002534}));
    // The two tables must be kept apart, because the cells do not follow from the sides: 3 * 3 is
    // 9 and 4 * 4 is 16, but the third board has 21 cells where 5 * 5 would give 25.
    EXPECT_EQ(valuesOf(KeyGemSizes::statics().keyGemBoardCells), (V{9, 16, 21}));
    EXPECT_EQ(valuesOf(KeyGemSizes::statics().keyGemBoardSides), (V{3, 4, 5}));
    EXPECT_EQ(valuesOf(SoundManager::statics().channelEnabled), (V{1, 1, 0}));
    EXPECT_EQ(valuesOf(SoundManager::statics().channelLevel), (V{1, 1, 0}));
}

TEST_F(GameStaticsTest, WorkingArraysHaveTheirLengths) {
    MainStatics& s = mainStatics();
    // The arrays have different element types, so the table holds them through their common base,
    // which is enough to ask for the length. The raw pointers own nothing; the statics keep the
    // arrays alive.
    const std::vector<std::pair<ArrayBase*, int32_t>> cases = {
        {s.loadProgress.get(), 2},
        {s.keyDownMap.get(), 64},
        {s.keyPressedMap.get(), 64},
        {s.keyReleasedMap.get(), 64},
        {s.textScreens.get(), 6},
        {TextLayout::statics().lineTable.get(), 20},
        {s.workerSlots.get(), 4},
        {s.screenCommandMasks.get(), 99},
        {s.listSelectionPerScreen.get(), 99},
        {s.commandSlots.get(), 6},
        {s.commandList.get(), 16},
        {s.backChain.get(), 99},
    };
    for (const auto& [array, length] : cases) {
        // Fatal on purpose: the next line dereferences the pointer.
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->length(), length);
    }
    // Arrays of arrays get each entry a new array of its own.
    for (int32_t i = 0; i < 99; ++i)
        EXPECT_EQ((*s.screenCommandMasks)[i]->length(), 7);
    // Equal lengths would also come from one array shared by all entries. Then a write for one
    // screen would change the masks of another, so the identity is checked as well.
    EXPECT_NE((*s.screenCommandMasks)[0].get(), (*s.screenCommandMasks)[1].get());
    EXPECT_EQ(SharedByteBuffer::get()->length(), SharedByteBuffer::LENGTH);
    // In contrast to the working arrays, this table does not exist yet after the initialisation.
    EXPECT_FALSE(ConfigTable::statics().configTable);
}

TEST_F(GameStaticsTest, ClocksAreNestedAndTheSineTableIsBuiltBeforeAnyFrame) {
    MainStatics& s = mainStatics();
    ASSERT_TRUE(s.flowClock);
    ASSERT_TRUE(s.playClock);
    EXPECT_FALSE(s.flowClock->parent);
    // The flow clock is the root and the play clock hangs below it. The link must lead to the very
    // object in flowClock, not to another clock with equal values.
    EXPECT_EQ(s.playClock->parent.get(), s.flowClock.get());
    EXPECT_EQ(s.flowClock->state, GameClock::NOT_STARTED);
    ASSERT_TRUE(SineTable::table());
    EXPECT_EQ((*SineTable::table())[0], 0);
    // The entries fit 65536 * sin(i * pi / 256): entry 1 is 65536 * 0.01227, about 804.2, stored
    // as 804, and entry 128 is a quarter turn, where the sine is 1 and the value 65536.
    EXPECT_EQ((*SineTable::table())[1], 804);
    EXPECT_EQ((*SineTable::table())[128], 65536);
    EXPECT_TRUE(GameClock::gameRandom());
}

TEST_F(GameStaticsTest, ASecondInitialisationChangesNothing) {
    MainStatics& s = mainStatics();
    // Addresses are noted from an array, a clock and the random generator, so a second run that
    // replaced one of these objects would be noticed.
    ArrayBase* commandMasks = s.screenCommandMasks.get();
    GameClock* clock = s.flowClock.get();
    Random* random = GameClock::gameRandom().get();
    (*s.resultSceneColoursA)[0] = 777;  // a change the second run must not undo
    initAllStatics();
    EXPECT_EQ(s.screenCommandMasks.get(), commandMasks);
    EXPECT_EQ(s.flowClock.get(), clock);
    EXPECT_EQ(GameClock::gameRandom().get(), random);
    // The pointer checks alone would miss a table that is refilled in place. Then the object would
    // be the same, but its first entry would be back at 0xBDEAEE.
    EXPECT_EQ((*s.resultSceneColoursA)[0], 777);
}

TEST_F(GameStaticsTest, ReleaseLeavesEveryReferenceNullAndAllowsANewStart) {
    MainStatics& s = mainStatics();
    // Set to something other than the start value NOT_STARTED, so that the check after the release
    // can tell a kept scalar from a reset one.
    s.GameState = GameStates::RUNNING;
    releaseAllStatics();
    // The ready flags and the references must fall together. A flag left true beside null
    // references would announce statics that are no longer there.
    EXPECT_FALSE(s.mainStaticsReady);
    EXPECT_FALSE(s.flowClock);
    EXPECT_FALSE(s.playClock);
    EXPECT_FALSE(s.keyDownMap);
    EXPECT_FALSE(s.resultSceneColoursA);
    EXPECT_FALSE(s.modeStoreKeys[2]);
    EXPECT_FALSE(s.splashImage);
    EXPECT_FALSE(SineTable::table());
    EXPECT_FALSE(TextTable::statics().texts);
    EXPECT_FALSE(TextBuffer::statics().textBuffer);
    EXPECT_FALSE(SpriteTable::statics().outfitsName);
    EXPECT_FALSE(FontTable::statics().resourceName);
    EXPECT_FALSE(Languages::statics().languagePropertyKey);
    EXPECT_FALSE(SharedByteBuffer::get());
    EXPECT_FALSE(GameData::statics().dbResourceName);
    EXPECT_FALSE(SoundManager::statics().queue);
    EXPECT_FALSE(SoundBank::statics().resourceName);
    EXPECT_FALSE(KeyGemSizes::statics().keyGemBoardCells);
    EXPECT_FALSE(KeyGemSizes::statics().ready);
    EXPECT_FALSE(LevelDefinitions::statics().levelDefinitionsResource);
    EXPECT_FALSE(GameClock::gameRandom());
    EXPECT_FALSE(LocalizedWords::statics().initialized);
    EXPECT_FALSE(LocalizedWords::statics().wordLists);
    EXPECT_FALSE(TextScreen::statics().ready);
    EXPECT_FALSE(TextLayout::statics().lineTable);
    EXPECT_FALSE(TextScreen::statics().indentMarker);
    EXPECT_EQ(s.GameState, GameStates::RUNNING);  // scalars keep their values

    // After a release the same call has to build everything again, whereas on initialised statics
    // it changes nothing. The checks below therefore look at the contents and at the nesting of
    // the clocks, not just at the flag.
    initAllStatics();
    EXPECT_TRUE(s.mainStaticsReady);
    EXPECT_EQ(valuesOf(s.resultSceneColoursA), (std::vector<int32_t>{0xBDEAEE, 0xA5DDFB, 0x2C87FF}));
    EXPECT_EQ(textOf(s.modeStoreKeys[2]), u"rf");
    EXPECT_EQ(s.playClock->parent.get(), s.flowClock.get());
    EXPECT_EQ(valuesOf(KeyGemSizes::statics().keyGemBoardSides), (std::vector<int32_t>{3, 4, 5}));
}

TEST_F(GameStaticsTest, StaticsAreReleasedInTheOrderOfTheirCreation) {
    MainStatics& s = mainStatics();
    // The objects report their destruction to this local tally, so they have to be gone before the
    // test body ends. The release in TearDown would come too late for it.
    LifeTally tally;
    // One object in each of three statics created far apart: worker slots, screen flow, splash.
    (*s.workerSlots)[0] = makeRef<CountingObject>(tally, 1);
    s.currentTextScreen = makeRef<CountingObject>(tally, 2);
    s.splashImage = makeRef<CountingObject>(tally, 3);
    // Releases the statics of the main class alone. TearDown later runs the complete release over
    // what this call has already emptied.
    releaseMainStatics();
    // The ids follow the creation order of the statics that hold them. C++ by itself destroys
    // members in reverse order of declaration, which would give 3, 2, 1, so the release has to
    // clear them explicitly.
    EXPECT_EQ(tally.destroyedIds, (std::vector<int32_t>{1, 2, 3}));
    // Each object had its static as the only owner, so clearing that one reference must destroy
    // it.
    EXPECT_EQ(tally.alive(), 0);
}

}  // namespace
