#pragma once

// The global script class "WebSocket": one native vexel::network::WebSocket per script object,
// whose events reach the object's "onopen", "onmessage", "onclose" and "onerror" handlers on the
// main thread. The script object stays alive while its connection lives, and the connection ends
// with "onclose".

#include <jsapi.h>

void register_vexel_websocket(JSContext* cx, JS::HandleObject global);
