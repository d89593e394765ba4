// The display singleton: it holds the current Displayable, to which the host hands its events.
#pragma once

#include "host/graphics/Displayable.h"
#include "runtime/lang/CountedRef.h"

class Display final : public Object {
public:
    // The singleton, created on first use; the application argument is only released.
    static Ref<Display> getDisplay(ObjectRef application);
    // Releases the singleton (when the application object goes).
    static void releaseInstance();

    // The operations after Object's, in slot order.
    virtual Ref<Displayable> getCurrent();
    // A null Displayable changes nothing; nothing is notified.
    virtual void setCurrent(Ref<Displayable> displayable);
    virtual int32_t reservedQuery8();

private:
    Ref<Displayable> current_;
};
