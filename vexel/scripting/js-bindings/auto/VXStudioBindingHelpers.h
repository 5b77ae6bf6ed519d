#pragma once

// Native calls of the editor-format tables that are more than one engine call: each is named in its
// table row as "@function" and receives the native of `this` first.

#include <cstddef>

#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXActionObject.h"

// A node of the old binary export has no script form, so the rows that take one never get this far
// (their node argument never converts): these only give them a call to name.
inline void actionObjectInitWithBinary(vexelstudio::ActionObject*, vexelstudio::BinaryTreeReader*, std::nullptr_t,
                                       vexel::Ref*)
{
}

inline void actionManagerInitWithBinary(vexelstudio::ActionManagerEx*, const std::string&, vexel::Ref*,
                                        vexelstudio::BinaryTreeReader*, std::nullptr_t)
{
}
