// Engine-to-script events: the host's handling of every event kind but the restart.

#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"

using namespace vexel;

int32_t ScriptingCore::dispatchScriptEvent(ScriptEvent* event)
{
    return 0;
}
