#pragma once

#include <jsapi.h>

// Registration callback 15: adds findBone, findSlot, getAttachment, setDebugBones and setDebugSolots
// to sp.Skeleton's prototype and getCurrent, setAnimation and addAnimation to sp.SkeletonAnimation's;
// each answers a snapshot of the runtime record (or null).
void register_all_vexel_spine_manual(JSContext* cx, JS::HandleObject global);
