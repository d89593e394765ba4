/*
 * Holds the one FlowState; a reset assigns in place, so references stay valid.
 */
#include "cpp/defaultpkg/AppNorvikVesk/flow/FlowState.h"

namespace {

FlowState state;

}  // namespace

FlowState& flowState() {
    return state;
}

void resetFlowState() {
    state = FlowState{};
}
