#pragma once

#include <cstdint>

#include "vexel/core/VXScriptEngineProtocol.h"

namespace vexel {

class Ref;

// Holds the one installed script engine (owned) and forwards node events to it.
class ScriptEngineManager {
public:
    static ScriptEngineManager* getInstance();
    // The manager when it exists, without creating it.
    static ScriptEngineManager* getInstanceIfCreated();
    static void destroyInstance();

    ScriptEngineProtocol* getScriptEngine() const { return _scriptEngine; }
    // Deletes the current engine when a different one is installed.
    void setScriptEngine(ScriptEngineProtocol* engine);
    void removeScriptEngine() { setScriptEngine(nullptr); }

    // Node event before the native work of a node whose script kind is JavaScript; true means the
    // script handled it and the native work is skipped.
    static bool sendNodeEventToScript(Ref* node, int action);
    // The same for classes that override the five node operations: a set flag is left for the base.
    static bool sendNodeEventToScriptExtended(Ref* node, int action);
    // Node event after the native work of a node whose script kind is 1.
    static int sendNodeEventUnconditionally(Ref* node, int action);

private:
    ScriptEngineManager() = default;
    ~ScriptEngineManager();

    static int sendNodeEvent(ScriptEngineProtocol* engine, Ref* node, int action);

    ScriptEngineProtocol* _scriptEngine = nullptr;
};

} // namespace vexel
