#pragma once

// Native calls of the action tables that are more than one engine call: each is named in its table
// row as "@function" and receives the native of `this` first.

#include <cstddef>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionTiledGrid.h"
#include "vexel/actions/VXActionTransform.h"

// One angle turns X and Y alike.
inline bool jsb_rotate_by_init(vexel::RotateBy* action, double duration, double angle)
{
    return action->initWithDuration(static_cast<float>(duration), static_cast<float>(angle), static_cast<float>(angle));
}

// One scale for X, Y and Z; or X and Y with Z left at 1.
inline bool jsb_scale_to_init(vexel::ScaleTo* action, double duration, double scale)
{
    float s = static_cast<float>(scale);
    return action->initWithDuration(static_cast<float>(duration), s, s, s);
}

inline bool jsb_scale_to_init(vexel::ScaleTo* action, double duration, double scaleX, double scaleY)
{
    return action->initWithDuration(static_cast<float>(duration), static_cast<float>(scaleX),
                                    static_cast<float>(scaleY), 1.0f);
}

// The tile record of ShuffleTiles::placeTile has no script form, so the engine is never reached.
inline void jsb_shuffle_tiles_placeTile(vexel::ShuffleTiles*, const vexel::Vec2&, std::nullptr_t) {}
