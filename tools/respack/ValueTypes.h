// The kinds of value a database field holds, and how a word of a table source becomes a number:
// a plain number is always accepted; names are looked up in the catalogue of the field's kind.
//
//   number     a number only; in a column of its own it must fit the column as a signed number,
//              since the game reads whole cells sign-extended
//   bits       a number read by the game as raw bits (masks): unsigned values fill the column
//   action     a screen action by name ("none" = 0)
//   condition  a screen condition by name, "!name" for its negation, "always" (0), "never" (0x80)
//   screen     a screen by name
//   target     where a rule goes: a screen, "none", "quit", "runListCommand", "stay", "back" or
//              "macro:NAME" (a transition macro of the macro rule table; "macro:N" by number)
//   code       what a key binding reacts to: "command:N", "key:NAME" (TIMEOUT, ANY, HINT,
//              INIT_FAILED, LOADING_DONE, STAGE_DONE, LOAD_FAILED, PAGE_CHANGED) or "game:NAME"
//              (UP, LEFT, RIGHT, DOWN, FIRE)
//   group      a resource group by name
//   content    what a screen shows: "none", "text", "list" or "loading"
//   text       a text by its catalogue name
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ContentError.h"
#include "SymbolCatalogue.h"

enum class ValueType { Number, Bits, Action, Condition, Screen, Target, Code, Group, Content, Text };

// The catalogues that names are looked up in.
struct Symbols {
    SymbolCatalogue screens;
    SymbolCatalogue actions;
    SymbolCatalogue conditions;
    SymbolCatalogue groups;
    SymbolCatalogue texts;
    SymbolCatalogue macros;  // the "macro NAME" lines of the macro rule table, numbered in order
};

namespace ValueTypes {

// The type of a type word of a table source, or nothing.
std::optional<ValueType> parse(const std::string& word);
// The number a word stands for in a field of the type; a ContentError when it names nothing.
int64_t resolve(ValueType type, const std::string& word, const Symbols& symbols, const SourceLocation& where);

}  // namespace ValueTypes
