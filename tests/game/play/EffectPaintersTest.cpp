// The decorative painters drawn with the built pack's art: the colour burst's discs and squares at
// the ends of its progress, the same picture for the same arguments, sprites that leave one by one,
// and the glow's colours and rays.
#include "cpp/defaultpkg/AppNorvikVesk/play/EffectPainters.h"

#include <gtest/gtest.h>

#include <set>

#include "cpp/defaultpkg/AppNorvikVesk/play/EffectHash.h"
#include "tests/game/play/PackFixture.h"
#include "tests/game/play/RecordingGraphics.h"

namespace {

using play_test::DrawCall;
using play_test::RecordingScreen;

// Joins the pack's art with a 480 by 800 screen that records draw calls instead of showing them.
// The recording keeps growing, so a test clears the calls before each further painting it wants to
// judge alone.
class EffectPaintersTest : public play_test::PackFixture {
protected:
    play_test::RecordingGraphics& recorder() { return screen_.recorder(); }
    RecordingScreen screen_{480, 800};
};

TEST_F(EffectPaintersTest, ColourBurstStartsAsElevenDiscsAndEndsAsSixSquaresPerColumn) {
    paintColourBurst(screen_.graphics(), 200, 300, 1234, 0);
    const std::vector<DrawCall> discs = recorder().callsOf("arc");
    ASSERT_EQ(discs.size(), 11u);
    EXPECT_TRUE(recorder().callsOf("rect").empty());
    for (size_t k = 0; k < discs.size(); ++k) {
        SCOPED_TRACE(k);
        // The 11 columns split 72 px in whole-number steps, and the last 6 takes a disc's centre
        // to its left edge. For k = 10 the step is 720 / 11 = 65, which gives 200 - 36 + 65 - 6 =
        // 223.
        EXPECT_EQ(discs[k].values[0], 200 - 36 + static_cast<int32_t>(72 * k / 11) - 6);
        EXPECT_EQ(discs[k].values[2], 12);
        EXPECT_EQ(discs[k].values[3], 12);
        // Within 24 px of the centre line, lifted by nothing yet.
        EXPECT_GE(discs[k].values[1], 300 - 12 - 6);
        EXPECT_LT(discs[k].values[1], 300 + 12 - 6);
    }

    recorder().calls.clear();
    paintColourBurst(screen_.graphics(), 200, 300, 1234, 1023);
    EXPECT_TRUE(recorder().callsOf("arc").empty());
    const std::vector<DrawCall> squares = recorder().callsOf("rect");
    // Eleven columns of six squares, recorded column after column. The index arithmetic below
    // relies on that order.
    ASSERT_EQ(squares.size(), 66u);
    for (size_t i = 0; i < squares.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(squares[i].values[2], 9);
        EXPECT_EQ(squares[i].values[3], 9);
        // The squares of a column scatter within its 59 px box and share its colour.
        const int32_t columnX = 200 - 36 + static_cast<int32_t>(72 * (i / 6) / 11) - 59 / 2;
        // For i = 8 the column is 1 and its offset 72 / 11 = 6, so columnX is 200 - 36 + 6 - 29 =
        // 141. A square 9 px wide may then start anywhere from 141 to 191 and still end inside the
        // box.
        EXPECT_GE(squares[i].values[0], columnX);
        EXPECT_LE(squares[i].values[0], columnX + 59 - 9);
        // Whole-number division finds the column's first square: i = 8 gives 8 / 6 * 6 = 6.
        EXPECT_EQ(squares[i].colour, squares[i / 6 * 6].colour);
    }
}

TEST_F(EffectPaintersTest, ColourBurstColumnsDoNotDependOnTheirPieces) {
    // The pieces step the hash within a column only: the columns' colours stay those of the discs.
    std::vector<int32_t> discColours, squareColours;
    // Position and seed are the same in both paintings and only the progress differs: 100 still
    // draws discs, 900 already draws squares.
    paintColourBurst(screen_.graphics(), 100, 100, 77, 100);
    for (const DrawCall& call : recorder().callsOf("arc"))
        discColours.push_back(call.colour);
    recorder().calls.clear();
    paintColourBurst(screen_.graphics(), 100, 100, 77, 900);
    const std::vector<DrawCall> squares = recorder().callsOf("rect");
    for (size_t i = 0; i < squares.size(); i += 6)  // six pieces at 900
        squareColours.push_back(squares[i].colour);
    // Comparing whole vectors also checks that both stages have the same number of columns, in the
    // same order.
    EXPECT_EQ(discColours, squareColours);
}

TEST_F(EffectPaintersTest, SameArgumentsDrawTheSamePicture) {
    struct Case {
        const char* painter;
        void (*paint)(const Ref<Graphics>&, int32_t time);
    };
    // The lambdas give painters with different parameters one signature. Some take a step rather
    // than a time: 1200 and 1500 become 4 and 5 when divided by 300, and 20 and 25 when divided by
    // 60, so the two times compared below stay different for every painter.
    const Case cases[] = {
        {"rising sparkles",
         [](const Ref<Graphics>& g, int32_t t) { paintRisingSparkles(g, 200, 400, t, false); }},
        {"off-target sparkles",
         [](const Ref<Graphics>& g, int32_t t) { paintRisingSparkles(g, 200, 400, t, true); }},
        {"sparkles around",
         [](const Ref<Graphics>& g, int32_t t) { paintSparklesAround(g, 100, 300, t, 4); }},
        {"falling sprites",
         [](const Ref<Graphics>& g, int32_t t) { paintFallingSprites(g, 240, 500, t / 300); }},
        {"glow rays", [](const Ref<Graphics>& g, int32_t t) { paintGlowRays(g, 240, 500, t / 60, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.painter);
        recorder().calls.clear();
        c.paint(screen_.graphics(), 1200);
        const std::vector<DrawCall> first = recorder().calls;
        // Two empty recordings would be equal and prove nothing.
        ASSERT_FALSE(first.empty());
        // The hash state is shared by the painters, so each must seed it from its own arguments
        // before drawing. One that went on from the state it found would draw a different second
        // picture here.
        EffectHash::state() = 99;  // whatever other painters left behind
        recorder().calls.clear();
        c.paint(screen_.graphics(), 1200);
        EXPECT_EQ(recorder().calls, first);
        recorder().calls.clear();
        c.paint(screen_.graphics(), 1500);
        EXPECT_NE(recorder().calls, first) << "the picture moves with the time";
    }
}

TEST_F(EffectPaintersTest, RisingSparklesStayOverTheirCell) {
    for (int32_t time : {0, 700, 5000, 123456}) {
        // The number of sprites must be the same at every time, however large, so none is dropped
        // as the time grows.
        recorder().calls.clear();
        paintRisingSparkles(screen_.graphics(), 200, 400, time, false);
        EXPECT_EQ(recorder().spriteDraws(), 10u) << "time " << time;
    }
}

TEST_F(EffectPaintersTest, FallingSpritesLeaveOneAfterAnother) {
    size_t previous = 0;
    for (int32_t stage = 0; stage <= 40; ++stage) {
        recorder().calls.clear();
        paintFallingSprites(screen_.graphics(), 240, 500, stage);
        const size_t drawn = recorder().spriteDraws();
        // A sprite that has left must still be drawn at later stages, so the number may stay the
        // same or grow but never fall. By stage 40 all ten are out.
        EXPECT_GE(drawn, previous) << "stage " << stage;
        previous = drawn;
        if (stage == 0) {
            EXPECT_EQ(drawn, 0u);
        }
    }
    EXPECT_EQ(previous, 10u);
}

TEST_F(EffectPaintersTest, GlowDiscsTakeTheirFourColoursAndRaysComeWithTheSteps) {
    paintGlowRays(screen_.graphics(), 240, 500, 0, false);
    const std::set<int32_t> glow = {0xA2B0BB, 0x7E8A7B, 0x6A7767, 0x536050};
    ASSERT_EQ(recorder().callsOf("arc").size(), 8u);
    for (const DrawCall& disc : recorder().callsOf("arc")) {
        // This checks only that each disc has one of the four colours, not that all four appear.
        EXPECT_TRUE(glow.count(disc.colour)) << std::hex << disc.colour;
        EXPECT_GE(disc.values[2], 11);
        EXPECT_LE(disc.values[2], 21);
    }
    EXPECT_EQ(recorder().spriteDraws(), 0u) << "no sparks before the first step";
    EXPECT_TRUE(recorder().callsOf("line").empty());

    size_t rays = 0;
    for (int32_t step = 1; step <= 12; ++step) {
        recorder().calls.clear();
        paintGlowRays(screen_.graphics(), 240, 500, step, true);
        EXPECT_EQ(recorder().spriteDraws(), 7u) << "step " << step;
        for (const DrawCall& line : recorder().callsOf("line"))
            EXPECT_EQ(line.colour, 0xFFFCB3);
        // The rays are added up over twelve steps because no single step has to draw one; it is
        // enough that some appear. The seven sparks, in contrast, are expected at each step.
        rays += recorder().callsOf("line").size();
    }
    EXPECT_GT(rays, 0u);
}

}  // namespace
