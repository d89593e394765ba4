#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowHooks.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/WorkerSlots.h"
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
    void startWorker(int32_t slot) override { WorkerSlots::start(slot); }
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
    int32_t requestGroups(ByteArrayRef mask) override { return StagedLoader::requestGroups(mask) ? 1 : 0; }
    // A game that ends from its initialisation failure ends the program with a failure code.
    void quitApplication() override {
        if (VirtualRef<MainApplication> application = mainObject()) application->quitRequested = true;
        PostQuitMessage(GameStores::statics().initFailed ? GameStores::INIT_FAILED_EXIT_CODE : 0);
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
