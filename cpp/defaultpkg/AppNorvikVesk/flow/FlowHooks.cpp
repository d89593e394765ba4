#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "platform/Windows.h"

namespace {

// Each call holds a counted reference to the application object while it runs, so that a hook
// cannot pull the object away under its own call.
class ApplicationFlowHooks final : public FlowHooks {
public:
    void paintScreen(int32_t screen, Ref<Graphics> graphics) override {
        if (VirtualRef<MainApplication> application = mainObject())
            application->paintScreen(screen, std::move(graphics));
    }
    int32_t runAction(int32_t action) override {
        VirtualRef<MainApplication> application = mainObject();
        return application ? application->runAction(action) : 0;
    }
    bool testCondition(int32_t condition) override {
        VirtualRef<MainApplication> application = mainObject();
        return application && application->testCondition(condition);
    }
    // A worker slot only records that it was started: the game runs no threads of its own.
    void startWorker(int32_t slot) override {
        MainStatics& s = mainStatics();
        if (!s.workerSlots || slot < 0 || slot >= s.workerSlots->length()) return;
        (*s.workerSlots)[slot] = makeRef<Object>();
    }
    void onStateChange() override {
        if (VirtualRef<MainApplication> application = mainObject()) application->onStateChange();
    }
    StringRef dynamicScreenText() override {
        VirtualRef<MainApplication> application = mainObject();
        return application ? application->dynamicScreenText() : StringRef();
    }
    // The application object stays alive in the host's holder for the whole run.
    ListModelProvider* listModels() override {
        VirtualRef<MainApplication> application = mainObject();
        return application.get();
    }
    // The application's staged loader is reached through its loading hook once it has one; until
    // then a loading screen waits.
    int32_t requestGroups(ByteArrayRef) override { return 0; }
    void quitApplication() override {
        if (VirtualRef<MainApplication> application = mainObject()) application->quitRequested = true;
        PostQuitMessage(0);
    }
};

ApplicationFlowHooks standardHooks;
FlowHooks* installedHooks = nullptr;

}  // namespace

FlowHooks& flowHooks() {
    return installedHooks != nullptr ? *installedHooks : standardHooks;
}

void setFlowHooks(FlowHooks* hooks) {
    installedHooks = hooks;
}
