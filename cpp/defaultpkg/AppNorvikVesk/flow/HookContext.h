// What the screen hooks take from the application object: its language part (the language list,
// options and the more-games item's language) and its splash stages. Everything else the hooks
// reach as the game's statics and modules.
#pragma once

#include <cstdint>

class LanguageSelector;
class SplashStages;

struct HookContext {
    LanguageSelector& languages;
    SplashStages& splash;
};

// An action: runs, answers an int that the screen engine passes back and nobody reads.
using ActionBody = int32_t (*)(HookContext& context);
// A condition: a pure test of the game's state.
using ConditionBody = bool (*)(HookContext& context);
