// The level data of the pack the build compiles, read through the game's own readers as the game
// reads it: the database with the level tables (they come with the first group load) and the board
// layouts "/leveldefinitions". The install directory names the folder that holds the pack.
#pragma once

#include <gtest/gtest.h>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LevelDefinitions.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/SharedByteBuffer.h"
#include "cpp/defaultpkg/AppNorvikVesk/play/LevelLayouts.h"

namespace play_test {

inline ::testing::AssertionResult loadPackLevelData() {
    SharedByteBuffer::initStatics();
    GameData::initStatics();
    LevelDefinitions::initStatics();
    if (const GameData::Status read = GameData::loadDefinitions(); read != GameData::Status::Loaded)
        return ::testing::AssertionFailure()
               << "the database definitions were refused: " << GameData::describe(read);
    if (const GameData::Status read = GameData::loadGroupTables(ResourceGroups::maskOf(1));
        read != GameData::Status::Loaded)
        return ::testing::AssertionFailure()
               << "the database tables were refused: " << GameData::describe(read);
    if (!LevelLayouts::loadLayouts())
        return ::testing::AssertionFailure() << LevelLayouts::statusText(LevelLayouts::statics().status);
    return ::testing::AssertionSuccess();
}

inline void releasePackLevelData() {
    LevelLayouts::resetStatics();
    LevelDefinitions::releaseStatics();
    GameData::releaseStatics();
    SharedByteBuffer::releaseStatics();
}

}  // namespace play_test
