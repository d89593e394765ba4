// The variable texts of the text screens, one operation per screen that has one. The last one,
// the InitializationFailed screen's, shows the text of the failure that led there.
#pragma once

#include "runtime/lang/String.h"

class DynamicTextProvider {
public:
    static constexpr TypeId TYPE_ID = 0x70000025;

    virtual StringRef tutorialMessageText() { return nullptr; }
    virtual StringRef tutorialCompletedText() { return nullptr; }
    virtual StringRef locationLockedText() { return nullptr; }
    virtual StringRef experienceUnlockedOnResultText() { return nullptr; }
    virtual StringRef levelGoalText() { return nullptr; }
    virtual StringRef quitConfirmText() { return nullptr; }
    virtual StringRef inGameExitConfirmText() { return nullptr; }
    virtual StringRef continueGameQueryText() { return nullptr; }
    virtual StringRef exitConfirmText() { return nullptr; }
    virtual StringRef highScoreViewText() { return nullptr; }
    virtual StringRef experiencesViewText() { return nullptr; }
    virtual StringRef experienceUnlockedText() { return nullptr; }
    virtual StringRef helpViewText() { return nullptr; }
    virtual StringRef openBrowserConfirmText() { return nullptr; }
    virtual StringRef browserMessageText() { return nullptr; }
    virtual StringRef exitToOpenBrowserConfirmText() { return nullptr; }
    virtual StringRef adventureTutorialMessageText() { return nullptr; }
    virtual StringRef aboutViewText() { return nullptr; }
    virtual StringRef initializationFailedText() { return nullptr; }

protected:
    ~DynamicTextProvider() = default;
};
