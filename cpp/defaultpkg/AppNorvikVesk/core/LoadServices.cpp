/*
 * Passes each call of the loader on to the module that does the work, adding only small
 * conversions such as an int result to a bool. Calls that need the application fetch it through
 * mainObject() each time and hold the reference while the job runs. Without an application the
 * jobs and the language set-up report false, and the calls without a result do nothing. Two
 * file-level pointers, the installed services and the text screen builder, decide where calls end
 * up.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/LoadServices.h"

#include "cpp/defaultpkg/AppNorvikVesk/core/GameData.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/ResourceGroups.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/FontTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/Languages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/PackedImages.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/SpriteTable.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"
#include "cpp/defaultpkg/MainApplication.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/AudioFactory.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundBank.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundManager.h"
#include "runtime/util/TickSource.h"

namespace {

// The game database table of the load jobs; column 0 is a job's resource group.
constexpr int32_t LOAD_JOB_TABLE = 9;

// Null means that loadServices() answers with its own default object.
LoadServices* installed = nullptr;
void (*textScreenBuilder)() = nullptr;

}  // namespace

LoadServices& loadServices() {
    static LoadServices defaults;
    return installed ? *installed : defaults;
}

// Only the pointer is kept, so the object must stay alive until another one, or null, is set.
void setLoadServices(LoadServices* services) {
    installed = services;
}

void setTextScreenBuilder(void (*builder)()) {
    textScreenBuilder = builder;
}

uint32_t LoadServices::tickCount() {
    return currentTickCount();
}

bool LoadServices::isAnyPlaying() {
    return audioFactory().isAnyPlaying();
}

int32_t LoadServices::screenElapsedMs() {
    // The leading :: picks the free function; without it the name would find this method, which
    // would call itself without end. The same holds for markNeededImages and the other forwarders
    // that share a name with their target.
    return ::screenElapsedMs();
}

void LoadServices::queueSound(int32_t type, int32_t soundId, int32_t volume, int32_t parameter) {
    SoundManager::queueCommand(type, soundId, volume, parameter);
}

void LoadServices::postCommand(int32_t key) {
    mainStatics().postedCommand = key;
}

void LoadServices::loadGroupTables(const Ref<ByteArray>& mask) {
    GameData::loadGroupTables(mask);
}

bool LoadServices::isJobNeeded(int32_t job, const Ref<ByteArray>& mask) {
    // Column 0 of the job's row gives the group, and the mask then decides for that group.
    return ResourceGroups::isGroupNeeded(gameDataCell(LOAD_JOB_TABLE, job, 0), mask);
}

void LoadServices::prepareLoadJob(int32_t job) {
    if (VirtualRef<MainApplication> application = mainObject()) application->prepareLoadJob(job);
}

bool LoadServices::stepLoadJob(int32_t job) {
    VirtualRef<MainApplication> application = mainObject();
    // A null application short-circuits to false, so a job counts as completed only when it really
    // ran and returned nonzero.
    return application && application->stepLoadJob(job) != 0;
}

bool LoadServices::runLoadJob(int32_t job) {
    VirtualRef<MainApplication> application = mainObject();
    return application && application->runLoadJob(job) != 0;
}

int32_t LoadServices::markNeededImages(const Ref<ByteArray>& mask) {
    return ::markNeededImages(mask);
}

bool LoadServices::loadNextImage(const Ref<IntArray>& progress) {
    return ::loadNextImage(progress) != 0;
}

int32_t LoadServices::releaseUnusedSounds(const Ref<ByteArray>& mask) {
    return SoundBank::releaseUnused(mask);
}

void LoadServices::openSoundBank() {
    SoundBank::open();
}

bool LoadServices::loadNextSound(const Ref<ByteArray>& mask, const Ref<IntArray>& progress) {
    return SoundBank::loadStep(mask, progress);
}

int32_t LoadServices::dropUnneededTexts(const Ref<ByteArray>& mask) {
    return ::dropUnneededTexts(mask);
}

void LoadServices::openTextPack(const Ref<ByteArray>& mask) {
    ::openTextPack(0, mask);
}

bool LoadServices::loadNextTexts(const Ref<ByteArray>& mask, const Ref<IntArray>& progress) {
    return ::loadNextTexts(mask, progress);
}

bool LoadServices::initLanguage() {
    VirtualRef<MainApplication> application = mainObject();
    return application && ::initLanguage(*application);
}

void LoadServices::loadFonts() {
    ::loadFonts();
}

void LoadServices::loadOutfits() {
    ::loadOutfits();
}

void LoadServices::createTextScreens() {
    // Until setTextScreenBuilder has been called, this step makes no screens and reports nothing.
    if (textScreenBuilder) textScreenBuilder();
}

void LoadServices::loadSoundBankIndex() {
    if (VirtualRef<MainApplication> application = mainObject()) application->loadSoundBankIndex();
}

void LoadServices::buildTextIndex() {
    ::buildTextIndex();
}

void LoadServices::refreshCommandsIfChanged() {
    ScreenFlow::refreshCommandsIfChanged();
}
