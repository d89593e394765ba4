// Brings the game into the state that a resource-group mask asks for, one frame's worth at a time
// while a loading screen is shown: group tables of the game database, the load jobs of the mask
// (one before the assets, the others after), the needed images, sound slots and texts, and a
// progress count for the progress bar. A frame spends at most one frame period of loading work;
// a load lasts at least three frames and completes no earlier than 1000 ms after it started,
// posting STAGE_DONE_KEY (or LOAD_FAILED_KEY after a store error). No load work runs while a sound
// plays: at the start of a load the music is stopped and then, once, every sound.
//
// The loader always finishes. A pass over the pending jobs that completes none ends the pass, so
// a job that never completes (or a count that no longer matches the requested mask) cannot hold
// the load; and a sound that keeps playing after the stop-all (a looping tune started meanwhile)
// is stopped again once the wait has lasted SOUND_WAIT_LIMIT_MS, after which the load goes on.
#pragma once

#include <cstdint>

#include "runtime/lang/Array.h"

namespace StagedLoader {

inline constexpr int32_t IDLE = 0;
inline constexpr int32_t START = 1;
inline constexpr int32_t PLAN = 2;
inline constexpr int32_t LOAD = 3;

inline constexpr int32_t JOB_COUNT = 14;
inline constexpr int32_t LANGUAGE_JOB = 8;
inline constexpr uint32_t MINIMUM_LOAD_MS = 1000;
inline constexpr int32_t SOUND_GRACE_MS = 1000;
inline constexpr uint32_t SOUND_WAIT_LIMIT_MS = 1000;
inline constexpr int32_t FRAME_PERIOD_MS = 60;
// The total shown for a load that has nothing to count.
inline constexpr int32_t EMPTY_LOAD_TOTAL = 100;

struct Statics {
    int32_t loaderState = IDLE;
    uint32_t loadStamp = 0;
    int32_t pendingJobCount = 0;
    int32_t jobCursor = 0;
    bool beforeJobsDone = false;
    bool jobsDone = false;
    bool imagesDone = false;
    bool soundsDone = false;
    bool textsDone = false;
    // The wait for playing sounds inside a load: since when, and whether the stop was sent again.
    bool waitingForSound = false;
    uint32_t soundWaitStart = 0;
    bool soundStopRepeated = false;
    // The last completed load ended with a store error (it posted LOAD_FAILED_KEY).
    bool lastLoadFailed = false;
};

Statics& statics();
// Back to idle with no parts done (the game's static set-up and tests).
void resetStatics();

// The masks kept in the game's statics: the mask whose assets stay loaded, and the copy of the
// latest request.
Ref<ByteArray> activeGroupMask();
Ref<ByteArray> requestedGroupMask();
// The progress array {total, done} of the game's statics.
Ref<IntArray> loadProgress();

// One frame's worth of loading towards the mask; true on the frame on which the load completes.
bool requestGroups(const Ref<ByteArray>& mask);
// One step of the state machine.
bool step(const Ref<ByteArray>& mask);
// One unit of loading work; false when nothing is left.
bool loadStep();
// Counts the needed load jobs (and lets every job prepare).
void planLoadJobs();
// Runs at most one needed job of the pass; true when the pass is finished.
bool runLoadJobs(bool beforeAssets);

}  // namespace StagedLoader
