#include "vexel/core/VXScriptEngineManager.h"

#include <new>

namespace vexel {

namespace {
ScriptEngineManager* s_scriptEngineManager = nullptr;
} // namespace

ScriptEngineManager* ScriptEngineManager::getInstance()
{
    if (!s_scriptEngineManager) s_scriptEngineManager = new (std::nothrow) ScriptEngineManager();
    return s_scriptEngineManager;
}

ScriptEngineManager* ScriptEngineManager::getInstanceIfCreated()
{
    return s_scriptEngineManager;
}

void ScriptEngineManager::destroyInstance()
{
    delete s_scriptEngineManager;
    s_scriptEngineManager = nullptr;
}

ScriptEngineManager::~ScriptEngineManager()
{
    // The engine's own teardown may delete engine objects whose destructors ask for the engine:
    // they must find none.
    ScriptEngineProtocol* engine = _scriptEngine;
    _scriptEngine = nullptr;
    delete engine;
}

void ScriptEngineManager::setScriptEngine(ScriptEngineProtocol* engine)
{
    if (engine == _scriptEngine) return;
    ScriptEngineProtocol* old = _scriptEngine;
    _scriptEngine = engine;
    delete old;
}

int ScriptEngineManager::sendNodeEvent(ScriptEngineProtocol* engine, Ref* node, int action)
{
    BasicScriptData data(node, &action);
    ScriptEvent event(kNodeEvent, &data);
    return engine->handleScriptEvent(&event);
}

bool ScriptEngineManager::sendNodeEventToScript(Ref* node, int action)
{
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (!engine) return false;
    if (engine->isInScriptCall()) {
        engine->setInScriptCall(false);
        return false;
    }
    return sendNodeEvent(engine, node, action) != 0;
}

bool ScriptEngineManager::sendNodeEventToScriptExtended(Ref* node, int action)
{
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (!engine || engine->isInScriptCall()) return false;
    return sendNodeEvent(engine, node, action) != 0;
}

int ScriptEngineManager::sendNodeEventUnconditionally(Ref* node, int action)
{
    ScriptEngineProtocol* engine = getInstance()->getScriptEngine();
    if (!engine) return 0;
    return sendNodeEvent(engine, node, action);
}

} // namespace vexel
