#pragma once

#include <vector>

#include "vexel/core/VXRef.h"

namespace vexelstudio {

// Releases each of `held` (references the caller took), one after another, and empties it. While
// one call runs, a release that frees an object whose destructor hands its own over here adds them
// to that call's list rather than freeing them from inside itself: a tree of bones of any depth is
// let go without a level of the stack for each of its levels.
void releaseInTurn(std::vector<vexel::Ref*>& held);

} // namespace vexelstudio
