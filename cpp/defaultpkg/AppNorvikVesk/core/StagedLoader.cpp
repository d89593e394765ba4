/*
 * Loads the resources of the requested groups in slices, so that the caller gets control back
 * between them. requestGroups is called again until it returns true, and each call advances step
 * through START (tables and job count), PLAN (count of images, sounds and texts) and LOAD. During
 * LOAD, loadStep handles one piece at a time: early jobs, images, sounds, texts, then the
 * remaining jobs. All stages share the state in statics() and the progress pair in the main
 * statics. The load ends once progress reaches its total and the minimum time has passed.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/StagedLoader.h"

#include <algorithm>

#include "cpp/defaultpkg/AppNorvikVesk/core/GameStatics.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/GameStores.h"
#include "cpp/defaultpkg/AppNorvikVesk/core/LoadServices.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/MmapiAudioPlayer/SoundCommand.h"

namespace StagedLoader {

namespace {

Ref<ByteArray> copyOf(const Ref<ByteArray>& mask) {
    if (!mask) return nullptr;
    auto copy = makeRef<ByteArray>(mask->length());
    for (int32_t i = 0; i < mask->length(); ++i)
        (*copy)[i] = (*mask)[i];
    return copy;
}

// Progress entries: [0] total, [1] done.
// The array is created by the static set-up; one is made here when it is missing, so that the
// loader never writes through a null or short array.
int32_t& progressEntry(int32_t index) {
    MainStatics& s = mainStatics();
    if (!s.loadProgress || s.loadProgress->length() < 2) s.loadProgress = makeRef<IntArray>(2);
    return (*s.loadProgress)[index];
}

int32_t& progressTotal() {
    return progressEntry(0);
}
int32_t& progressDone() {
    return progressEntry(1);
}

void addToDone(int64_t amount) {
    // Summed in 64 bits and capped, so the counter cannot wrap to a negative value.
    const int64_t sum = static_cast<int64_t>(progressDone()) + amount;
    progressDone() = static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX));
}

// Whether the step must wait for a playing sound. The wait is bounded: after SOUND_WAIT_LIMIT_MS
// the stop-all is sent again, and from the next frame on the load goes on regardless.
bool mustWaitForSound(uint32_t now) {
    Statics& st = statics();
    LoadServices& services = loadServices();
    if (!services.isAnyPlaying()) {
        st.waitingForSound = false;
        return false;
    }
    if (!st.waitingForSound) {
        st.waitingForSound = true;
        st.soundWaitStart = now;
        st.soundStopRepeated = false;
        return true;
    }
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (now - st.soundWaitStart < SOUND_WAIT_LIMIT_MS) return true;
    if (!st.soundStopRepeated) {
        services.queueSound(SoundCommand::STOP_ALL, SoundCommand::ANY_SOUND, 0, 0);
        st.soundStopRepeated = true;
        return true;
    }
    // waitingForSound stays set here, so a sound that keeps playing does not start a second wait
    // on the next call.
    return false;
}

}  // namespace

Statics& statics() {
    static Statics values;
    return values;
}

void resetStatics() {
    statics() = Statics{};
}

Ref<ByteArray> activeGroupMask() {
    return refCast<ByteArray>(mainStatics().activeGroupMask);
}

Ref<ByteArray> requestedGroupMask() {
    return refCast<ByteArray>(mainStatics().requestedGroupMask);
}

Ref<IntArray> loadProgress() {
    // Called for its side effect: it creates the array if it is missing or too short.
    progressEntry(0);
    return mainStatics().loadProgress;
}

bool requestGroups(const Ref<ByteArray>& mask) {
    Statics& st = statics();
    MainStatics& s = mainStatics();
    LoadServices& services = loadServices();
    // Only the first call of a load gets in here; later calls find another state and carry on
    // without queueing the music stop again.
    if (st.loaderState == IDLE) {
        services.queueSound(SoundCommand::STOP_MUSIC, SoundCommand::ANY_SOUND, 0, 1000);
        progressTotal() = 1;
        progressDone() = 0;
        st.loaderState = START;
    }
    if (services.isAnyPlaying() && services.screenElapsedMs() < SOUND_GRACE_MS) return false;
    if (s.stopAllPending) {
        services.queueSound(SoundCommand::STOP_ALL, SoundCommand::ANY_SOUND, 0, 0);
        s.stopAllPending = false;
    }
    // Must be set before step, because planning and running the jobs read this copy and not the
    // parameter.
    s.requestedGroupMask = copyOf(mask);
    if (!step(mask)) return false;
    GameStores::Statics& stores = GameStores::statics();
    // The error flag decides both the stored result and the posted key, so it is cleared only
    // after both.
    st.lastLoadFailed = stores.storeErrorFlag;
    services.postCommand(stores.storeErrorFlag ? ScreenFlow::LOAD_FAILED_KEY : ScreenFlow::STAGE_DONE_KEY);
    stores.storeErrorFlag = false;
    st.loaderState = IDLE;
    st.waitingForSound = false;
    // Arms the next load to send one stop-all of its own.
    s.stopAllPending = true;
    return true;
}

bool step(const Ref<ByteArray>& mask) {
    Statics& st = statics();
    LoadServices& services = loadServices();
    const uint32_t now = services.tickCount();
    if (mustWaitForSound(now)) return false;
    switch (st.loaderState) {
        case START:
            st.loadStamp = now;
            services.loadGroupTables(mask);
            planLoadJobs();
            st.beforeJobsDone = st.jobsDone = st.pendingJobCount == 0;
            // With no jobs the total keeps the 1 set by requestGroups; PLAN leaves that
            // placeholder out because jobsDone is set.
            if (st.pendingJobCount != 0) progressTotal() = st.pendingJobCount;
            st.loaderState = PLAN;
            return false;
        case PLAN: {
            mainStatics().activeGroupMask = mask;
            int32_t total = st.jobsDone ? 0 : progressTotal();
            const int32_t images = services.markNeededImages(mask);
            st.imagesDone = images == 0;
            const int32_t sounds = services.releaseUnusedSounds(mask);
            st.soundsDone = sounds == 0;
            const int32_t texts = services.dropUnneededTexts(mask);
            st.textsDone = texts == 0;
            total += texts + sounds + images;
            // For example, 4 jobs, 5 texts, 2 sounds and 10 images give 21. An empty load gets a
            // fixed total, which the timed steps in LOAD then fill.
            progressTotal() = total == 0 ? EMPTY_LOAD_TOTAL : total;
            st.loaderState = LOAD;
            return false;
        }
        case LOAD:
            break;
        default:
            return false;
    }
    if (st.textsDone && st.imagesDone && st.soundsDone && st.jobsDone) {
        const uint32_t elapsed = now - st.loadStamp;
        if (progressDone() < progressTotal()) {
            // Fills whatever the finished work left uncounted. The amount grows with the time
            // since START: 20 at 200 ms, 25 at 250 ms.
            addToDone(elapsed / 10);
            return false;
        }
        return elapsed >= MINIMUM_LOAD_MS;
    }
    // The test comes last, so each call does at least one piece of work even when a single piece
    // outlasts the frame.
    do {
        if (!loadStep()) break;
    } while (services.tickCount() - now < static_cast<uint32_t>(FRAME_PERIOD_MS));
    return false;
}

bool loadStep() {
    Statics& st = statics();
    LoadServices& services = loadServices();
    const Ref<ByteArray> mask = activeGroupMask();
    if (!st.beforeJobsDone) {
        st.beforeJobsDone = runLoadJobs(true);
        // If the early pass completed every job, the pass after the assets is skipped.
        if (st.pendingJobCount == 0) st.jobsDone = true;
        return true;
    }
    if (!st.imagesDone) {
        st.imagesDone = services.loadNextImage(loadProgress());
        return true;
    }
    if (!st.soundsDone) {
        services.openSoundBank();
        st.soundsDone = services.loadNextSound(mask, loadProgress());
        return true;
    }
    if (!st.textsDone) {
        services.openTextPack(mask);
        st.textsDone = services.loadNextTexts(mask, loadProgress());
        return true;
    }
    if (st.jobsDone) return false;
    st.jobsDone = runLoadJobs(false);
    return true;
}

void planLoadJobs() {
    Statics& st = statics();
    LoadServices& services = loadServices();
    const Ref<ByteArray> mask = requestedGroupMask();
    for (int32_t job = 0; job < JOB_COUNT; ++job) {
        services.prepareLoadJob(job);
        // Adds to the existing count, which relies on the previous load having brought it down to
        // 0.
        if (services.isJobNeeded(job, mask)) st.pendingJobCount += 1;
    }
}

// Completes at most one job per call and remembers where to go on. With jobs 2 and 5 needed, the
// first call completes 2 and leaves the cursor at 3; the second completes 5, brings the count to 0
// and returns true.
bool runLoadJobs(bool beforeAssets) {
    Statics& st = statics();
    LoadServices& services = loadServices();
    const Ref<ByteArray> mask = requestedGroupMask();
    bool completedOne = false;
    for (int32_t job = st.jobCursor; job < JOB_COUNT; ++job) {
        st.jobCursor = job;
        if (!services.isJobNeeded(job, mask)) continue;
        const bool completed = beforeAssets ? services.stepLoadJob(job) : services.runLoadJob(job);
        if (completed) {
            st.jobCursor = job + 1;
            st.pendingJobCount -= 1;
            addToDone(1);
            completedOne = true;
            break;
        }
    }
    // A scan that completes no job ends the pass: nothing later in the scan can complete, and
    // after the assets a job that never completes must not hold the load for ever.
    bool finished = st.pendingJobCount <= 0 || !completedOne;
    // The early pass keeps its leftover count, since those jobs get another try after the assets.
    // Jobs given up here never count as done; the timed steps close that gap in the progress.
    if (finished && !beforeAssets) st.pendingJobCount = 0;
    // Back to the first job, so that the later pass also reaches jobs the early one passed over.
    if (finished) st.jobCursor = 0;
    return finished;
}

}  // namespace StagedLoader
