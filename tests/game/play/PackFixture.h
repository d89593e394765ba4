// Test helper: the content pack that the build compiles, loaded as the game's start-up does it (the
// database, sprites and their images, fonts, and the English texts), so that the play-screen
// painters draw with the real art.
#pragma once

#include <gtest/gtest.h>

#include "tests/game/play/PackLoading.h"

namespace play_test {

class PackFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(loadPack(VESK_BINARY_DIR), "") << "could not load"; }
    void TearDown() override { releasePack(); }
};

}  // namespace play_test
