#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupConditions.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"

namespace StartupConditions {

std::optional<bool> fixedAnswer(int32_t condition) {
    switch (condition) {
        case 1:
        case 2:
        case 3:
        case 44:
        case 50:
            return false;
        case 5:
        case 19:
        case 32:
        case 33:
        case 39:
        case 41:
        case 42:
        case 45:
        case 46:
        case 49:
            return true;
        default:
            return std::nullopt;
    }
}

std::optional<bool> testStartupCondition(int32_t condition, LanguageSelector& languages) {
    switch (condition) {
        case SETTINGS_CHANGED:
            return GameStores::statics().soundSettingsChanged;
        case HAS_LANGUAGE_CHOICE:
            return languages.getLanguageCount() >= 2;
        case LANGUAGE_SELECTION_CHANGED:
            // The language list's row against the language in use.
            return ScreenFlow::getListSelection() != languages.getLanguageIndex();
        case NEEDS_LANGUAGE_CHOICE:
            // The start language came from the device or the default rather than a stored choice,
            // and there is more than one language to choose from.
            return StartupStages::statics().startLanguageGuessed;
        case IS_STARTUP_PENDING:
            return mainStatics().startupDoneFlag == 0;
        case CAN_OPEN_SAVE_STORE:
            return GameStores::canOpenSaveStore();
        default:
            return fixedAnswer(condition);
    }
}

}  // namespace StartupConditions
