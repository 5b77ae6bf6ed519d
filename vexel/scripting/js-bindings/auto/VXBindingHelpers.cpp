#include "vexel/scripting/js-bindings/auto/VXBindingHelpers.h"

#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scripting/js-bindings/manual/ScriptingCore.h"
#include "vexel/scripting/js-bindings/manual/js_proxy_tables.h"
#include "vexel/scene/VXNode.h"

void jsb_node_visit(vexel::Node* node, vexel::Renderer*, const vexel::Mat4& parentTransform, uint32_t flags)
{
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    if (renderer) node->visit(renderer, parentTransform, flags);
}

void jsb_node_draw(vexel::Node* node, vexel::Renderer*, const vexel::Mat4& transform, uint32_t flags)
{
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    if (!renderer) return;
    // Drawn without a visit: held until rendered as a visited node is, while such holds are on.
    if (vexel::Renderer::holdsVisits()) renderer->holdUntilRendered(node);
    node->draw(renderer, transform, flags);
}

void jsb_scene_render(vexel::Scene* scene, vexel::Renderer*)
{
    vexel::Renderer* renderer = vexel::Director::getInstance()->getRenderer();
    if (renderer) scene->render(renderer);
}

namespace {

// The scene's projection listener is not public; its member pointer is taken through a subclass.
struct SceneProjection : vexel::Scene {
    using vexel::Scene::onProjectionChanged;
};

} // namespace

void jsb_scene_onProjectionChanged(vexel::Scene* scene, vexel::EventCustom*)
{
    void (vexel::Scene::*changed)() = &SceneProjection::onProjectionChanged;
    (scene->*changed)();
}

void jsb_glview_setGLContextAttrs(const void*) {}

bool jsb_director_init(vexel::Director*)
{
    return true;
}

void jsb_task_pool_stopTasks(vexel::AsyncTaskPool* pool, int type)
{
    if (type < 0 || type > 2) {
        vexel::log("AsyncTaskPool: no task queue %d", type);
        return;
    }
    pool->stopTasks(static_cast<vexel::AsyncTaskPool::TaskType>(type));
}

void jsb_task_pool_destroyInstance()
{
    jsb_proxy_remove_for_native(ScriptingCore::getInstance()->getGlobalContext(), vexel::AsyncTaskPool::getInstance());
    vexel::AsyncTaskPool::destoryInstance();
}
