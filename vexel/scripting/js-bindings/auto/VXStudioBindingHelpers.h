#pragma once

// Native calls of the editor-format tables that are more than one engine call: each is named in its
// table row as "@function" and receives the native of `this` first.

#include <cstddef>

#include <string>

#include "vexel/editor-support/vexelstudio/VXActionManagerEx.h"
#include "vexel/editor-support/vexelstudio/VXActionObject.h"
#include "vexel/editor-support/vexelstudio/VXComRender.h"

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

// The natives of vxs.ComRender's script constructor: new components (the constructor autoreleases
// them), bare or with a render node (null for none) and a name.
inline vexelstudio::ComRender* newComRenderWith(vexel::Node* node, const std::string& name)
{
    vexelstudio::ComRender* component = vexelstudio::ComRender::create(node, name);
    if (component) component->retain();
    return component;
}

inline vexelstudio::ComRender* newComRender()
{
    vexelstudio::ComRender* component = vexelstudio::ComRender::create();
    if (component) component->retain();
    return component;
}
