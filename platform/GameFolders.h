// Where the program's files are: the data folder holds vesk.res and vesk.cfg, the save folder the
// record stores and the lock that keeps one copy of the game per save folder.
//   --install-dir DIR, else VESK_INSTALL_DIR: both are DIR.
//   Else, when the program's own folder holds vesk.res (a build folder): both are that folder.
//   Else, when the data folder of an installed game exists beside the program's (share/vesk from
//   bin/ as GNUInstallDirs lays them out): the game runs installed, its data there and its saves in
//   the user's data folder, $XDG_DATA_HOME/vesk (an absolute XDG_DATA_HOME), else
//   ~/.local/share/vesk.
//   Else both are the program's folder (where the missing vesk.res is then reported).
// Folders are host paths: bytes, whatever their names are made of, without a trailing '/'.
#pragma once

#include <string>

#include "platform/Options.h"

namespace platform {

struct GameFolders {
    std::string data;
    std::string saves;
    bool installed = false;  // saves in the user's data folder, apart from the data
};

// The folders the options give (the environment read now).
GameFolders gameFoldersFor(const PlatformOptions& options);
// The folders of the options the platform was started with.
GameFolders gameFolders();

// Creates the save folder of an installed game with its missing parents (mode 0700, as the XDG
// base directory rules ask). False, with the reason in `error`, when it cannot be made or the
// path is something else than a folder.
bool createSaveFolder(const std::string& folder, std::string& error);

}  // namespace platform
