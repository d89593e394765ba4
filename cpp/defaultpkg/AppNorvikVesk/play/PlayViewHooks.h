// What the play-screen painters need from the screen flow above them, through one table filled at
// start: the stylus test of a touch area and the text panel that a failed game's tally shows.
// Until they are filled the defaults visibly do nothing: no touch and no text panel.
#pragma once

#include <cstdint>

#include "cpp/defaultpkg/AppNorvikVesk/core/LayoutMetrics.h"

struct PlayViewHooks {
    // The hit test of an area grown by the touch margin on every side: bit 0 pressed on it this
    // frame, bit 1 released on it (the release is then consumed).
    int32_t (*hitTestTouchArea)(LayoutBox area);
    // The current screen's text panel as the level-result screens show it, moved right by dx.
    void (*paintResultTextPanel)(int32_t dx);
    // The frame of a text panel for a screen kind, as the templates draw it.
    void (*paintPanelFrame)(int32_t kind, const LayoutBox& frame);
};

PlayViewHooks& playViewHooks();
PlayViewHooks defaultPlayViewHooks();

// Play is suspended: the play phase is suspended or the adventure room is shown over it (the
// screen hooks' room view flag).
bool isPlaySuspended();
