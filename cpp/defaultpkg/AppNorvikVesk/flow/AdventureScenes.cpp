/*
 * Connects the adventure's painters to the shared hook table, through which the background cache
 * also reaches the room.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureScenes.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureResultScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/AdventureRoomScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/KeyGemScene.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPaintHooks.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/TreasureChamberScene.h"

namespace AdventureScenes {

void installPainters() {
    ScreenPaintHooks& hooks = screenPaintHooks();
    // Only these four entries are replaced; others in the table, such as paintPlayScreen, keep
    // what they held.
    hooks.paintAdventureRoom = &paintAdventureRoom;
    hooks.paintAdventureResultScene = &paintAdventureResultScene;
    hooks.paintKeyGemScene = &paintKeyGemScene;
    hooks.paintTreasureShower = &paintTreasureShower;
}

}  // namespace AdventureScenes
