#include "cpp/defaultpkg/AppNorvikVesk/flow/StartupConditions.h"

#include "GameNames.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StartupStages.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenContent.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"

namespace StartupConditions {

std::optional<bool> fixedAnswer(int32_t condition) {
    switch (condition) {
        case ConditionId::alwaysFalse_1:
        case ConditionId::alwaysFalse_2:
        case ConditionId::alwaysFalse_3:
        case ConditionId::alwaysFalse_44:
        case ConditionId::alwaysFalse_50:
            return false;
        case ConditionId::alwaysTrue_5:
        case ConditionId::alwaysTrue_19:
        case ConditionId::alwaysTrue_32:
        case ConditionId::alwaysTrue_33:
        case ConditionId::alwaysTrue_39:
        case ConditionId::alwaysTrue_41:
        case ConditionId::alwaysTrue_42:
        case ConditionId::alwaysTrue_45:
        case ConditionId::alwaysTrue_46:
        case ConditionId::alwaysTrue_49:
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
