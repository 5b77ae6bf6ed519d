#include "vexel/scene/VXScene.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene* Scene::create()
{
    return createAutoreleased(new (std::nothrow) Scene(), [](Scene* scene) { return scene->init(); });
}

bool Scene::init()
{
    setContentSize(_director->getWinSize());
    return true;
}

std::string Scene::getDescription() const
{
    return StringUtils::format("<Scene | tag = %d>", _tag);
}

void Scene::render(Renderer* renderer)
{
    // One pass with the director's projection until cameras exist; the renderer then draws the
    // pass's commands here, before the director's own final draw.
    visit(renderer, Mat4::IDENTITY, 0);
    if (renderer) renderer->render();
}

} // namespace vexel
