/*
 * Keeps a clock's reading by noting the base at the start and adding up the time spent paused. The
 * reading is a stored value that moves only when resume, pause or update recomputes it, and a
 * child clock measures against its parent's stored reading. The random generator is separate class
 * state, set up by initStatics and dropped by releaseStatics.
 */
#include "cpp/defaultpkg/AppNorvikVesk/core/GameClock.h"

#include "runtime/util/TickSource.h"

namespace {

bool classReady = false;
Ref<Random> randomGenerator;

}  // namespace

GameClock::GameClock(GameClockRef parentClock) : parent(std::move(parentClock)) {}

GameClock::~GameClock() = default;

bool GameClock::instanceOf(TypeId id) {
    return id == TYPE_ID || id == TypeIds::Object;
}

void* GameClock::castTo(TypeId id) {
    if (id == TYPE_ID) return this;
    if (id == TypeIds::Object) return static_cast<Object*>(this);
    return nullptr;
}

int64_t GameClock::base() const {
    // This is the parent's stored time, not a fresh one, so the parent has to be updated before
    // the child in a frame.
    if (parent) return static_cast<int64_t>(parent->time);
    return static_cast<int64_t>(currentTickCount());
}

int32_t GameClock::readingAt(int64_t baseValue) const {
    // Unsigned subtraction gives the right distance across a wrap of the tick count: start
    // 0xFFFFFFF0 and base 0x10 read 32.
    const uint32_t reading =
        static_cast<uint32_t>(baseValue) - static_cast<uint32_t>(start) - static_cast<uint32_t>(pausedTotal);
    return static_cast<int32_t>(reading);
}

void GameClock::resume() {
    const int64_t now = base();
    if (state == NOT_STARTED) {
        start = now;
    } else if (state == PAUSED) {
        // Started at 1000, paused at 5000 and resumed at 8000, the clock adds 3000 here and reads
        // 8000 - 1000 - 3000 = 4000, just as when it was paused.
        pausedTotal = static_cast<int64_t>(static_cast<uint64_t>(pausedTotal) +
                                           (static_cast<uint64_t>(now) - static_cast<uint64_t>(pauseMoment)));
    }
    state = RUNNING;
    time = readingAt(base());
}

int64_t GameClock::pause() {
    // The reading has to be taken before the state changes, because update leaves a paused clock
    // alone.
    if (state == RUNNING) time = readingAt(base());
    const int64_t now = base();
    pauseMoment = now;
    state = PAUSED;
    return now;
}

void GameClock::update() {
    if (state == RUNNING) time = readingAt(base());
}

void GameClock::reset() {
    time = 0;
    start = 0;
    pausedTotal = 0;
    pauseMoment = 0;
    state = NOT_STARTED;
}

void GameClock::initStatics() {
    // A second call keeps the generator and its sequence; only releaseStatics lets it be seeded
    // anew.
    if (classReady) return;
    classReady = true;
    randomGenerator = makeRef<Random>(0);
    randomGenerator->setSeed(static_cast<int64_t>(currentTickCount()));
}

void GameClock::releaseStatics() {
    randomGenerator.clear();
    classReady = false;
}

bool GameClock::staticsReady() {
    return classReady;
}

Ref<Random>& GameClock::gameRandom() {
    return randomGenerator;
}
