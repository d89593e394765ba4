// The paint of the start-up language choice (screen 44): the offered languages as a simple list on
// white, with the soft-key bar. It draws only on a full repaint, while paused, or when the
// selection has changed since it last drew.
#pragma once

void paintLanguageChoiceScreen();
