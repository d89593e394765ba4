// The optional "more games" entry of the main menu, configured by the resource
// "/get-more-games-simple.txt": whether it is shown ("GetMoreGamesSimpleEnabled" is exactly
// "TRUE"), its label ("MenuItem-" + language code) and the page it opens ("Url-" + language code).
// Confirming it opens the web-address dialog with that page.
#pragma once

#include <cstdint>

#include "host/graphics/Image.h"
#include "runtime/lang/String.h"

class LanguageSelector;

namespace MoreGamesItem {

// The dialog screens paint with this screen kind.
inline constexpr int32_t DIALOG_KIND = 7;
// Texts of the dialog: after the request, after the exit, and the question before quitting.
inline constexpr int32_t OPENED_TEXT = 12;
inline constexpr int32_t AFTER_EXIT_TEXT = 111;
inline constexpr int32_t EXIT_CONFIRM_TEXT = 112;
inline constexpr char16_t INIT_FAILED_TEXT[] = u"Get More Games Simple initialization failed!";

struct Statics {
    bool enabled = false;
    StringRef menuText;  // the entry's label in the current language
    StringRef url;
    Ref<Image> image;  // the advertisement picture, once its load job ran
    bool imageJobRan = false;
    int32_t dialogStamp = 0;  // the stamp of the more-games dialog, -1 once it was closed
};

Statics& statics();
// Back to the start values; the texts and the image are released.
void resetStatics();

// Load job 10 and action 53: reads the configuration. A missing file fails the initialisation
// (its text shows on the InitializationFailed screen); an item that is not enabled keeps its
// earlier label and address.
void initGetMoreGames(LanguageSelector& languages);
// Load job 11: the advertisement picture "/gmg-ad.png" of an enabled item. Answers whether the
// picture was loaded; the job counts as run in every case.
bool loadMoreGamesImage();
// Before the next job plan: once job 11 has run, an enabled item drops its picture.
void prepareImageJob();

// Condition 8: the entry is offered. Besides being enabled, its address must be one the platform
// opens (http or https, no blanks or control characters): otherwise confirming it would quit the
// game and open nothing.
bool isOffered();
// Action 12: sets the web-address dialog up with the item's page; answers its stamp.
int32_t openDialog();
// Action 13: forgets the more-games dialog.
void closeDialog();
// Condition 9: the dialog set up last is the more-games one.
bool isDialogOpen();

}  // namespace MoreGamesItem
