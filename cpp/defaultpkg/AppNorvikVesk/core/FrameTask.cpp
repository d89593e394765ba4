#include "cpp/defaultpkg/AppNorvikVesk/core/FrameTask.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/MainCanvas.h"

bool FrameTask::instanceOf(TypeId id) {
    return id == TYPE_ID || id == TypeIds::Object;
}

void* FrameTask::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

void FrameTask::run() {
    // Held for the step: the step may end the game and release the statics' reference.
    VirtualRef<MainCanvas> canvas = mainStatics().mainCanvas;
    if (canvas) canvas->paintStep();
}
