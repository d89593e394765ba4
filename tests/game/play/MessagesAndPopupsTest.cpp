// The message bar's queue and the score popups: how long a message shows, the tutorial's hold, a
// full queue, popups on one cell, their life and a full popup queue.
#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/play/MessageQueue.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/ScorePopups.h"
#include "tests/game/play/RuleFixture.h"

namespace {

using rule_test::RuleFixture;

// Drives the message queue and the score popups through their global state and checks what is
// left. Messages are timed by the play clock in milliseconds, popups by the play frame, so each
// test sets the time itself and then calls the update or expiry step, which does the dropping.
class MessagesAndPopupsTest : public RuleFixture {
protected:
    static void at(int32_t ms) { mainStatics().playClock->time = ms; }
    // Reads the front slot only while the count is above zero, so an emptied queue gives "(none)"
    // whatever the slot still holds.
    static std::string shown() {
        return messageQueue().messageCount > 0 ? messageQueue().messages[0]->toUtf8() : "(none)";
    }
    static void queue(const char* text) { queueMessage(String::fromUtf8(text)); }
};

TEST_F(MessagesAndPopupsTest, AFourthMessageReplacesTheThirdAndEachShowsForItsTime) {
    at(1000);
    for (const char* text : {"first", "second", "third", "fourth"})
        queue(text);
    EXPECT_EQ(messageQueue().messageCount, 3);
    EXPECT_EQ(messageQueue().messageStart, 1000);
    EXPECT_EQ(messageQueue().messageLines, 1);  // no font is loaded
    struct Step {
        int32_t ms;
        const char* shown;
    };
    // One line shows for 1600 ms, and each drop restarts the time: 1000 + 1600 = 2600, then 4200,
    // then 5800. The steps must run in order, each pair testing the last millisecond before a
    // change and the change itself.
    for (const Step& step : {Step{2599, "first"}, Step{2600, "second"}, Step{4199, "second"},
                             Step{4200, "fourth"}, Step{5799, "fourth"}, Step{5800, "(none)"}}) {
        at(step.ms);
        updateMessages();
        EXPECT_EQ(shown(), step.shown) << step.ms;
    }
    EXPECT_EQ(messageQueue().messageCount, 0);
}

TEST_F(MessagesAndPopupsTest, InTheTutorialAMessageStaysUntilTheTutorialReplacesIt) {
    mainStatics().GameMode = GameModes::TUTORIAL;
    at(500);
    queue("step");
    // 299 ms after queuing the start is still untouched; at 300 ms the hold begins.
    at(799);
    updateMessages();
    EXPECT_EQ(messageQueue().messageStart, 500);
    at(800);
    updateMessages();
    EXPECT_EQ(messageQueue().messageStart, 800 - 1301);  // held where the bar shows it at rest
    at(60000);
    updateMessages();
    EXPECT_EQ(shown(), "step");
    clearMessages();
    EXPECT_EQ(shown(), "(none)");
}

TEST_F(MessagesAndPopupsTest, DroppingTheLastMessageEmptiesTheQueue) {
    at(0);
    queue("only");
    at(700);
    nextMessage();
    EXPECT_EQ(messageQueue().messageCount, 0);
    EXPECT_EQ(messageQueue().messageStart, 700);
    // The count must stay at 0 rather than go negative, and the queue must still accept a message
    // afterwards.
    nextMessage();  // nothing to drop
    EXPECT_EQ(messageQueue().messageCount, 0);
    queue("again");
    EXPECT_EQ(shown(), "again");
}

TEST_F(MessagesAndPopupsTest, PopupsOnOneCellStartFourFramesApartAndLiveSeventeenFrames) {
    playTiming().playFrame = 10;
    addPopup(PopupKind::POINTS, 100, 7);
    addPopup(PopupKind::SECONDS, 3, 7);
    addPopup(PopupKind::POINTS, 50, 8);
    EXPECT_EQ(scorePopups().popupStart[0], 10);
    EXPECT_EQ(scorePopups().popupStart[1], 14);
    EXPECT_EQ(scorePopups().popupStart[2], 10);
    // The mask has one bit per cell, so the two popups on cell 7 share a bit.
    EXPECT_EQ(scorePopups().popupCellMask, (CellBitSet{1} << 7) | (CellBitSet{1} << 8));
    playTiming().playFrame = 26;
    expirePopups();
    EXPECT_EQ(scorePopups().popupCount, 3);
    // The popups started at frame 10 end at 10 + 17 = 27. The delayed one moves down to slot 0 and
    // lasts until 14 + 17 = 31.
    playTiming().playFrame = 27;
    expirePopups();
    ASSERT_EQ(scorePopups().popupCount, 1);
    EXPECT_EQ(scorePopups().popupValue[0], 3);
    EXPECT_EQ(scorePopups().popupKind[0], PopupKind::SECONDS);
    playTiming().playFrame = 31;
    expirePopups();
    EXPECT_EQ(scorePopups().popupCount, 0);
    EXPECT_NE(scorePopups().popupCellMask, 0u);  // the mask is kept until the queues are cleared
    clearPopups();
    EXPECT_EQ(scorePopups().popupCellMask, 0u);
}

TEST_F(MessagesAndPopupsTest, ASixthPopupReplacesTheFifth) {
    for (int32_t i = 0; i < 6; ++i)
        addPopup(PopupKind::POINTS, i, i);
    EXPECT_EQ(scorePopups().popupCount, 5);
    // Values 0 to 4 fill the five slots, then value 5 overwrites slot 4 while slot 3 keeps its 3.
    EXPECT_EQ(scorePopups().popupValue[4], 5);
    EXPECT_EQ(scorePopups().popupValue[3], 3);
}

}  // namespace
