#include "vexel/3d/VXSkybox.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

Skybox* Skybox::create()
{
    return createAutoreleased(new (std::nothrow) Skybox(), [](Skybox* made) { return made->init(); });
}

Skybox* Skybox::create(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                       const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ)
{
    return createAutoreleased(new (std::nothrow) Skybox(), [&](Skybox* made) {
        return made->init(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    });
}

Skybox::~Skybox()
{
    VX_SAFE_RELEASE_NULL(_texture);
    // The cube deletes its GL objects with itself.
}

bool Skybox::init()
{
    GLProgramState* state = SkyboxCube::createProgramState();
    if (!state) return false;
    setGLProgramState(state);
    buildCube();
    return true;
}

bool Skybox::init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
                  const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ)
{
    TextureCube* texture = TextureCube::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    if (!texture) return false;
    // Without its program and GL objects the node could not draw: it is not made at all.
    if (!init()) return false;
    setTexture(texture);
    return true;
}

void Skybox::buildCube()
{
    _cube.build(getGLProgramState());
}

void Skybox::reload()
{
    buildCube();
}

void Skybox::setTexture(TextureCube* texture)
{
    if (!texture) return;
    texture->retain();
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
    if (GLProgramState* state = getGLProgramState()) state->setUniformTexture("u_Env", _texture->getName());
}

void Skybox::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!renderer) return;
    _customCommand.init(_globalZOrder);
    _customCommand.func = [this, transform, flags]() { onDraw(transform, flags); };
    _customCommand.setTransparent(false);
    _customCommand.set3D(true);
    renderer->addCommand(&_customCommand);
}

void Skybox::onDraw(const Mat4& transform, uint32_t flags)
{
    (void)flags;
    const Camera* camera = Camera::getVisitingCamera();
    GLProgramState* state = getGLProgramState();
    if (!camera || !state) return;
    const Color3B& color = getDisplayedColor();
    // The values go in before the state is applied, so that this frame draws with them.
    state->setUniformVec4("u_color", Vec4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, 1.0f));
    state->setUniformMat4("u_cameraRot", SkyboxCube::cameraRotation(camera));
    state->apply(transform);
    SkyboxCube::applyDrawState(GL_LEQUAL, false);
    _cube.draw(_director ? _director->getRenderer() : nullptr);
}

} // namespace vexel
