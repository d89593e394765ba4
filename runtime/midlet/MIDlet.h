// The base class of the application object: the three life-cycle operations that the host calls,
// the application properties read from the descriptor "vesk.cfg" in the install directory, and the
// platform request that hands a web address to the handset's browser.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

class MIDlet : public virtual Object {
public:
    static constexpr char16_t kDescriptorFileName[] = u"vesk.cfg";

    // Reads the descriptor. A missing descriptor leaves the table empty.
    MIDlet();
    // Releases the display singleton (through the hook below), then the properties.
    ~MIDlet() override;

    virtual void destroyApp(int32_t unconditional) = 0;
    virtual void pauseApp() = 0;
    virtual void startApp() = 0;

    // The value of the first property whose key equals the argument, or null.
    StringRef getAppProperty(StringRef key);
    // Asks the shell to open the web address; only http:// and https:// addresses are handed on.
    // Answers 1 whatever the shell did.
    int32_t platformRequest(StringRef url);
    // Fills the property table from the descriptor.
    void loadAppDescriptor();

    int32_t propertyCount() const { return count_; }

    // The display layer sits above this one; it registers here how its singleton is released when
    // the application object goes.
    using DisplayReleaseHook = void (*)();
    static void setDisplayReleaseHook(DisplayReleaseHook hook);

private:
    Ref<StringArray> keys_;
    Ref<StringArray> values_;
    int32_t count_ = 0;
};
