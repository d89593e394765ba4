// Where the screen engine reaches the application: its screen hooks (paint, actions, conditions),
// its worker tasks, its state-change hook, the variable screen texts and the list models. The
// standard table asks the application object on every call; a test installs its own table.
#pragma once

#include <cstdint>

#include "host/graphics/Graphics.h"
#include "runtime/lang/Array.h"
#include "runtime/lang/String.h"

class ListModelProvider;

using ByteArrayRef = CountedRef<ByteArray>;

class FlowHooks {
public:
    virtual ~FlowHooks() = default;

    // Paints screen 1 to 98. Releases the graphics.
    virtual void paintScreen(int32_t screen, Ref<Graphics> graphics) = 0;
    // Runs action 1 to 109.
    virtual int32_t runAction(int32_t action) = 0;
    // Tests condition 1 to 54.
    virtual bool testCondition(int32_t condition) = 0;
    // Starts worker slot 0 to 3.
    virtual void startWorker(int32_t slot) = 0;
    // The application's (empty) state-change notice.
    virtual void onStateChange() = 0;
    // The variable text of the current text screen, null when it has none.
    virtual StringRef dynamicScreenText() = 0;
    // The list models; null when there is no application.
    virtual ListModelProvider* listModels() = 0;
    // One step of the staged loader over the mask; non-zero once the groups are complete.
    virtual int32_t requestGroups(ByteArrayRef mask) = 0;
    // Marks the application as ended by its own quit and posts the quit message.
    virtual void quitApplication() = 0;
};

// The installed table (the standard one until another is installed).
FlowHooks& flowHooks();
// Installs a table (not owned); null puts the standard one back.
void setFlowHooks(FlowHooks* hooks);
