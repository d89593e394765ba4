// The web-address dialog: a confirmation that holds a web address and, once the player confirms,
// quits the game so that the application opens the address in the browser while it shuts down.
// Screens 92 (the question), 93 (the message after the request) and 94 (the question before
// quitting) show its texts. The more-games item of the main menu is its one user.
#pragma once

#include <cstdint>

#include "runtime/lang/String.h"

namespace UrlDialog {

// The answer of a request: the address opens after the game has quit. (1 would mean it opened
// while the game runs, which no request here does.)
inline constexpr int32_t OPENS_AFTER_EXIT = 2;
inline constexpr int32_t OPENED_WHILE_RUNNING = 1;
// Texts: the question taken when the dialog is set up.
inline constexpr int32_t CONFIRM_TEXT = 13;

struct Statics {
    int32_t kind = 0;   // the screen kind the dialog screens paint with
    int32_t stamp = 0;  // flow time of the last set-up; it identifies the dialog
    StringRef url;
    StringRef confirmText;
    StringRef openedText;
    StringRef afterExitText;
    StringRef exitConfirmText;
    int32_t requestResult = 0;
};

Statics& statics();
// Back to the start values; the texts are released.
void resetStatics();

// Sets the dialog up and answers its stamp (the flow clock's time).
int32_t showUrlDialog(int32_t kind, StringRef url, StringRef openedText, StringRef afterExitText,
                      StringRef exitConfirmText);
// Stores the address for the shut-down and posts the quit message; answers OPENS_AFTER_EXIT.
int32_t requestExitUrl(StringRef url);

// Action 100: losing the focus pauses the game again.
void clearStopFlag();
// Action 101: losing the focus no longer pauses; the dialog's address is requested.
void openStoredUrl();
// Action 102: the same, and the game is exiting.
void openStoredUrlAndExit();

// Condition 51: the last request opened the address while the game runs.
bool requestResultIsOne();
// Condition 52: a dialog has been set up (its after-exit text is there).
bool hasStoredUrl();

// The texts of screens 92, 93 and 94 (null before a dialog was set up).
StringRef confirmScreenText();
StringRef messageScreenText();
StringRef exitConfirmScreenText();

}  // namespace UrlDialog
