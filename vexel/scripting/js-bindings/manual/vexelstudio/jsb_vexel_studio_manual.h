#pragma once

#include <jsapi.h>

// Registration callback 13, right after the generated editor-format module: the fields of the
// armature data records (vxs.BaseData, AnimationData, MovementData, ContourData, TextureData) as
// accessor properties of their prototypes, each reading and writing the native record; and the
// methods the tables cannot express: the movement and frame callbacks of vxs.ArmatureAnimation, the
// asynchronous load of vxs.ArmatureDataManager, the calculated outline of vxs.ColliderBody, the UI
// actions of a JSON text on vxs.ActionManager and the easing parameters of vxs.Frame.
void register_all_vexel_studio_manual(JSContext* cx, JS::HandleObject global);
