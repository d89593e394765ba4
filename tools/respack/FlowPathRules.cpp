// The rules over the paths of the flow, checked on the exploration of FlowExplorer (which follows
// the bindings and macro rows the way the game's engine takes them, with the back chain and the
// state the flow itself decides on).
#include <algorithm>
#include <set>
#include <string>

#include "FlowRuleContext.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "lib/FlowExplorer.h"
#include "lib/FlowScreenFacts.h"

namespace FlowPathRules {
namespace {

using flowgraph::Outcome;

constexpr int32_t kAdventureBonusAction = 48;
constexpr int32_t kAdventureHighScoreScreen = 38;
constexpr int32_t kLocationExperienceScreen = 39;

// Turns the first finding of the exploration into an error at the rule row that was taken last.
// The findings come from walking whole paths, so the row named may be sound in itself and wrong
// only for the way that led to it.
void checkFindings(const FlowRuleContext& c, const flowexplore::Exploration& exploration) {
    for (const flowexplore::Finding& finding : exploration.findings) {
        switch (finding.kind) {
            case flowexplore::Finding::Kind::BackToNothing:
                throw ContentError(c.stepRow(finding.lastStep),
                                   "'back' from " + c.screenName(finding.screen) +
                                       " can be taken where no screen has led to it");
            case flowexplore::Finding::Kind::GameWithoutPuzzle:
                throw ContentError(c.stepRow(finding.lastStep),
                                   "this rule can enter the game screen from " +
                                       c.screenName(finding.screen) +
                                       " without a puzzle started or restored on the way (a load with job 3 "
                                       "or 4, or an action that starts a puzzle)");
        }
    }
}

// Every catalogued screen is reached, except the ones declared unused, which are not.
void checkReached(const FlowRuleContext& c, const flowexplore::Exploration& exploration) {
    const std::vector<UnusedScreen>& unused = c.sources[flowtables::kScreenTable].unusedScreens;
    // A declaration that is no longer true is an error too, so the 'unused' list cannot go stale
    // when a new rule leads to the screen.
    for (const UnusedScreen& screen : unused) {
        if (exploration.reached[static_cast<size_t>(screen.screen)])
            throw ContentError(screen.where, c.screenName(static_cast<int32_t>(screen.screen)) +
                                                 " is declared unused, but the flow leads to it");
    }
    for (const auto& [name, number] : c.symbols.screens.names()) {
        // The init capture copies number, because C++17 does not let a lambda capture a structured
        // binding directly.
        const bool declaredUnused =
            std::any_of(unused.begin(), unused.end(),
                        [number = number](const UnusedScreen& u) { return u.screen == number; });
        if (!declaredUnused && !exploration.reached[static_cast<size_t>(number)])
            throw ContentError(
                c.screenRow(static_cast<int32_t>(number)),
                c.screenName(static_cast<int32_t>(number)) +
                    " is not reached from the first screen; declare it 'unused' with the reason "
                    "when the flow leaves it out");
    }
}

// The pseudo keys that reach a screen without the player: its timeout, its load's end, the keys
// its own actions post.
std::set<int32_t> postedKeys(const FlowRuleContext& c, int32_t screen) {
    const flowtables::ScreenRow& row = c.graph.screen(screen);
    std::set<int32_t> keys;
    // The leave action is not asked, since it belongs to a screen that is already being left.
    for (int32_t action : {row.enterAction, row.firstPaintAction, row.frameAction}) {
        for (int32_t key : flowfacts::keysPostedBy(action, screen))
            keys.insert(key);
    }
    // A timeout of 0 means that the screen has none.
    if (row.timeoutMs > 0) keys.insert(FlowCodes::TIMEOUT_KEY);
    if (row.content == FlowCodes::CONTENT_LOADING) {
        // A load can end in success or failure, so both keys count as arriving; checkPseudoKeys in
        // the flow rules demands a binding for each.
        keys.insert(FlowCodes::STAGE_DONE_KEY);
        keys.insert(FlowCodes::LOAD_FAILED_KEY);
        if (c.graph.runsJob(c.graph.loadMask(screen), flowfacts::kJobMoreGamesItem))
            keys.insert(FlowCodes::INIT_FAILED_KEY);
    }
    return keys;
}

// Tells whether the binding of this code can take the player off the screen. One outcome that does
// so is enough; a code without a binding never does.
bool leaves(const FlowRuleContext& c, int32_t screen, int32_t code, int depth = 0) {
    const int32_t row = c.graph.bindingRow(screen, code);
    if (row < 0) return false;
    for (const Outcome& outcome : c.graph.outcomesOfBinding(row)) {
        // An outcome whose first condition can never hold is never taken, so it does not count as
        // a way out. This is what rules out a command bound with 'never' merely to satisfy the
        // binding rules.
        if (flowfacts::neverHolds(outcome.steps.front().conditionByte)) continue;
        switch (outcome.kind) {
            case Outcome::Kind::Screen:
                // Returning to the same screen is no way out, but the other outcomes are still
                // looked at.
                if (outcome.screen != screen) return true;
                break;
            case Outcome::Kind::Quit:
            case Outcome::Kind::Back:
                return true;
            case Outcome::Kind::ListCommand:
                // List commands are followed one level deep. Without this stop, a list command
                // that is itself bound to run the list command would recurse without end.
                if (depth > 0) break;
                for (int32_t command : c.graph.listCommands(screen)) {
                    if (leaves(c, screen, command, depth + 1)) return true;
                }
                break;
            default:
                break;
        }
    }
    return false;
}

// A screen the flow reaches has a way out: a command it offers, a key the player presses, or a key
// something posts for it. A screen that offers no command leaves through a posted key.
void checkWaysOut(const FlowRuleContext& c, const flowexplore::Exploration& exploration) {
    // Starts at 1, so screen 0 is not asked for a way out.
    for (int32_t screen = 1; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        if (!exploration.reached[static_cast<size_t>(screen)]) continue;
        const std::vector<int32_t> offered = c.graph.offeredCommands(screen);
        // Posted keys count for every screen. One with a timeout and no commands has just the
        // timeout key here, and passes only if that binding leads elsewhere.
        std::set<int32_t> codes = postedKeys(c, screen);
        if (!offered.empty()) {
            codes.insert(offered.begin(), offered.end());
            for (int32_t code : c.graph.boundCodes(screen)) {
                // Adds the negative codes, which stand for game actions, and the any-key code.
                // They count only on a screen that also offers a command.
                if (code < 0 || code == FlowCodes::ANY_KEY) codes.insert(code);
            }
        }
        const bool out =
            std::any_of(codes.begin(), codes.end(), [&](int32_t code) { return leaves(c, screen, code); });
        if (!out)
            throw ContentError(c.screenRow(screen),
                               c.screenName(screen) +
                                   " is a dead end: no binding of a command it offers or of a key "
                                   "posted for it (its timeout, its load's end, its own "
                                   "actions' keys) leads away from it");
    }
}

// The adventure result: the treasure bonus (action 48) is added once, when the high scores after
// the result are left, and the location's experience notice (39), which acknowledging does not
// clear, is not shown again from itself.
void checkAdventureResult(const FlowRuleContext& c) {
    for (int32_t screen = 0; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        const flowtables::ScreenRow& row = c.graph.screen(screen);
        // All four of a screen's own actions are refused, even the leave action of screen 38, so
        // the bonus can hang only on a key binding or on a macro row reached from one.
        for (int32_t action : {row.enterAction, row.firstPaintAction, row.frameAction, row.leaveAction}) {
            if (action == kAdventureBonusAction)
                throw ContentError(c.screenRow(screen),
                                   "action 48 (the adventure's treasure bonus) runs once, "
                                   "on leaving the high scores after the adventure result");
        }
    }
    const std::vector<flowtables::KeyBinding>& bindings = c.graph.tables().bindings;
    // Goes through every binding, whether or not the flow reaches its screen, and follows macros
    // through the steps of each outcome.
    for (size_t r = 0; r < bindings.size(); ++r) {
        for (const Outcome& outcome : c.graph.outcomesOfBinding(static_cast<int32_t>(r))) {
            for (const flowgraph::Step& step : outcome.steps) {
                if (step.action != kAdventureBonusAction) continue;
                const bool fromResult = bindings[r].screen == kAdventureHighScoreScreen;
                // An outcome that stays on screen 38, or enters it again, would let the next key
                // press add the bonus a second time.
                const bool staysOn =
                    outcome.kind == Outcome::Kind::Stay ||
                    (outcome.kind == Outcome::Kind::Screen && outcome.screen == kAdventureHighScoreScreen);
                if (!fromResult || staysOn)
                    throw ContentError(
                        c.stepRow(step),
                        "action 48 (the adventure's treasure bonus) runs once, on leaving the high "
                        "scores after the adventure result (38)");
            }
            // Compares where the outcome ends, so a return to screen 39 by way of macro rows is
            // caught as well. The last step is reported because it is the one that chose the
            // target.
            if (bindings[r].screen == kLocationExperienceScreen && outcome.kind == Outcome::Kind::Screen &&
                outcome.screen == kLocationExperienceScreen)
                throw ContentError(
                    c.stepRow(outcome.steps.back()),
                    "the location's experience notice (39) leads back to itself; acknowledging it "
                    "does not clear the notice, so it would show for ever");
        }
    }
}

}  // namespace

void check(const FlowRuleContext& c) {
    // Needs only the tables, so it runs before the exploration.
    checkAdventureResult(c);
    // Explored once from the first screen; the three checks below read the same result.
    const flowexplore::Exploration exploration = flowexplore::explore(c.graph, FlowCodes::FIRST_SCREEN);
    checkFindings(c, exploration);
    checkReached(c, exploration);
    checkWaysOut(c, exploration);
}

}  // namespace FlowPathRules
