// Reads reference draws made with java.util.Random (the adventure's: tests/fixtures/java/adventure/
// AdventureDrawVectors.java says how; a level's: tests/fixtures/java/level/LevelDraws.java): the
// lines of one kind, each split into its numbers.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace adventure_test {

// The lines of one kind in a reference file below tests/fixtures/java, each split into its numbers.
inline std::vector<std::vector<int64_t>> javaVectorLines(const std::string& file, const std::string& kind) {
    std::ifstream in(std::string(VESK_SOURCE_DIR) + "/tests/fixtures/java/" + file);
    std::vector<std::vector<int64_t>> cases;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        words >> name;
        if (name != kind) continue;
        std::vector<int64_t> numbers;
        for (int64_t value = 0; words >> value;)
            numbers.push_back(value);
        cases.push_back(std::move(numbers));
    }
    return cases;
}

inline std::vector<std::vector<int64_t>> javaDrawVectors(const std::string& kind) {
    return javaVectorLines("adventure/adventure-draws.txt", kind);
}

}  // namespace adventure_test
