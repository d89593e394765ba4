/*
 * Turns the command behind a soft key or list row into its text through one shared lookup.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/SoftKeyLabels.h"

#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenCommands.h"
#include "cpp/defaultpkg/AppNorvikVesk/flow/ScreenFlow.h"
#include "cpp/defaultpkg/AppNorvikVesk/text/TextTable.h"

namespace ScreenFlow {

namespace {

// An empty slot yields a null string instead of a text lookup; the soft-key painter tests for that
// null and skips the key.
StringRef labelOf(int32_t command) {
    return command == EMPTY_COMMAND_SLOT ? StringRef() : getUiText(command);
}

}  // namespace

StringRef leftSoftKeyLabel() {
    return labelOf(leftSoftKeyCommand());
}

StringRef rightSoftKeyLabel() {
    return labelOf(rightSoftKeyCommand());
}

StringRef listCommandLabel(int32_t index) {
    return labelOf(listCommandAt(index));
}

}  // namespace ScreenFlow
