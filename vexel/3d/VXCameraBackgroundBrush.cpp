#include "vexel/3d/VXCameraBackgroundBrush.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

namespace {

// The stencil write mask the depth and colour brushes leave: twenty bits, as the engine always has.
constexpr GLuint kStencilMaskAfterBrush = 0xFFFFF;

Renderer* frameRenderer()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getRenderer() : nullptr;
}

// A brush that draws writes depth over the frame's held clear: that clear is made first.
void applyHeldFrameClear()
{
    if (Renderer* renderer = frameRenderer()) renderer->applyHeldDepthStencilClear();
}

// What the depth-only quad at clip depth `depth` writes, done as a depth clear: the quad covers the
// viewport (inside the scissor box when scissoring is on) and puts the window depth the depth range
// maps `depth` to. A clear costs the rasteriser no shading at all, and one right after the frame's
// own clear merges with it. A depth outside [-1, 1] is clipped away, so the quad draws nothing.
void clearDepthLikeQuad(float depth)
{
    if (!(depth >= -1.0f && depth <= 1.0f)) return;
    GLfloat range[2] = {0.0f, 1.0f};
    glGetFloatv(GL_DEPTH_RANGE, range);
    const GLfloat windowDepth = range[0] + (range[1] - range[0]) * (depth + 1.0f) * 0.5f;
    // Over the frame's own held clear to the same depth, this clear would change nothing, whatever
    // box it covers: the box is not read then. (A held clear to another depth is made here even when
    // the box turns out empty, as any draw of depth would make it.)
    if (Renderer* renderer = frameRenderer()) {
        if (renderer->absorbsDepthStencilClear(true, windowDepth, 0, 0)) return;
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissored = glIsEnabled(GL_SCISSOR_TEST);
    GLint scissor[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    GLint box[4] = {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    if (scissored) {
        box[0] = std::max(box[0], scissor[0]);
        box[1] = std::max(box[1], scissor[1]);
        box[2] = std::min(box[2], scissor[0] + scissor[2]);
        box[3] = std::min(box[3], scissor[1] + scissor[3]);
    }
    if (box[2] <= box[0] || box[3] <= box[1]) return;

    GLfloat clearDepth = 1.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);

    // Only the state that differs from what the clear needs is set for it, and put back after.
    const bool otherBox = !scissored || box[0] != scissor[0] || box[1] != scissor[1] ||
                          box[2] != scissor[0] + scissor[2] || box[3] != scissor[1] + scissor[3];
    const bool depthClosed = depthWrite != GL_TRUE;
    const bool otherDepth = clearDepth != windowDepth;
    if (otherBox) glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
    if (!scissored) glEnable(GL_SCISSOR_TEST);
    if (depthClosed) glDepthMask(GL_TRUE);
    if (otherDepth) glClearDepthf(windowDepth);
    glClear(GL_DEPTH_BUFFER_BIT);
    if (otherDepth) glClearDepthf(clearDepth);
    if (depthClosed) glDepthMask(depthWrite);
    if (otherBox) glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

void setQuadCorner(V3F_C4B_T2F& corner, float x, float y, float u, float v)
{
    corner.vertices.set(x, y, 0.0f);
    corner.texCoords.u = u;
    corner.texCoords.v = v;
    corner.colors = Color4B(0, 0, 0, 1);
}

} // namespace

// ---- The plain brush

CameraBackgroundBrush* CameraBackgroundBrush::createNoneBrush()
{
    return createAutoreleased(new (std::nothrow) CameraBackgroundBrush(),
                              [](CameraBackgroundBrush* brush) { brush->init(); return true; });
}

CameraBackgroundDepthBrush* CameraBackgroundBrush::createDepthBrush(float depth)
{
    return CameraBackgroundDepthBrush::create(depth);
}

CameraBackgroundColorBrush* CameraBackgroundBrush::createColorBrush(const Color4F& color, float depth)
{
    return CameraBackgroundColorBrush::create(color, depth);
}

CameraBackgroundSkyBoxBrush* CameraBackgroundBrush::createSkyboxBrush(const std::string& positiveX,
                                                                      const std::string& negativeX,
                                                                      const std::string& positiveY,
                                                                      const std::string& negativeY,
                                                                      const std::string& positiveZ,
                                                                      const std::string& negativeZ)
{
    return CameraBackgroundSkyBoxBrush::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
}

CameraBackgroundBrush::~CameraBackgroundBrush()
{
    VX_SAFE_RELEASE_NULL(_glProgramState);
}

bool CameraBackgroundBrush::hasGLView()
{
    Director* director = Director::getInstanceIfCreated();
    return director && director->getOpenGLView();
}

// ---- The depth brush

CameraBackgroundDepthBrush* CameraBackgroundDepthBrush::create(float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundDepthBrush();
    if (brush) brush->_depth = depth;
    return createAutoreleased(brush, [](CameraBackgroundDepthBrush* made) { made->init(); return true; });
}

bool CameraBackgroundDepthBrush::init()
{
    setQuadCorner(_quad.tl, -1.0f, 1.0f, 0.0f, 1.0f);
    setQuadCorner(_quad.bl, -1.0f, -1.0f, 0.0f, 0.0f);
    setQuadCorner(_quad.tr, 1.0f, 1.0f, 1.0f, 1.0f);
    setQuadCorner(_quad.br, 1.0f, -1.0f, 1.0f, 0.0f);
    // The program is built when the brush first draws its quad, or is asked for it: a brush that
    // only clears (the default camera's, at depth 1) never builds it, and a scene starts sooner.
    return true;
}

GLProgramState* CameraBackgroundDepthBrush::getGLProgramState() const
{
    if (!_glProgramState && hasGLView()) const_cast<CameraBackgroundDepthBrush*>(this)->ensureProgramState();
    return _glProgramState;
}

bool CameraBackgroundDepthBrush::ensureProgramState()
{
    if (_glProgramState) return true;
    GLProgramCache* cache = GLProgramCache::getInstance();
    GLProgram* program = cache ? cache->getGLProgram(GLProgram::SHADER_CAMERA_CLEAR) : nullptr;
    GLProgramState* state = program ? GLProgramState::getOrCreateWithGLProgram(program) : nullptr;
    if (!state) return false;
    state->retain();
    _glProgramState = state;
    return true;
}

void CameraBackgroundDepthBrush::drawBackground(Camera* camera)
{
    (void)camera;
    // Without a view there is no surface, and no GL context to draw in.
    if (!hasGLView()) return;
    if (_clearColor) {
        drawQuad();
    } else {
        clearDepthLikeQuad(_depth);
    }
    glStencilMask(kStencilMaskAfterBrush);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void CameraBackgroundDepthBrush::drawQuad()
{
    if (!ensureProgramState()) return;
    applyHeldFrameClear();
    const GLboolean writeColor = _clearColor ? GL_TRUE : GL_FALSE;
    glColorMask(writeColor, writeColor, writeColor, writeColor);
    glStencilMask(0);

    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);

    _glProgramState->setUniformFloat("depth", _depth);
    _glProgramState->apply(Mat4::IDENTITY);

    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POS_COLOR_TEX);
    const auto* base = reinterpret_cast<const unsigned char*>(&_quad);
    constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, vertices));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          base + offsetof(V3F_C4B_T2F, colors));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                          base + offsetof(V3F_C4B_T2F, texCoords));
    static const GLushort indices[6] = {0, 1, 2, 3, 2, 1};
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_SHORT, indices);

    if (!depthTest) glDisable(GL_DEPTH_TEST);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    if (!depthWrite) glDepthMask(GL_FALSE);
}

// ---- The colour brush

CameraBackgroundColorBrush* CameraBackgroundColorBrush::create(const Color4F& color, float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundColorBrush();
    return createAutoreleased(brush, [&](CameraBackgroundColorBrush* made) {
        made->init();
        made->setColor(color);
        made->setDepth(depth);
        return true;
    });
}

bool CameraBackgroundColorBrush::init()
{
    CameraBackgroundDepthBrush::init();
    _clearColor = true;
    return true;
}

void CameraBackgroundColorBrush::setColor(const Color4F& color)
{
    const Color4B bytes(color);
    _quad.tl.colors = _quad.bl.colors = _quad.tr.colors = _quad.br.colors = bytes;
}

// ---- The sky-box brush

CameraBackgroundSkyBoxBrush* CameraBackgroundSkyBoxBrush::create()
{
    return createAutoreleased(new (std::nothrow) CameraBackgroundSkyBoxBrush(),
                              [](CameraBackgroundSkyBoxBrush* made) { made->init(); return true; });
}

CameraBackgroundSkyBoxBrush* CameraBackgroundSkyBoxBrush::create(const std::string& positiveX,
                                                                 const std::string& negativeX,
                                                                 const std::string& positiveY,
                                                                 const std::string& negativeY,
                                                                 const std::string& positiveZ,
                                                                 const std::string& negativeZ)
{
    // The cube map leaves a face it cannot read empty; a sky box needs all six, each an image that
    // decodes into a format a face can take.
    for (const std::string* face : {&positiveX, &negativeX, &positiveY, &negativeY, &positiveZ, &negativeZ}) {
        const std::string full = FileUtils::getInstance()->fullPathForFilename(*face);
        if (full.empty()) {
            log("CameraBackgroundSkyBoxBrush: no image \"%s\" for a face of the sky box", face->c_str());
            return nullptr;
        }
        Image* image = new (std::nothrow) Image();
        const bool decoded = image && image->initWithImageFile(full) &&
                             (image->getRenderFormat() == Texture2D::PixelFormat::RGBA8888 ||
                              image->getRenderFormat() == Texture2D::PixelFormat::RGB888);
        VX_SAFE_RELEASE(image);
        if (!decoded) {
            log("CameraBackgroundSkyBoxBrush: the image \"%s\" for a face of the sky box cannot be read", face->c_str());
            return nullptr;
        }
    }
    TextureCube* texture = TextureCube::create(positiveX, negativeX, positiveY, negativeY, positiveZ, negativeZ);
    if (!texture) return nullptr;
    const Texture2D::TexParams params = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    texture->setTexParameters(params);
    CameraBackgroundSkyBoxBrush* brush = create();
    if (brush) brush->setTexture(texture);
    return brush;
}

CameraBackgroundSkyBoxBrush::~CameraBackgroundSkyBoxBrush()
{
    VX_SAFE_RELEASE_NULL(_texture);
    // The cube deletes its GL objects with itself.
}

bool CameraBackgroundSkyBoxBrush::init()
{
    if (hasGLView()) ensureGLObjects();
    return true;
}

bool CameraBackgroundSkyBoxBrush::ensureGLObjects()
{
    if (!_glProgramState) {
        GLProgramState* state = SkyboxCube::createProgramState();
        if (!state) return false;
        state->retain();
        _glProgramState = state;
        if (_texture) _glProgramState->setUniformTexture("u_Env", _texture->getName());
    }
    if (!_cube.isBuilt()) buildCube();
    return true;
}

void CameraBackgroundSkyBoxBrush::buildCube()
{
    _cube.destroy();
    _cube.build(_glProgramState);
}

void CameraBackgroundSkyBoxBrush::setTexture(TextureCube* texture)
{
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
    if (_glProgramState) _glProgramState->setUniformTexture("u_Env", _texture ? _texture->getName() : 0);
}

void CameraBackgroundSkyBoxBrush::drawBackground(Camera* camera)
{
    if (!camera || !hasGLView() || !ensureGLObjects()) return;
    applyHeldFrameClear();
    // The values go in before the state is applied, so that this frame draws with them.
    _glProgramState->setUniformVec4("u_color", Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    _glProgramState->setUniformMat4("u_cameraRot", SkyboxCube::cameraRotation(camera));
    _glProgramState->apply(Mat4::IDENTITY);
    SkyboxCube::applyDrawState(GL_ALWAYS, true);
    _cube.draw(Director::getInstance()->getRenderer());
}

} // namespace vexel
