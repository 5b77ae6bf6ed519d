#pragma once

#include <jsapi.h>

// The hand-written video player binding, run right after the generated one: addEventListener on the
// prototype of vxui.VideoPlayer.
void register_all_vexel_experimental_video_manual(JSContext* cx, JS::HandleObject global);
