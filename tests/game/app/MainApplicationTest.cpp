// The application object's type ids and parts, and its load jobs by number.
#include <string>
#include <vector>

#include "cpp/defaultpkg/AppNorvikVesk/core/FrameTask.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScreenHookState.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "tests/game/app/AppFixture.h"
#include "tests/game/core/MemoryResources.h"
#include "tests/runtime/files/TemporaryInstallFolder.h"

namespace {

using app_test::AppTest;
using app_test::RecordingApplication;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MainApplicationTest : public AppTest {};

TEST_F(MainApplicationTest, AnswersItsOwnIdAndTheIdOfEveryPart) {
    const std::vector<TypeId> known = {1,          0x7000000B, 0x7000000F, 0x70000011, 0x70000003,
                                       0x7000001E, 0x70000056, 0x70000031, 0x70000047, 0x7000000A,
                                       0x70000019, 0x70000025, 0x70000012, 0x70000043, 0x70000052,
                                       0x70000051, 0x7000003B, 0x70000022};
    for (TypeId id : known) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(application->instanceOf(id));
        // Both questions must agree for each id: an id that instanceOf() accepts but castTo()
        // answers with null would break a caller that tests first and then casts.
        EXPECT_NE(application->castTo(id), nullptr);
    }
    // Ids of other classes are among these, such as 0x7000001A of the frame task and 0x70000020 of
    // the main canvas, so near neighbours of the known ids are refused too.
    const std::vector<TypeId> unknown = {
        0, 2, 3, 4, 0x70000000, 0x7000001A, 0x70000014, 0x70000020, 0x7000001F, 0x7000003C, -1};
    for (TypeId id : unknown) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(application->instanceOf(id));
        EXPECT_EQ(application->castTo(id), nullptr);
    }
}

TEST_F(MainApplicationTest, CastToAnswersThePartThatTheIdNames) {
    MainApplication* app = application.get();
    // castTo() gives an untyped pointer, and each base part may lie at its own offset in the
    // object. Returning the application's address for every id would pass a null check, yet calls
    // through the part would go wrong. So each address is compared with the one the compiler
    // computes.
    EXPECT_EQ(app->castTo(1), static_cast<Object*>(app));
    EXPECT_EQ(app->castTo(MainApplication::TYPE_ID), app);
    EXPECT_EQ(app->castTo(FrameDriver::TYPE_ID), static_cast<FrameDriver*>(app));
    EXPECT_EQ(app->castTo(AudioFactory::TYPE_ID), static_cast<AudioFactory*>(app));
    EXPECT_EQ(app->castTo(TextDrawHooks::TYPE_ID), static_cast<TextDrawHooks*>(app));
    EXPECT_EQ(app->castTo(SaveData::TYPE_ID), static_cast<SaveData*>(app));
    EXPECT_EQ(app->castTo(CoreEventHooks::TYPE_ID), static_cast<CoreEventHooks*>(app));
    EXPECT_EQ(app->castTo(LanguageSelector::TYPE_ID), static_cast<LanguageSelector*>(app));
    EXPECT_EQ(app->castTo(ScreenTextSource::TYPE_ID), static_cast<ScreenTextSource*>(app));
    EXPECT_EQ(app->castTo(DynamicTextProvider::TYPE_ID), static_cast<DynamicTextProvider*>(app));
    EXPECT_EQ(app->castTo(ListModelProvider::TYPE_ID), static_cast<ListModelProvider*>(app));
    EXPECT_EQ(app->castTo(WorkerTasks::TYPE_ID), static_cast<WorkerTasks*>(app));
    EXPECT_EQ(app->castTo(PauseHooks::TYPE_ID), static_cast<PauseHooks*>(app));
    EXPECT_EQ(app->castTo(SplashStages::TYPE_ID), static_cast<SplashStages*>(app));
    EXPECT_EQ(app->castTo(ScreenHooks::TYPE_ID), static_cast<ScreenHooks*>(app));
    // A part reached through its id works on the same object.
    auto* pause = static_cast<PauseHooks*>(app->castTo(PauseHooks::TYPE_ID));
    pause->onPause();
    EXPECT_EQ(application->pauses, 1);
}

TEST_F(MainApplicationTest, TheFrameTaskAndTheMainCanvasAnswerTheirIds) {
    // The task answers its own id and the root id 1, but not 0x7000000B, which belongs to the
    // application.
    auto task = makeRef<FrameTask>();
    EXPECT_TRUE(task->instanceOf(0x7000001A));
    EXPECT_TRUE(task->instanceOf(1));
    EXPECT_FALSE(task->instanceOf(0x7000000B));
    auto canvas = makeRef<MainCanvas>();
    EXPECT_TRUE(canvas->instanceOf(0x70000020));
    EXPECT_TRUE(canvas->instanceOf(0x7000001F));
    EXPECT_FALSE(canvas->instanceOf(0x7000001A));
}

TEST_F(MainApplicationTest, LoadJobsRunByNumber) {
    struct Case {
        int32_t job;
        int32_t answer;
        std::vector<std::string> ran;
    };
    // Several numbers share their work: 5 repeats job 0 and 6 repeats job 2. Job 12 answers 1
    // without a recorded step, while 8, 14 and the numbers out of range answer 0 and run nothing.
    const std::vector<Case> cases = {
        {0, 1, {"saveGameRecord"}},
        {1, 1, {"loadGameRecord"}},
        {2, 1, {"savePuzzle"}},
        {3, 1, {"loadPuzzle"}},
        {4, 1, {"startPuzzle"}},
        {5, 1, {"saveGameRecord"}},
        {6, 1, {"savePuzzle"}},
        {7, 1, {"resetAndSaveAll"}},
        {8, 0, {}},
        {9, 1, {"loadPublisherSplash"}},
        {10, 1, {"initGetMoreGames"}},
        {11, 1, {"loadMoreGamesImage"}},
        {12, 1, {}},
        {13, 1, {"loadLayouts"}},
        {14, 0, {}},
        {-1, 0, {}},
        {0x7FFFFFFF, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // The recording application keeps adding to this list, so it is emptied before each job.
        application->jobs.clear();
        EXPECT_EQ(application->runLoadJob(c.job), c.answer);
        EXPECT_EQ(application->jobs, c.ran);
    }
}

TEST_F(MainApplicationTest, TheMoreGamesFileIsReadOnlyUntilStartUpIsDone) {
    // Once start-up is done, job 10 still answers 1 as completed, but no longer reads the file.
    screenHookState().startupDone = true;
    EXPECT_EQ(application->runLoadJob(10), 1);
    EXPECT_TRUE(application->jobs.empty());
}

TEST_F(MainApplicationTest, OnlyTheLanguageJobRunsBeforeTheAssets) {
    mainStatics().languageListSelection = 3;
    // Runs one past both ends of the job numbers. Job 8 is the reverse of its case in
    // runLoadJob(), which answers 0 for it: here it is the one job that runs.
    for (int32_t job = -1; job <= 14; ++job) {
        SCOPED_TRACE(job);
        EXPECT_EQ(application->stepLoadJob(job), job == 8 ? 1 : 0);
    }
    // One entry means that the language was set once in the whole sweep, and its value is the
    // selection from the list.
    EXPECT_EQ(application->languagesSet, (std::vector<int32_t>{3}));
}

TEST_F(MainApplicationTest, PreparingTheMoreGamesJobDropsTheImageOnlyAfterTheJobRan) {
    MoreGamesItem::Statics& item = MoreGamesItem::statics();
    item.enabled = true;
    item.image = Image::createMutableImage(2, 2);
    application->prepareLoadJob(11);  // the job has not run: the image stays
    EXPECT_TRUE(item.image);

    // Running the job sets imageJobRan. The next prepareLoadJob(11) uses the flag up, dropping the
    // image of an enabled item, while preparing another job leaves both alone.
    application->runLoadJob(11);
    EXPECT_TRUE(item.imageJobRan);
    application->prepareLoadJob(10);  // another job: nothing
    EXPECT_TRUE(item.image);
    application->prepareLoadJob(11);
    EXPECT_FALSE(item.image);
    EXPECT_FALSE(item.imageJobRan);

    item.enabled = false;  // a disabled item keeps its image, but the flag still clears
    item.image = Image::createMutableImage(2, 2);
    application->runLoadJob(11);
    application->prepareLoadJob(11);
    EXPECT_TRUE(item.image);
    EXPECT_FALSE(item.imageJobRan);
}

TEST_F(MainApplicationTest, TheRecordJobsSaveAndLoadTheGameStores) {
    TemporaryInstallFolder folder;
    // The fixture's application only records the job names; a plain one really writes the stores
    // into the temporary folder.
    auto plain = makeRef<MainApplication>();
    EXPECT_EQ(plain->runLoadJob(0), 1);
    EXPECT_TRUE(folder.exists("veskgd.rs"));
    // The mode picks the store: index 1 of modeStoreKeys is "af", so the puzzle goes to veskaf.rs,
    // and vesksf.rs, the store of mode 0, must not appear.
    mainStatics().GameMode = 1;
    EXPECT_EQ(plain->runLoadJob(2), 1);
    EXPECT_TRUE(folder.exists("veskaf.rs"));
    EXPECT_FALSE(folder.exists("vesksf.rs"));
    // The bytes are kept for a round trip: job 1 loads the record and job 5 writes it again. A
    // field that is lost or changed on the way would alter the file.
    const std::vector<uint8_t> saved = folder.readFile("veskgd.rs");
    EXPECT_EQ(plain->runLoadJob(1), 1);  // reads the record back
    EXPECT_EQ(plain->runLoadJob(5), 1);  // and writes the same bytes again
    EXPECT_EQ(folder.readFile("veskgd.rs"), saved);
}

TEST_F(MainApplicationTest, AMissingMoreGamesFileFailsTheInitialisation) {
    TemporaryInstallFolder folder;  // no resource archive: the file cannot be read
    auto plain = makeRef<MainApplication>();
    // The job answers 1 although the file is missing, so the answer does not tell of the failure.
    // It shows in the error text and in the posted command.
    EXPECT_EQ(plain->runLoadJob(10), 1);
    ASSERT_TRUE(mainStatics().initErrorText);
    EXPECT_EQ(mainStatics().initErrorText->view(), u"Get More Games Simple initialization failed!");
    EXPECT_EQ(mainStatics().postedCommand, 57);
    EXPECT_FALSE(MoreGamesItem::statics().enabled);
}

TEST_F(MainApplicationTest, TheMoreGamesItemTakesItsTextAndAddressInTheCurrentLanguage) {
    MemoryResources resources;
    // Each key is a prefix plus the language code, as in "MenuItem-" and "de". The line for Url-en
    // is left out on purpose for the second run.
    const std::string file =
        "GetMoreGamesSimpleEnabled=TRUE\nMenuItem-de=Mehr Spiele\nUrl-de=https://example.org/de\n"
        "MenuItem-en=More games\n";
    // Stored with and without the leading slash, so the file is found under either form of the
    // name.
    for (const char* name : {"/get-more-games-simple.txt", "get-more-games-simple.txt"})
        resources.put(name, Bytes(file.begin(), file.end()));
    Languages::statics().currentLanguageCode = makeRef<String>(u"de");
    auto plain = makeRef<MainApplication>();
    EXPECT_EQ(plain->runLoadJob(10), 1);
    MoreGamesItem::Statics& s = MoreGamesItem::statics();
    EXPECT_TRUE(s.enabled);
    ASSERT_TRUE(s.menuText);
    EXPECT_EQ(s.menuText->view(), u"Mehr Spiele");
    ASSERT_TRUE(s.url);
    EXPECT_EQ(s.url->view(), u"https://example.org/de");

    Languages::statics().currentLanguageCode = makeRef<String>(u"en");  // no address for this one
    plain->runLoadJob(10);
    EXPECT_EQ(s.menuText->view(), u"More games");
    // The address of the German run must not survive: a language without its own address gets
    // null, not the one read before.
    EXPECT_FALSE(s.url);

    const std::string off = "GetMoreGamesSimpleEnabled=FALSE\nMenuItem-en=More games\n";
    for (const char* name : {"/get-more-games-simple.txt", "get-more-games-simple.txt"})
        resources.put(name, Bytes(off.begin(), off.end()));
    // Cleared first, because the text of the run before would still be there. The file still has a
    // text for this language, so a null afterwards shows that a disabled item takes none.
    s.menuText.clear();
    plain->runLoadJob(10);
    EXPECT_FALSE(s.enabled);
    EXPECT_FALSE(s.menuText);
}

TEST_F(MainApplicationTest, TheEmptyPartsAnswerTheirFixedValues) {
    auto* tasks = static_cast<WorkerTasks*>(application->castTo(WorkerTasks::TYPE_ID));
    // This part hands its argument back unchanged; the text parts below answer 0 or null whatever
    // they are given.
    EXPECT_EQ(tasks->runWorkerTask3(41), 41);
    auto* text = static_cast<TextDrawHooks*>(application->castTo(TextDrawHooks::TYPE_ID));
    EXPECT_EQ(text->charWidth(4, u'A'), 0);
    EXPECT_EQ(text->substringWidth(4, makeRef<String>(u"abc"), 0, 3), 0);
    EXPECT_EQ(text->drawCompositeText(7, nullptr, makeRef<String>(u"abc"), 0, 3, 0, 0, 0), 0);
    EXPECT_EQ(
        static_cast<ScreenTextSource*>(application->castTo(ScreenTextSource::TYPE_ID))->dynamicScreenText(),
        nullptr);
}

}  // namespace
