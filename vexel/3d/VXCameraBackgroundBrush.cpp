#include "vexel/3d/VXCameraBackgroundBrush.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXImage.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTextureCube.h"
#include "vexel/scene/VXCamera.h"

namespace vexel {

CameraBackgroundBrush* CameraBackgroundBrush::createNoneBrush()
{
    return createAutoreleased(new (std::nothrow) CameraBackgroundBrush(),
                              [](CameraBackgroundBrush* brush) { return brush->init(); });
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

CameraBackgroundDepthBrush* CameraBackgroundDepthBrush::create(float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundDepthBrush();
    if (brush) brush->_depth = depth;
    return createAutoreleased(brush, [](CameraBackgroundDepthBrush* made) { return made->init(); });
}

CameraBackgroundDepthBrush::~CameraBackgroundDepthBrush()
{
    VX_SAFE_RELEASE_NULL(_program);
}

// The program is looked up when the brush first draws: cameras can be made before the GL view.
bool CameraBackgroundDepthBrush::init()
{
    return true;
}

namespace {

// What the depth-only quad at clip depth `depth` writes, done as a depth clear: the quad covers the
// viewport (inside the scissor box when scissoring is on) and puts the window depth the depth range
// maps `depth` to. A clear costs the rasteriser no shading at all, and one right after the frame's
// own clear merges with it. A depth outside [-1, 1] is clipped away, so the quad draws nothing.
void clearDepthLikeQuad(float depth)
{
    if (!(depth >= -1.0f && depth <= 1.0f)) return;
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

    GLfloat range[2] = {0.0f, 1.0f};
    glGetFloatv(GL_DEPTH_RANGE, range);
    GLfloat clearDepth = 1.0f;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &clearDepth);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);

    glScissor(box[0], box[1], box[2] - box[0], box[3] - box[1]);
    if (!scissored) glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearDepthf(range[0] + (range[1] - range[0]) * (depth + 1.0f) * 0.5f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(clearDepth);
    glDepthMask(depthWrite);
    glScissor(scissor[0], scissor[1], scissor[2], scissor[3]);
    if (!scissored) glDisable(GL_SCISSOR_TEST);
}

} // namespace

void CameraBackgroundDepthBrush::drawBackground(Camera* camera)
{
    (void)camera;
    // Without a view there is no surface, and no GL context to build the program in.
    Director* director = Director::getInstanceIfCreated();
    if (!director || !director->getOpenGLView()) return;
    if (!_writeColor) {
        clearDepthLikeQuad(_depth);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // Counted as the quad it stands for, so the frame's statistics read as before.
        if (Renderer* renderer = director->getRenderer()) {
            renderer->addDrawCalls(1);
            renderer->addDrawnIndices(4);
        }
        return;
    }
    if (!_program) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_CAMERA_CLEAR);
        if (!program) return;
        program->retain();
        _program = program;
        _depthLocation = _program->getUniformLocation("depth");
    }

    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    GLint depthFunc = GL_LESS;
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);

    // Clip space: the viewport the camera applied decides which pixels this covers.
    static const GLfloat corners[] = {-1.0f, -1.0f, 0.0f, 1.0f, -1.0f, 0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    _program->use();
    _program->setUniformLocationWith1f(_depthLocation, _depth);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION | GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, _cornerColors);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    if (Renderer* renderer = director->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(4);
    }

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(depthWrite);
    glDepthFunc(static_cast<GLenum>(depthFunc));
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
}

CameraBackgroundColorBrush* CameraBackgroundColorBrush::create(const Color4F& color, float depth)
{
    auto* brush = new (std::nothrow) CameraBackgroundColorBrush();
    if (brush) {
        brush->_depth = depth;
        brush->setColor(color);
    }
    return createAutoreleased(brush, [](CameraBackgroundColorBrush* made) { return made->init(); });
}

bool CameraBackgroundColorBrush::init()
{
    if (!CameraBackgroundDepthBrush::init()) return false;
    _writeColor = true;
    return true;
}

void CameraBackgroundColorBrush::setColor(const Color4F& color)
{
    const Color4B bytes(color);
    for (int corner = 0; corner < 4; ++corner) {
        _cornerColors[corner * 4] = bytes.r;
        _cornerColors[corner * 4 + 1] = bytes.g;
        _cornerColors[corner * 4 + 2] = bytes.b;
        _cornerColors[corner * 4 + 3] = bytes.a;
    }
}

CameraBackgroundSkyBoxBrush* CameraBackgroundSkyBoxBrush::create()
{
    return createAutoreleased(new (std::nothrow) CameraBackgroundSkyBoxBrush(),
                              [](CameraBackgroundSkyBoxBrush* made) { return made->init(); });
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
    Texture2D::TexParams params = {GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE};
    texture->setTexParameters(params);
    CameraBackgroundSkyBoxBrush* brush = create();
    if (brush) brush->setTexture(texture);
    return brush;
}

CameraBackgroundSkyBoxBrush::~CameraBackgroundSkyBoxBrush()
{
    VX_SAFE_RELEASE_NULL(_texture);
    VX_SAFE_RELEASE_NULL(_program);
}

void CameraBackgroundSkyBoxBrush::setTexture(TextureCube* texture)
{
    if (texture == _texture) return;
    VX_SAFE_RETAIN(texture);
    VX_SAFE_RELEASE(_texture);
    _texture = texture;
}

void CameraBackgroundSkyBoxBrush::drawBackground(Camera* camera)
{
    Director* director = Director::getInstanceIfCreated();
    if (!camera || !_texture || !director || !director->getOpenGLView()) return;
    if (!_program) {
        GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_3D_SKYBOX);
        if (!program) return;
        program->retain();
        _program = program;
    }

    // Clip-space corners on the far plane, turned into view directions of the camera's world.
    Mat4 rotation = camera->getNodeToWorldTransform();
    rotation.m[12] = rotation.m[13] = rotation.m[14] = 0.0f;
    const Mat4 cameraRot = rotation * camera->getProjectionMatrix().getInversed();

    GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    static const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
    _program->use();
    _program->setUniformLocationWithMatrix4fv(_program->getUniformLocation("u_cameraRot"), cameraRot.m, 1);
    _program->setUniformLocationWith4f(_program->getUniformLocation("u_color"), 1.0f, 1.0f, 1.0f, 1.0f);
    _program->setUniformLocationWith1i(_program->getUniformLocation("u_Env"), 0);
    GLStateCache::bindTextureN(0, _texture->getName(), GL_TEXTURE_CUBE_MAP);
    GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLStateCache::enableVertexAttribs(GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    GLStateCache::bindTextureN(0, 0, GL_TEXTURE_CUBE_MAP);
    if (Renderer* renderer = director->getRenderer()) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(4);
    }

    glDepthMask(depthWrite);
    if (depthTest) glEnable(GL_DEPTH_TEST);
}

} // namespace vexel
