#pragma once

#include <jsapi.h>

// The hand-written UI bindings, run right after the generated UI module: the touch listener of every
// widget, the check box's event listener and the margins of layout parameters, on the prototypes
// that the generated registrations keep.
void register_all_vexel_ui_manual(JSContext* cx, JS::HandleObject global);
