#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"

#include <initializer_list>

namespace ScreenFlow {

namespace {

constexpr uint64_t bits(std::initializer_list<int32_t> commands) {
    uint64_t mask = 0;
    for (int32_t command : commands)
        mask |= uint64_t{1} << command;
    return mask;
}

constexpr ScreenCommandSet kCommandSets[] = {
    {1, bits({6, 9, 26, 27, 28, 29, 30, 31, 33, 35, 36})},  // main menu
    {7, bits({12})},                                        // game
    {14, bits({6, 7, 17, 24, 25, 37, 38})},                 // options menu
    {15, bits({3, 4})},                                     // reset game confirmation
    {16, bits({3, 4})},                                     // start tutorial query
    {18, bits({0})},                                        // tutorial message
    {19, bits({0})},                                        // tutorial completed
    {21, bits({0})},                                        // initialisation failed
    {24, bits({6, 15})},                                    // location selection
    {25, bits({0})},                                        // location locked
    {28, bits({12})},                                       // adventure room
    {29, bits({12})},                                       // adventure event
    {30, bits({12})},                                       // enter adventure puzzle
    {31, bits({21})},                                       // adventure level ended
    {33, bits({0})},                                        // adventure progress not saved
    {35, bits({10})},                                       // key gem scoring
    {36, bits({10})},                                       // treasure chamber
    {37, bits({0, 10})},                                    // adventure result
    {38, bits({0})},                                        // high scores after the adventure result
    {39, bits({0})},                                        // experience unlocked on the adventure result
    {40, bits({0})},                                        // new ruin unlocked
    {41, bits({0})},                                        // adventure mode completed
    {42, bits({6, 7})},                                     // language menu
    {44, bits({43, 44})},                                   // start-up language choice
    {46, bits({6, 16, 17, 22, 24, 25, 31, 35, 39, 40})},    // pause menu
    {47, bits({7})},                                        // level goal
    {48, bits({3, 4})},                                     // quit confirmation
    {50, bits({3, 4})},                                     // in-game exit confirmation
    {52, bits({6, 7})},                                     // game mode menu
    {53, bits({3, 4})},                                     // continue game query
    {54, bits({3, 4})},                                     // are-you-sure query
    {55, bits({10})},                                       // level result
    {56, bits({15, 21})},                                   // level completed
    {57, bits({0})},                                        // level failed
    {58, bits({0})},                                        // high scores after a game
    {61, bits({51})},                                       // splash sequence
    {63, bits({3, 4})},                                     // exit confirmation
    {67, bits({0})},                                        // load game failed
    {70, bits({0})},                                        // unload and save failed
    {72, bits({0})},                                        // save options failed
    {74, bits({0})},                                        // load next level and save failed
    {76, bits({0})},                                        // quit to menu save failed
    {78, bits({0})},                                        // reset game failed
    {80, bits({6, 7})},                                     // high score menu
    {81, bits({7})},                                        // high score view
    {82, bits({46, 47})},                                   // start-up sound question
    {84, bits({7, 18})},                                    // experiences menu
    {85, bits({7})},                                        // experiences view
    {86, bits({0})},                                        // level result before unlocked experiences
    {87, bits({0})},                                        // experience unlocked
    {88, bits({7, 18})},                                    // help menu
    {90, bits({7})},                                        // help view
    {91, bits({0})},                                        // saving not possible
    {92, bits({3, 4})},                                     // open browser confirmation
    {93, bits({0})},                                        // browser message
    {94, bits({3, 4})},                                     // exit to open browser confirmation
    {95, bits({3, 4})},                                     // view tutorials query
    {96, bits({0})},                                        // adventure tutorial message
    {97, bits({7})},                                        // about view
};

}  // namespace

std::span<const ScreenCommandSet> screenCommandSets() {
    return kCommandSets;
}

}  // namespace ScreenFlow
