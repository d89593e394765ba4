#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenPainters.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/BackgroundCache.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListScreen.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ListStyles.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/PagedView.h"

namespace ScreenPainters {

void initStatics() {
    BackgroundCache::initStatics();
    ListStyles::resetStatics();
    ListScreen::resetWindow();
    PagedView::setExperiencePageFlag(false);
    GameStores::gameDataSetUpHooks().buildListStyles = &ListStyles::build;
    MainCanvas::resizeHooks().buildListStyles = &ListStyles::build;
}

void releaseStatics() {
    BackgroundCache::releaseStatics();
    ListStyles::resetStatics();
    ListScreen::resetWindow();
}

}  // namespace ScreenPainters
