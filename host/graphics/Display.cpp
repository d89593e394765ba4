/*
 * Keeps the one Display in a function-local static reference that getDisplay fills when empty, so
 * a call after releaseInstance makes a new Display with no current Displayable.
 */
#include "host/graphics/Display.h"

namespace {

Ref<Display>& displayInstance() {
    static Ref<Display> instance;
    return instance;
}

}  // namespace

Ref<Display> Display::getDisplay(ObjectRef) {
    Ref<Display>& instance = displayInstance();
    if (!instance) instance = makeRef<Display>();
    return instance;
}

void Display::releaseInstance() {
    displayInstance().clear();
}

Ref<Displayable> Display::getCurrent() {
    return current_;
}

void Display::setCurrent(Ref<Displayable> displayable) {
    if (displayable) current_.assign(displayable);
}

int32_t Display::reservedQuery8() {
    return 0;
}
