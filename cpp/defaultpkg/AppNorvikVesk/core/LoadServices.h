// Everything the staged loader and the start-up stages call outside themselves: the clock, the
// sound system, the game database, the application's load jobs, and the image, sound and text
// loaders. The defaults reach the game's real modules; tests put counting fakes in their place.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

class LoadServices {
public:
    virtual ~LoadServices() = default;

    // GetTickCount.
    virtual uint32_t tickCount();
    virtual bool isAnyPlaying();
    // Milliseconds the current screen has been shown.
    virtual int32_t screenElapsedMs();
    virtual void queueSound(int32_t type, int32_t soundId, int32_t volume, int32_t parameter);
    virtual void postCommand(int32_t key);

    virtual void loadGroupTables(const Ref<ByteArray>& mask);
    // Load job i is needed when its group (game database table 9) is needed by the mask.
    virtual bool isJobNeeded(int32_t job, const Ref<ByteArray>& mask);
    virtual void prepareLoadJob(int32_t job);
    // The job that runs before the assets; true when it completed.
    virtual bool stepLoadJob(int32_t job);
    // A job that runs after the assets; true when it completed.
    virtual bool runLoadJob(int32_t job);

    virtual int32_t markNeededImages(const Ref<ByteArray>& mask);
    virtual bool loadNextImage(const Ref<IntArray>& progress);
    virtual int32_t releaseUnusedSounds(const Ref<ByteArray>& mask);
    virtual void openSoundBank();
    virtual bool loadNextSound(const Ref<ByteArray>& mask, const Ref<IntArray>& progress);
    virtual int32_t dropUnneededTexts(const Ref<ByteArray>& mask);
    virtual void openTextPack(const Ref<ByteArray>& mask);
    virtual bool loadNextTexts(const Ref<ByteArray>& mask, const Ref<IntArray>& progress);

    // The start-up stages' work.
    virtual bool initLanguage();
    virtual void loadFonts();
    virtual void loadOutfits();
    virtual void createTextScreens();
    virtual void loadSoundBankIndex();
    virtual void buildTextIndex();
    virtual void refreshCommandsIfChanged();
};

// The services in use (the defaults until replaced; null restores them). Not owned.
LoadServices& loadServices();
void setLoadServices(LoadServices* services);
// The text-screen module's createTextScreens, run by the default services' start-up stage.
void setTextScreenBuilder(void (*builder)());
