// Forward declarations of the counted reference kinds, for headers that only pass them around.
// Every kind is the one CountedRef template over its target class, so each alias works with a
// forward-declared target; the game's TextScreen and GameClock (global classes) are declared here
// for that reason, and their headers need not repeat the aliases. As with any owning pointer, code
// that copies, assigns or destroys such a reference must see the target's full definition.
#pragma once

class Object;
class String;
class StringBuffer;
class ArrayBase;
class TextScreen;
class GameClock;
template <class T>
class CountedRef;

using ObjectRef = CountedRef<Object>;
using VirtualObjectRef = CountedRef<Object>;
using StringRef = CountedRef<String>;
using ArrayRef = CountedRef<ArrayBase>;
using TextScreenRef = CountedRef<TextScreen>;
using GameClockRef = CountedRef<GameClock>;
