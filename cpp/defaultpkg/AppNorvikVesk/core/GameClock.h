// The game's pausable millisecond clock. Its reading is base - start - pausedTotal, where the base
// is the parent clock's reading when a parent is set and the tick count otherwise, so a child clock
// stands still while its parent is paused. The class also owns the game's one random generator.
#pragma once

#include <cstdint>

#include "runtime/lang/CountedRef.h"
#include "runtime/util/Random.h"

class GameClock : public virtual Object {
public:
    static constexpr TypeId TYPE_ID = 0x70000014;

    static constexpr int32_t NOT_STARTED = 0;
    static constexpr int32_t RUNNING = 1;
    static constexpr int32_t PAUSED = 2;

    explicit GameClock(GameClockRef parent);
    ~GameClock() override;

    bool instanceOf(TypeId id) override;
    void* castTo(TypeId id) override;

    // Starts a new clock or resumes a paused one; a running clock only recomputes its time.
    void resume();
    // Stops the clock at its present reading; answers the base it took.
    int64_t pause();
    // Brings the reading up to date while the clock runs; otherwise the reading stays.
    void update();
    // Back to the state after construction: every field 0, not started (the parent stays).
    void reset();

    // The base the clock measures against: the parent's reading, sign-extended, else the tick
    // count, zero-extended.
    int64_t base() const;

    int32_t time = 0;
    int64_t pausedTotal = 0;
    int64_t pauseMoment = 0;
    int64_t start = 0;
    int32_t state = NOT_STARTED;
    GameClockRef parent;

    // The class statics: the game's random generator, seeded with the tick count.
    static void initStatics();
    static void releaseStatics();
    static bool staticsReady();
    static Ref<Random>& gameRandom();

private:
    // base - start - pausedTotal, taken in 32 bits so that the reading wraps with the tick count.
    int32_t readingAt(int64_t baseValue) const;
};
