/*
 * Reads the settings of an optional menu entry into one shared record, loads its picture and opens
 * its dialog. initGetMoreGames fills in the switch, the label and the address that the image job,
 * the offer test and the dialog read later, so it has to run before them. The dialog is recognised
 * by its stamp: the one kept here is compared with that of the dialog set up last.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/MoreGamesItem.h"

#include <cstdio>

#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigFile.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ConfigTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/UrlDialog.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/GraphicsHelpers.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/LanguageSelector.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "platform/Shell.h"
#include "runtime/lang/Concat.h"

namespace MoreGamesItem {

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

void initGetMoreGames(LanguageSelector& languages) {
    MainStatics& m = mainStatics();
    Statics& s = statics();
    const ConfigStatus status = loadConfigFile(m.moreGamesFile);
    if (status != ConfigStatus::Read) {
        // The player sees the item's own text; the line names the file and the cause.
        std::fprintf(stderr, "vesk: %s: %s; the start ends on the failure screen\n",
                     m.moreGamesFile->toUtf8().c_str(), describe(status));
        GameStores::failInitialization(String::fromUtf16(INIT_FAILED_TEXT));
        return;
    }
    StringRef enabled = getConfigValue(m.moreGamesEnableKey);
    // The null test comes first, so a setting that is absent leaves the entry switched off.
    s.enabled = enabled && m.moreGamesEnableValue->equalsString(enabled);
    if (!s.enabled) return;
    StringRef language = languages.getLanguageCode();
    if (!language) language = makeRef<String>(u"");
    s.menuText = getConfigValue(concatStrings(m.moreGamesMenuKeyPrefix, language));
    s.url = getConfigValue(concatStrings(m.moreGamesUrlKeyPrefix, language));
}

bool loadMoreGamesImage() {
    Statics& s = statics();
    s.imageJobRan = true;
    if (!s.enabled) return false;
    s.image = loadImageResource(mainStatics().moreGamesImageName);
    return static_cast<bool>(s.image);
}

void prepareImageJob() {
    Statics& s = statics();
    // Clearing the mark below makes a second call in a row do nothing until the image job has run
    // again.
    if (!s.imageJobRan) return;
    if (s.enabled) s.image.clear();
    s.imageJobRan = false;
}

bool isOffered() {
    const Statics& s = statics();
    // An enabled entry may still have no address, so the pointer is tested before its text is
    // viewed.
    return s.enabled && s.url && platform::isOpenableWebAddress(s.url->view());
}

int32_t openDialog() {
    Statics& s = statics();
    s.dialogStamp = UrlDialog::showUrlDialog(DIALOG_KIND, s.url, getText(OPENED_TEXT),
                                             getText(AFTER_EXIT_TEXT), getText(EXIT_CONFIRM_TEXT));
    return s.dialogStamp;
}

void closeDialog() {
    // The dialog itself is not touched; only the kept stamp changes, which is what isDialogOpen
    // compares.
    statics().dialogStamp = -1;
}

bool isDialogOpen() {
    return UrlDialog::statics().stamp == statics().dialogStamp;
}

}  // namespace MoreGamesItem
