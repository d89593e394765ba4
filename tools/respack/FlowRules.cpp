/*
 * Checks the screen flow tables against what the game's screens, commands and posted keys need.
 * FlowRuleContext converts the raw cells into a flow graph and maps its rows back to source lines
 * for the errors. check builds one context, tests slots and binding keys, goes through the screens
 * one by one, then tests rules that span tables. The rules over whole paths come last, through
 * FlowPathRules. The first broken rule throws a ContentError and ends the run.
 */
#include "FlowRules.h"

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "FlowRuleContext.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowCodes.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommandMasks.h"
#include "lib/FlowScreenFacts.h"

using flowfacts::Family;

// Keeps references to the tables and symbols, so both must outlive the context. The graph is built
// here once from the cells; changes made to the tables later would not show in it.
FlowRuleContext::FlowRuleContext(const std::vector<TableSource>& tables, const Symbols& names)
    : sources(tables),
      symbols(names),
      graph(
          [&tables] {
              std::array<flowtables::TableCells, flowtables::kTableCount> cells;
              // Stops at the shorter of the two lists, so tables beyond those the flow uses are
              // ignored.
              for (size_t t = 0; t < tables.size() && t < cells.size(); ++t) {
                  for (const std::vector<int64_t>& row : tables[t].rows) {
                      std::vector<int32_t> cellRow;
                      for (size_t c = 0; c < row.size(); ++c) {
                          // The game reads a cell big-endian and sign-extended from its width.
                          const int bits = 8 * tables[t].columns[c].width;
                          // Keeps only the bits that fit the column's width. The case for 64 bits
                          // is separate because shifting a 64-bit value by 64 is undefined.
                          const uint64_t raw = static_cast<uint64_t>(row[c]) &
                                               (bits >= 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1);
                          // Flipping the sign bit and subtracting it again extends the sign
                          // without a branch. For a 1-byte column, 255 becomes 0x7F - 0x80 = -1,
                          // while 5 becomes 0x85 - 0x80 = 5.
                          const uint64_t sign = uint64_t{1} << (bits - 1);
                          cellRow.push_back(static_cast<int32_t>(static_cast<int64_t>(raw ^ sign) -
                                                                 static_cast<int64_t>(sign)));
                      }
                      cells[t].push_back(std::move(cellRow));
                  }
              }
              // The lambda is called on the spot, so the finished tables are passed to the graph's
              // constructor together with the command masks.
              return flowtables::fromTables(cells);
          }(),
          ScreenFlow::screenCommandSets()) {}

namespace {

// A row number without a recorded source falls back to the table's own location, so building an
// error message never reads outside the vector.
SourceLocation rowOf(const TableSource& table, int32_t row) {
    if (row < 0 || static_cast<size_t>(row) >= table.rowSources.size()) return table.where;
    return table.rowSources[static_cast<size_t>(row)];
}

}  // namespace

SourceLocation FlowRuleContext::screenRow(int32_t screen) const {
    return rowOf(sources[flowtables::kScreenTable], screen);
}
SourceLocation FlowRuleContext::commandRow(int32_t command) const {
    return rowOf(sources[flowtables::kCommandTable], command);
}
SourceLocation FlowRuleContext::bindingRow(int32_t row) const {
    return rowOf(sources[flowtables::kKeyBindingTable], row);
}
SourceLocation FlowRuleContext::macroRow(int32_t row) const {
    return rowOf(sources[flowtables::kMacroRuleTable], row);
}
SourceLocation FlowRuleContext::jobRow(int32_t job) const {
    return rowOf(sources[flowtables::kLoadJobTable], job);
}
SourceLocation FlowRuleContext::stepRow(const flowgraph::Step& step) const {
    // A step's row number counts within the binding table or the macro rule table; the step's
    // table field decides which.
    return step.table == flowgraph::Step::Table::Binding ? bindingRow(step.row) : macroRow(step.row);
}

std::string FlowRuleContext::screenName(int32_t screen) const {
    // Searches the catalogue by number. This is linear, which matters little because the names are
    // used for messages.
    for (const auto& [name, number] : symbols.screens.names()) {
        if (number == screen) return name + " (" + std::to_string(screen) + ")";
    }
    return std::to_string(screen);
}

namespace FlowRules {
namespace {

constexpr int32_t kLastSlot = 5;
constexpr int32_t kLastCommand = 55;
constexpr int32_t kTextScreenCount = 6;
constexpr int32_t kNextPageCommand = 11;
// Static text numbers count from here: a row's static text 1 is text 200. The value 0 means no
// static text, so text 199 itself is never meant.
constexpr int32_t kFirstStaticText = 199;
constexpr int32_t kLoadMoreGamesAction = 53;
constexpr int32_t kPlayUpdateAction = 68;

// Pseudo keys and game actions (negated) that the flow looks up in the key bindings.
const std::set<int32_t> kPseudoKeys = {FlowCodes::TIMEOUT_KEY,      FlowCodes::ANY_KEY,
                                       FlowCodes::HINT_KEY,         FlowCodes::INIT_FAILED_KEY,
                                       FlowCodes::LOADING_DONE_KEY, FlowCodes::STAGE_DONE_KEY,
                                       FlowCodes::LOAD_FAILED_KEY,  FlowCodes::PAGE_CHANGED_KEY};
const std::set<int32_t> kGameActions = {-1, -2, -5, -6, -8};

// Codes 54 and 55 are the timeout and any-key pseudo keys; no screen offers them as commands.
bool isCommand(int32_t code) {
    // The range alone is not enough, because some pseudo keys lie inside 0 to 55.
    return code >= 0 && code <= kLastCommand && kPseudoKeys.count(code) == 0;
}

// Accepts the three kinds of code a binding may have. Any other code would make a binding that
// nothing ever looks up.
bool isKeyCode(int32_t code) {
    return isCommand(code) || kPseudoKeys.count(code) || kGameActions.count(code);
}

// A fixed array rather than a vector: GCC 12 at -O3 reports a false use after free (-Wuse-after-free)
// when a vector made here is inlined into its callers.
std::array<int32_t, 4> ownActions(const flowtables::ScreenRow& row) {
    return {row.enterAction, row.firstPaintAction, row.frameAction, row.leaveAction};
}

// True if the action is in any of the row's four action cells, the leave action included.
bool runsAction(const flowtables::ScreenRow& row, int32_t action) {
    const std::array<int32_t, 4> actions = ownActions(row);
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void checkCommandSlots(const FlowRuleContext& c) {
    const std::vector<int32_t>& slots = c.graph.tables().commandSlots;
    for (size_t command = 0; command < slots.size(); ++command) {
        const int32_t slot = slots[command];
        // The slots of all commands are tested before the special rule for command 11 below, which
        // can then assume a slot from 0 to 5.
        if (slot < 0 || slot > kLastSlot)
            throw ContentError(c.commandRow(static_cast<int32_t>(command)),
                               "command " + std::to_string(command) + " takes slot " + std::to_string(slot) +
                                   "; soft-key slots are 0 to 5");
    }
    const int32_t nextPage = c.graph.slotOf(kNextPageCommand);
    if (nextPage != 0 && nextPage != kLastSlot)
        throw ContentError(c.commandRow(kNextPageCommand),
                           "command 11 (a text's next page) takes the left soft key: slot 0 or 5");
}

void checkBindingKeys(const FlowRuleContext& c) {
    const std::vector<flowtables::KeyBinding>& bindings = c.graph.tables().bindings;
    for (size_t r = 0; r < bindings.size(); ++r) {
        const int32_t row = static_cast<int32_t>(r);
        const flowtables::KeyBinding& binding = bindings[r];
        // Screen 0 may have a row in the screen table, but no key binding may belong to it.
        if (binding.screen == 0) throw ContentError(c.bindingRow(row), "a key binding belongs to a screen");
        if (!isKeyCode(binding.code))
            throw ContentError(c.bindingRow(row),
                               "key code " + std::to_string(binding.code) +
                                   " is no command (0 to 55), pseudo key or game action the flow reports");
        // Only commands are held against the mask. Pseudo keys and game actions are not offered by
        // a screen, so no mask lists them.
        if (isCommand(binding.code) && !c.graph.maskHas(binding.screen, binding.code))
            throw ContentError(c.bindingRow(row),
                               "command " + std::to_string(binding.code) + " is not among the commands " +
                                   c.screenName(binding.screen) + " may offer (the game's command masks)");
    }
}

// Every command a screen may offer is bound: a command without a binding is offered and does
// nothing. (The game's masks let a screen offer at most 11 commands, and no model list the sound
// options 23 to 25, so a binding outside the mask is the one way to break those limits.)
void checkOfferedCommands(const FlowRuleContext& c, int32_t screen) {
    for (int32_t command = 0; command <= kLastCommand; ++command) {
        // The counterpart of the mask test in checkBindingKeys: that one refuses bound commands
        // outside the mask, this one refuses masked commands without a binding. Together they make
        // the two sets equal, so a change to a screen's mask needs a matching change in its
        // bindings.
        if (c.graph.maskHas(screen, command) && c.graph.bindingRow(screen, command) < 0)
            throw ContentError(
                c.screenRow(screen),
                c.screenName(screen) + " may offer command " + std::to_string(command) +
                    " but has no binding for it (bind it, with condition 'never' when it is not "
                    "offered)");
    }
}

// Asks only that a binding exists; its condition and target are not looked at. The name and the
// reason serve the message.
void requireBinding(const FlowRuleContext& c, int32_t screen, int32_t code, const std::string& name,
                    const std::string& why) {
    if (c.graph.bindingRow(screen, code) < 0)
        throw ContentError(c.screenRow(screen),
                           c.screenName(screen) + " has no binding for key:" + name + " (" + why + ")");
}

// Pseudo keys are bound on the screens they arrive at.
void checkPseudoKeys(const FlowRuleContext& c, int32_t screen) {
    const flowtables::ScreenRow& row = c.graph.screen(screen);
    const uint32_t load = c.graph.loadMask(screen);
    // A loading screen needs both bindings, since its load may end either way and the flow would
    // otherwise wait on that screen.
    if (row.content == FlowCodes::CONTENT_LOADING) {
        requireBinding(c, screen, FlowCodes::STAGE_DONE_KEY, "STAGE_DONE", "its load ends with it");
        requireBinding(c, screen, FlowCodes::LOAD_FAILED_KEY, "LOAD_FAILED",
                       "a load that cannot save ends with it");
    }
    // The more-games item can be set up by one of the screen's own actions or by a job of its
    // load; either one calls for the binding.
    if (runsAction(row, kLoadMoreGamesAction) || c.graph.runsJob(load, flowfacts::kJobMoreGamesItem))
        requireBinding(c, screen, FlowCodes::INIT_FAILED_KEY, "INIT_FAILED",
                       "the more-games item is set up here and reports a missing configuration with it");
    // Recognises a play screen by its frame action and not by its number, so a new screen with
    // this action falls under the rule as well.
    if (row.frameAction == kPlayUpdateAction) {
        requireBinding(c, screen, FlowCodes::HINT_KEY, "HINT", "the play update asks for hints with it");
        requireBinding(c, screen, FlowCodes::STAGE_DONE_KEY, "STAGE_DONE",
                       "the play update ends the level with it");
    }
}

// Looks at the frame action alone; keys posted by the enter or first-paint action are not
// considered here.
bool postsTimeout(const FlowRuleContext& c, int32_t screen) {
    const std::vector<int32_t> keys = flowfacts::keysPostedBy(c.graph.screen(screen).frameAction, screen);
    return std::find(keys.begin(), keys.end(), FlowCodes::TIMEOUT_KEY) != keys.end();
}

// A timeout that fires, or one that the frame action posts, is taken whatever the state; the
// binding's condition also decides whether the timeout is armed.
void checkTimeout(const FlowRuleContext& c, int32_t screen) {
    // A screen with neither a timeout of its own nor a frame action that posts the key needs no
    // binding.
    if (c.graph.screen(screen).timeoutMs == 0 && !postsTimeout(c, screen)) return;
    const int32_t row = c.graph.bindingRow(screen, FlowCodes::TIMEOUT_KEY);
    if (row < 0)
        throw ContentError(c.screenRow(screen),
                           c.screenName(screen) +
                               " times out (or its frame action posts the timeout key) but "
                               "has no binding for key:TIMEOUT");
    // Only the binding's own condition is tested. Macro rows behind it may still be conditional,
    // because they merely choose where the timeout leads.
    if (!flowfacts::alwaysHolds(
            flowgraph::conditionOf(c.graph.tables().bindings[static_cast<size_t>(row)].rule)))
        throw ContentError(c.bindingRow(row), "the timeout binding of " + c.screenName(screen) +
                                                  " must hold always: its condition also decides whether the "
                                                  "timeout is armed, and a false one keeps an old deadline");
}

// A tap on a list's selected row posts the command of slot 0, else slot 5.
void checkListConfirm(const FlowRuleContext& c, int32_t screen) {
    // One offered command in slot 0 or 5 is enough, so the loop returns at the first it finds. A
    // list that offers no commands falls through to the error.
    if (!flowfacts::isListScreen(screen)) return;
    for (int32_t command : c.graph.offeredCommands(screen)) {
        const int32_t slot = c.graph.slotOf(command);
        if (slot == 0 || slot == kLastSlot) return;
    }
    throw ContentError(c.screenRow(screen), "list screen " + c.screenName(screen) +
                                                " offers no confirming command in slot 0 or 5 (a tap on the "
                                                "selected row posts that slot's command)");
}

bool showsText(Family family) {
    return family == Family::Message || family == Family::TextView || family == Family::PagedView ||
           family == Family::LevelResult;
}

// Checks that what a screen's row shows fits the template the screen is drawn with. The meaning of
// row.index depends on the content kind: a group number for a load, a text screen number for text.
// The tests therefore run kind by kind, and those below the early return apply to text alone.
void checkContent(const FlowRuleContext& c, int32_t screen) {
    const flowtables::ScreenRow& row = c.graph.screen(screen);
    const Family family = flowfacts::familyOf(screen);
    const SourceLocation where = c.screenRow(screen);
    const std::string name = c.screenName(screen);
    if (row.content == FlowCodes::CONTENT_LOADING) {
        if (family != Family::Busy)
            throw ContentError(where, name + " is no busy screen; it cannot show a load");
        // Without a mask the load would share no bit with any job group and so run nothing.
        if (c.graph.loadMask(screen) == 0)
            throw ContentError(where, "the loading screen loads group " + std::to_string(row.index) +
                                          ", which has no mask in the group mask table");
    }
    if (row.content == FlowCodes::CONTENT_TEXT && row.index >= kTextScreenCount)
        throw ContentError(where, "text screen " + std::to_string(row.index) + " does not exist (0 to 5)");
    const bool list = row.content == FlowCodes::CONTENT_LIST;
    // Works both ways: list content on another template is refused, and so is a list screen
    // without list content. Screens of no family are exempt.
    if (list != flowfacts::isListScreen(screen) && family != Family::None)
        throw ContentError(where, list ? name + " is no list screen; list content needs a list template"
                                       : "list screen " + name + " needs list content ('content=list')");
    if (row.content != FlowCodes::CONTENT_TEXT) return;
    if (!showsText(family)) throw ContentError(where, name + "'s template shows no text screen");
    const bool view = family == Family::TextView || family == Family::PagedView;
    // Narrower than the message rule further down, which would also accept text screen 3; testing
    // it first gives the more exact message.
    if (flowfacts::isWebAddressDialog(screen) && row.index != 4)
        throw ContentError(where, name + " shows the web-address dialog, whose body is text screen 4");
    // A paged view's text stands below its page header, in text screen 1.
    if (family == Family::PagedView && row.index != 1)
        throw ContentError(where, name + " is a paged view: text screen 1, below the page header");
    if (family == Family::TextView && row.index != 0 && row.index != 5)
        throw ContentError(where, name + " is a text view: text screen 0 or 5");
    // A failed level's reason stands at the top of the tally's panel, clear of the tally's rows
    // across the panel's middle: the short text box of text screen 2.
    if (family == Family::LevelResult && row.index != 2)
        throw ContentError(where, name + " shows the failed level's reason above the tally: text screen 2");
    if (!view && family != Family::LevelResult && row.index != 3 && row.index != 4)
        throw ContentError(where, name + " shows a message: text screen 3 or 4");
    // Exactly one source must provide the text. Composed text needs static text 0; any other
    // screen needs a number from 1 up whose text exists: static text 3 stands for text 202, which
    // must be in the catalogue.
    if (flowfacts::hasComposedText(screen)) {
        if (row.staticText != 0)
            throw ContentError(where, name + "'s text is composed by the game: static text 0");
    } else if (row.staticText == 0 || !c.symbols.texts.hasNumber(kFirstStaticText + row.staticText)) {
        throw ContentError(where, name + " needs a static text: text " +
                                      std::to_string(kFirstStaticText + row.staticText) +
                                      " is not in the text catalogue");
    }
}

// The actions that work on one screen's own list, and the screens they belong to.
struct ListAction {
    // The action's number, as it stands in screen rows and rule rows.
    int32_t action;
    // The screens on which the action may run; on any other screen it is refused.
    std::vector<int32_t> screens;
    const char* what;
};
// An action that is not listed here may run on any screen. An action that depends on one screen's
// list needs an entry, or its misuse goes unnoticed.
const ListAction kListActions[] = {{20, {24}, "the location list"},
                                   {21, {24}, "the location list"},
                                   {52, {42}, "the language menu"},
                                   {107, {14, 46}, "the option lists"},
                                   {109, {14, 46}, "the option lists"}};

void checkListActionAt(const FlowRuleContext& c, int32_t action, int32_t screen,
                       const SourceLocation& where) {
    // Finds the action's entry by number. For example, action 107 passes on screens 14 and 46 and
    // is refused on 24; an action without an entry falls through.
    for (const ListAction& rule : kListActions) {
        if (rule.action == action &&
            std::find(rule.screens.begin(), rule.screens.end(), screen) == rule.screens.end())
            throw ContentError(where, "action " + std::to_string(action) + " works on " + rule.what +
                                          " and runs only there, not on " + c.screenName(screen));
    }
}

void checkListActions(const FlowRuleContext& c) {
    for (int32_t screen = 0; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        // Reports the screen's row, since its own actions stand there.
        for (int32_t action : ownActions(c.graph.screen(screen)))
            checkListActionAt(c, action, screen, c.screenRow(screen));
    }
    const std::vector<flowtables::KeyBinding>& bindings = c.graph.tables().bindings;
    for (size_t r = 0; r < bindings.size(); ++r) {
        // Macro steps are judged by the screen whose binding led to them, so one macro can be
        // right from one screen and refused from another. A macro row that no binding reaches is
        // not tested here.
        for (const flowgraph::Outcome& outcome : c.graph.outcomesOfBinding(static_cast<int32_t>(r))) {
            for (const flowgraph::Step& step : outcome.steps)
                checkListActionAt(c, step.action, bindings[r].screen, c.stepRow(step));
        }
    }
}

// A macro row reads its target unsigned: a screen, a macro or nothing.
void checkMacroTargets(const FlowRuleContext& c) {
    const std::vector<uint32_t>& rules = c.graph.tables().macroRules;
    for (size_t r = 0; r < rules.size(); ++r) {
        // The helper reads the target as signed, so a negative result marks one of the special
        // targets that work only in bindings. Read unsigned, as a macro row is, the same bits
        // would name no such target.
        if (flowgraph::bindingTargetOf(rules[r]) < 0)
            throw ContentError(c.macroRow(static_cast<int32_t>(r)),
                               "a macro row goes to a screen or another macro; quit, back, stay and "
                               "runListCommand work only in key bindings");
    }
}

// The first screen is entered from no screen, so none of its bindings can go back (macro rows
// cannot go back at all).
void checkBackFromFirstScreen(const FlowRuleContext& c) {
    const std::vector<flowtables::KeyBinding>& bindings = c.graph.tables().bindings;
    for (size_t r = 0; r < bindings.size(); ++r) {
        // Refused whatever the binding's condition. Going back from other screens depends on the
        // path taken and is left to the exploration in FlowPathRules.
        if (bindings[r].screen == FlowCodes::FIRST_SCREEN &&
            flowgraph::bindingTargetOf(bindings[r].rule) == FlowCodes::TARGET_BACK)
            throw ContentError(c.bindingRow(static_cast<int32_t>(r)),
                               "the game starts on this screen, which has no screen to go back to");
    }
}

}  // namespace

void check(const std::vector<TableSource>& tables, const Symbols& symbols) {
    // Lives only for this call, which keeps its references to tables and symbols valid.
    const FlowRuleContext c(tables, symbols);
    checkCommandSlots(c);
    checkBindingKeys(c);
    // All checks of one screen run before the next screen's, so the error reported belongs to the
    // lowest-numbered screen that breaks one of these rules.
    for (int32_t screen = 0; screen < FlowCodes::SCREEN_LIMIT; ++screen) {
        checkContent(c, screen);
        checkOfferedCommands(c, screen);
        checkPseudoKeys(c, screen);
        checkTimeout(c, screen);
        checkListConfirm(c, screen);
    }
    checkListActions(c);
    checkMacroTargets(c);
    checkBackFromFirstScreen(c);
    // Comes last because the exploration follows the bindings and macro rows, whose codes, slots
    // and targets have passed the checks above by then.
    FlowPathRules::check(c);
}

}  // namespace FlowRules
