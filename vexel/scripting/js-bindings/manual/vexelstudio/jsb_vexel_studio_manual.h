#pragma once

#include <jsapi.h>

// Registration callback 13, right after the generated editor-format module: the fields of the
// armature data records (vxs.BaseData, AnimationData, MovementData, ContourData, TextureData) as
// accessor properties of their prototypes, each reading and writing the native record.
void register_all_vexel_studio_manual(JSContext* cx, JS::HandleObject global);
