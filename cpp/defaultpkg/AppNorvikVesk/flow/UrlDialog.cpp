/*
 * Holds the texts and address of one dialog in a shared Statics and acts on them when the screen
 * hooks call. showUrlDialog must come first, since openStoredUrl requests whatever address is
 * stored; the result of that request then decides which message messageScreenText gives.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace UrlDialog {

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

int32_t showUrlDialog(int32_t kind, StringRef url, StringRef openedText, StringRef afterExitText,
                      StringRef exitConfirmText) {
    Statics& s = statics();
    s.kind = kind;
    // Without a flow clock the stamp is 0, the same as before any set-up.
    s.stamp = mainStatics().flowClock ? mainStatics().flowClock->time : 0;
    s.url = std::move(url);
    s.confirmText = getText(CONFIRM_TEXT);
    s.openedText = std::move(openedText);
    s.afterExitText = std::move(afterExitText);
    s.exitConfirmText = std::move(exitConfirmText);
    return s.stamp;
}

int32_t requestExitUrl(StringRef url) {
    ScreenFlow::quitAndOpenUrl(std::move(url));
    return OPENS_AFTER_EXIT;
}

void clearStopFlag() {
    mainStatics().exitInProgress = 0;
}

void openStoredUrl() {
    // Set before the request, so the flag is already up when the quit is asked for.
    mainStatics().exitInProgress = 1;
    // The address is passed as a copy of the reference, so the stored one remains after the
    // request.
    statics().requestResult = requestExitUrl(statics().url);
}

void openStoredUrlAndExit() {
    openStoredUrl();
    GameStores::setExiting();
}

bool requestResultIsOne() {
    return statics().requestResult == OPENED_WHILE_RUNNING;
}

bool hasStoredUrl() {
    return static_cast<bool>(statics().afterExitText);
}

StringRef confirmScreenText() {
    return statics().confirmText;
}

StringRef messageScreenText() {
    const Statics& s = statics();
    // Any result other than 1, including the initial 0, selects the after-exit text.
    return s.requestResult == OPENED_WHILE_RUNNING ? s.openedText : s.afterExitText;
}

StringRef exitConfirmScreenText() {
    return statics().exitConfirmText;
}

}  // namespace UrlDialog
