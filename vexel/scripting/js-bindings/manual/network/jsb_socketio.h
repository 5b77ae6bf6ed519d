#pragma once

// The global script class "SocketIO": SocketIO.connect gives a script object standing for one
// namespace client (vexel::network::SIOClient), on which scripts register handlers with `on` and
// call `send`, `emit` and `disconnect`. The object stays alive until its client is destroyed.

#include <jsapi.h>

void register_vexel_socketio(JSContext* cx, JS::HandleObject global);
