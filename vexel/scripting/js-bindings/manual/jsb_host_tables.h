#pragma once

// Tables outside the proxy tables that hold script values (callback wrappers, schedule wrappers,
// delegates) register here: the host traces them at every collection and empties them at shutdown,
// before the context is destroyed, so no root of an old context survives a restart.
//
// The host shuts down from an exit handler when the engine still runs at exit; that handler is
// registered after these tables exist, so it runs after static destructors of theirs would have.
// The tables are therefore never destroyed (heap singletons), and neither are the tables they name.

#include <jsapi.h>

using JSBTableTrace = void (*)(JSTracer* trc);
using JSBTableClear = void (*)(JSContext* cx);

// Registering the same pair again does nothing.
void jsb_add_host_table(JSBTableTrace trace, JSBTableClear clear);
void jsb_trace_host_tables(JSTracer* trc);
void jsb_clear_host_tables(JSContext* cx);
