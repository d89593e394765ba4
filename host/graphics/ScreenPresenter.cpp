/*
 * Keeps one shared presenter reference, which the setter replaces and both readers look up afresh.
 */
#include "host/graphics/ScreenPresenter.h"

namespace {

Ref<ScreenPresenter>& installedPresenter() {
    // Constructed on the first call, so even another file's static initialiser finds it ready.
    static Ref<ScreenPresenter> presenter;
    return presenter;
}

}  // namespace

void setScreenPresenter(Ref<ScreenPresenter> presenter) {
    installedPresenter().assign(presenter);
}

Ref<ScreenPresenter> screenPresenter() {
    return installedPresenter();
}

int32_t displayBitCount() {
    Ref<ScreenPresenter>& presenter = installedPresenter();
    return presenter ? presenter->bitCount() : 0;
}
