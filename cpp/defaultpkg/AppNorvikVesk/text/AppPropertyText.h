// Application properties that carry "\uXXXX" escapes for characters the descriptor cannot hold.
#pragma once

#include "runtime/lang/String.h"
#include "runtime/midlet/MIDlet.h"

// The property's value with its escapes decoded; null when the property is absent.
StringRef getAppPropertyUnescaped(MIDlet& application, StringRef key);
