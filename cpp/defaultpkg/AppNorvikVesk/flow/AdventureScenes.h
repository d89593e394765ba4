// The adventure's scenes as the screens paint them: the room (background and actors), the key gem
// scene, the treasure chamber's shower and the adventure result. The screens reach them through
// their paint hooks, which this puts in place when the game starts.
#pragma once

namespace AdventureScenes {

// Puts the adventure's scene painters into the screens' paint hooks.
void installPainters();

}  // namespace AdventureScenes
