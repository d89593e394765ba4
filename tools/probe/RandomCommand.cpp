// vesk-probe random SEED COUNT [BOUND]: prints COUNT numbers of the runtime's Random seeded with
// SEED, one per line: nextInt(), or nextInt(BOUND) when a bound is given. The same seed gives the
// numbers of java.util.Random, so the output can be compared with Java's.
#include <charconv>
#include <cstdio>
#include <optional>

#include "ProbeCommand.h"
#include "runtime/lang/CountedRef.h"
#include "runtime/util/Random.h"

namespace {

template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int runRandom(ProbeArguments arguments) {
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: vesk-probe random SEED COUNT [BOUND]\n");
        return ProbeExit::kUsage;
    }
    auto seed = parseNumber<int64_t>(arguments[0]);
    auto count = parseNumber<int64_t>(arguments[1]);
    std::optional<int32_t> bound;
    if (arguments.size() == 3) {
        bound = parseNumber<int32_t>(arguments[2]);
        if (!bound) {
            std::fprintf(stderr, "vesk-probe random: BOUND must be a 32-bit integer\n");
            return ProbeExit::kUsage;
        }
    }
    if (!seed || !count || *count < 0) {
        std::fprintf(stderr, "vesk-probe random: SEED must be a 64-bit integer and COUNT not negative\n");
        return ProbeExit::kUsage;
    }
    auto random = makeRef<Random>(*seed);
    for (int64_t i = 0; i < *count; ++i) {
        int32_t value = bound ? random->nextIntBound(*bound) : random->nextInt();
        std::printf("%d\n", value);
    }
    return std::fflush(stdout) == 0 ? ProbeExit::kSuccess : ProbeExit::kFailure;
}

const ProbeCommand command{"random", "SEED COUNT [BOUND]  print numbers of the runtime's random generator",
                           runRandom};

}  // namespace
