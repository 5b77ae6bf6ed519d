#include "vexel/scene/VXRenderTexture.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXSprite.h"

namespace vexel {

namespace render_texture_detail {

const char* const kQualcommExtension = "GL_QCOM";

int nextPowerOfTwo(int value)
{
    int power = 1;
    while (power < value && power < (1 << 30)) power <<= 1;
    return power;
}

bool hasQualcommExtension() { return Configuration::getInstance()->checkForGLExtension(kQualcommExtension); }

// A plain file name: saving must never reach outside the writable directory.
bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace render_texture_detail

RenderTexture::RenderTexture() = default;

RenderTexture* RenderTexture::create(int w, int h)
{
    return create(w, h, Texture2D::PixelFormat::RGBA8888, 0);
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format)
{
    return create(w, h, format, 0);
}

RenderTexture* RenderTexture::create(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat)
{
    return createAutoreleased(new (std::nothrow) RenderTexture(), [&](RenderTexture* texture) {
        return texture->initWithWidthAndHeight(w, h, format, depthStencilFormat);
    });
}

namespace {

// Begun outside a frame's pass and not ended yet, in the order they were begun.
std::vector<RenderTexture*> s_begunBetweenFrames;

} // namespace

RenderTexture::~RenderTexture()
{
    forgetBegunBetweenFrames();
    if (_holdsVisits) Renderer::endHeldVisits();
    releaseLater(_sprite);
    VX_SAFE_RELEASE(_texture);
    VX_SAFE_RELEASE(_textureCopy);
    if (_FBO) glDeleteFramebuffers(1, &_FBO);
    if (_depthRenderBuffer) glDeleteRenderbuffers(1, &_depthRenderBuffer);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format)
{
    return initWithWidthAndHeight(w, h, format, 0);
}

bool RenderTexture::initWithWidthAndHeight(int w, int h, Texture2D::PixelFormat format, GLuint depthStencilFormat)
{
    if (w <= 0 || h <= 0) {
        log("RenderTexture: size %d x %d is empty", w, h);
        return false;
    }
    const float scale = _director->getContentScaleFactor();
    const long long side = static_cast<long long>(static_cast<float>(std::max(w, h)) * scale);
    if (!limits::withinLimit("RenderTexture", "side in pixels", side, limits::kMaxRenderTextureSide)) return false;
    const int maxSize = Configuration::getInstance()->getMaxTextureSize();
    if (maxSize > 0 && (static_cast<float>(w) * scale > maxSize || static_cast<float>(h) * scale > maxSize)) {
        log("RenderTexture: size %d x %d exceeds the largest texture, %d pixels a side", w, h, maxSize);
        return false;
    }
    _fullRect = _rtTextureRect = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));
    w = static_cast<int>(static_cast<float>(w) * scale);
    h = static_cast<int>(static_cast<float>(h) * scale);
    _fullviewPort = Rect(0, 0, static_cast<float>(w), static_cast<float>(h));

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);

    int powW = w;
    int powH = h;
    if (!Configuration::getInstance()->supportsNPOT()) {
        powW = render_texture_detail::nextPowerOfTwo(w);
        powH = render_texture_detail::nextPowerOfTwo(h);
    }

    const size_t bytes = static_cast<size_t>(powW) * static_cast<size_t>(powH) * 4;
    std::unique_ptr<unsigned char[]> zeroes(new (std::nothrow) unsigned char[bytes]);
    if (!zeroes) return false;
    std::memset(zeroes.get(), 0, bytes);
    _pixelFormat = format;

    // Initialising again replaces what the first initialisation made.
    VX_SAFE_RELEASE_NULL(_texture);
    VX_SAFE_RELEASE_NULL(_textureCopy);
    if (_FBO) glDeleteFramebuffers(1, &_FBO);
    if (_depthRenderBuffer) glDeleteRenderbuffers(1, &_depthRenderBuffer);
    _FBO = 0;
    _depthRenderBuffer = 0;

    const Size contentSize(static_cast<float>(w), static_cast<float>(h));
    _texture = new (std::nothrow) Texture2D();
    if (!_texture || !_texture->initWithData(zeroes.get(), bytes, format, powW, powH, contentSize)) {
        log("RenderTexture: no texture of %d x %d", powW, powH);
        return false;
    }

    GLint oldRenderBuffer = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &oldRenderBuffer);

    if (render_texture_detail::hasQualcommExtension()) {
        _textureCopy = new (std::nothrow) Texture2D();
        if (!_textureCopy || !_textureCopy->initWithData(zeroes.get(), bytes, format, powW, powH, contentSize)) {
            return false;
        }
    }

    glGenFramebuffers(1, &_FBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);

    if (depthStencilFormat != 0) {
        glGenRenderbuffers(1, &_depthRenderBuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, _depthRenderBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, depthStencilFormat, powW, powH);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
        if (depthStencilFormat == GL_DEPTH24_STENCIL8_OES) {
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, _depthRenderBuffer);
        }
    }

    // A frame buffer the driver cannot draw into would silently swallow everything drawn.
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(oldRenderBuffer));
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("RenderTexture: frame buffer of %d x %d is incomplete (0x%04X)", powW, powH, status);
        return false;
    }

    _texture->setAliasTexParameters();
    if (_sprite) removeChild(_sprite, true);
    setSprite(Sprite::createWithTexture(_texture));
    if (!_sprite) return false;
    _sprite->setFlippedY(true);
    _sprite->setBlendFunc(BlendFunc(BlendFunc::GL_ONE_FACTOR, BlendFunc::GL_ONE_MINUS_SRC_ALPHA_FACTOR));

    _autoDraw = false;
    addChild(_sprite);
    return true;
}

void RenderTexture::setSprite(Sprite* sprite)
{
    if (sprite == _sprite) return;
    // A sprite above this node would draw it, and so itself, without end. One below it is its own
    // child, as the one it makes is.
    if (!acceptsDrawEdgeTo(sprite, "RenderTexture::setSprite", false)) return;
    VX_SAFE_RETAIN(sprite);
    VX_SAFE_RELEASE(_sprite);
    _sprite = sprite;
}

void RenderTexture::setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport)
{
    _rtTextureRect.origin = rtBegin;
    _fullRect = fullRect;
    _fullviewPort = fullViewport;
}

// ---- Drawing into the texture (on the calling side)

void RenderTexture::multiplyProjectionOntoTexture()
{
    // The window's projection, scaled so that the window's coordinates land on the texture.
    _director->setProjection(_director->getProjection());
    const Size& textureSize = _texture->getContentSizeInPixels();
    const Size windowSize = _director->getWinSizeInPixels();
    const float widthRatio = windowSize.width / textureSize.width;
    const float heightRatio = windowSize.height / textureSize.height;
    Mat4 orthographic;
    Mat4::createOrthographicOffCenter(-1.0f / widthRatio, 1.0f / widthRatio, -1.0f / heightRatio, 1.0f / heightRatio,
                                      -1, 1, &orthographic);
    _director->multiplyMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, orthographic);
}

bool RenderTexture::canBegin(const char* operation) const
{
    if (!_texture) {
        log("RenderTexture::%s: the render texture has no texture; initialise it first", operation);
        return false;
    }
    if (_begun) {
        log("RenderTexture::%s: begin was already called; call end first", operation);
        return false;
    }
    return true;
}

void RenderTexture::begin()
{
    if (!canBegin("begin")) return;
    _begun = true;
    // Begun between frames (by a script): this node and every node visited until the end wait in
    // the queue for the next render.
    if (!Renderer::inFramePass()) {
        _director->getRenderer()->holdUntilRendered(this);
        _holdsVisits = true;
        Renderer::beginHeldVisits();
        s_begunBetweenFrames.push_back(this);
    }
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _projectionMatrix = _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _transformMatrix = _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    if (!_keepMatrix) multiplyProjectionOntoTexture();

    Renderer* renderer = _director->getRenderer();
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beginCommand.init(_globalZOrder);
    _beginCommand.func = [this] { applyTarget(); };
    renderer->addCommand(&_beginCommand);
}

void RenderTexture::forgetBegunBetweenFrames()
{
    s_begunBetweenFrames.erase(std::remove(s_begunBetweenFrames.begin(), s_begunBetweenFrames.end(), this),
                               s_begunBetweenFrames.end());
}

void RenderTexture::endWhatWasLeftBegun()
{
    // The last begun first, as nested begins end. Each is held until the render its commands wait for.
    while (!s_begunBetweenFrames.empty()) {
        RenderTexture* texture = s_begunBetweenFrames.back();
        if (!texture->_strayBeginLogged) {
            log("RenderTexture: begun between frames and not ended; ended before the frame is drawn");
            texture->_strayBeginLogged = true;
        }
        texture->end();
    }
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    beginWithClear(r, g, b, a, 0, 0, GL_COLOR_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue)
{
    beginWithClear(r, g, b, a, depthValue, 0, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue)
{
    beginWithClear(r, g, b, a, depthValue, stencilValue,
                   GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depthValue, int stencilValue,
                                   GLbitfield flags)
{
    if (!canBegin("beginWithClear")) return;
    setClearColor(Color4F(r, g, b, a));
    setClearDepth(depthValue);
    setClearStencil(stencilValue);
    setClearFlags(flags);
    begin();
    _beginWithClearCommand.init(_globalZOrder);
    _beginWithClearCommand.func = [this] { clearTarget(); };
    _director->getRenderer()->addCommand(&_beginWithClearCommand);
}

void RenderTexture::end()
{
    if (!_begun) {
        log("RenderTexture::end: called without begin");
        return;
    }
    _begun = false;
    if (_holdsVisits) {
        _holdsVisits = false;
        Renderer::endHeldVisits();
        forgetBegunBetweenFrames();
    }
    Renderer* renderer = _director->getRenderer();
    _endCommand.init(_globalZOrder);
    _endCommand.func = [this] { restoreTarget(); };
    renderer->addCommand(&_endCommand);
    renderer->popGroup();
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void RenderTexture::clear(float r, float g, float b, float a)
{
    if (!canBegin("clear")) return;
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::clearDepth(float depthValue)
{
    if (!canBegin("clearDepth")) return;
    setClearDepth(depthValue);
    begin();
    _clearDepthCommand.init(_globalZOrder);
    _clearDepthCommand.func = [this] { clearTargetDepth(); };
    _director->getRenderer()->addCommand(&_clearDepthCommand);
    end();
}

void RenderTexture::clearStencil(int stencilValue)
{
    GLint saved = 0;
    glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &saved);
    glClearStencil(stencilValue);
    glClear(GL_STENCIL_BUFFER_BIT);
    glClearStencil(saved);
}

// ---- Executed by the renderer

void RenderTexture::applyTarget()
{
    _oldProjMatrix = _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _projectionMatrix);
    _oldTransMatrix = _director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _transformMatrix);
    if (!_keepMatrix) multiplyProjectionOntoTexture();

    const float widthRatio = _fullviewPort.size.width / _fullRect.size.width;
    const float heightRatio = _fullviewPort.size.height / _fullRect.size.height;
    glGetIntegerv(GL_VIEWPORT, _oldViewport);
    glViewport(static_cast<GLint>((_fullRect.origin.x - _rtTextureRect.origin.x) * widthRatio),
               static_cast<GLint>((_fullRect.origin.y - _rtTextureRect.origin.y) * heightRatio),
               static_cast<GLsizei>(_fullviewPort.size.width), static_cast<GLsizei>(_fullviewPort.size.height));

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    clearThroughTextureCopy();
}

void RenderTexture::clearThroughTextureCopy()
{
    // Some Qualcomm drivers keep stale tiles unless the attachment is swapped and cleared first.
    if (!_textureCopy || !render_texture_detail::hasQualcommExtension()) return;
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _textureCopy->getName(), 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture->getName(), 0);
}

void RenderTexture::restoreTarget()
{
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));
    _director->setViewport();
    // Drawing after the render texture goes on in the default camera's viewport.
    const Viewport& viewport = Camera::getDefaultViewport();
    glViewport(static_cast<GLint>(viewport.left), static_cast<GLint>(viewport.bottom), static_cast<GLsizei>(viewport.width),
               static_cast<GLsizei>(viewport.height));
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, _oldProjMatrix);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _oldTransMatrix);
}

void RenderTexture::clearTarget()
{
    GLfloat oldColor[4] = {0, 0, 0, 0};
    GLfloat oldDepth = 0;
    GLint oldStencil = 0;
    if (_clearFlags & GL_COLOR_BUFFER_BIT) {
        glGetFloatv(GL_COLOR_CLEAR_VALUE, oldColor);
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    }
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) {
        glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
        glClearDepthf(_clearDepth);
    }
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) {
        glGetIntegerv(GL_STENCIL_CLEAR_VALUE, &oldStencil);
        glClearStencil(_clearStencil);
    }
    if (_clearFlags) glClear(_clearFlags);
    if (_clearFlags & GL_COLOR_BUFFER_BIT) glClearColor(oldColor[0], oldColor[1], oldColor[2], oldColor[3]);
    if (_clearFlags & GL_DEPTH_BUFFER_BIT) glClearDepthf(oldDepth);
    if (_clearFlags & GL_STENCIL_BUFFER_BIT) glClearStencil(oldStencil);
}

void RenderTexture::clearTargetDepth()
{
    GLfloat oldDepth = 0;
    glGetFloatv(GL_DEPTH_CLEAR_VALUE, &oldDepth);
    glClearDepthf(_clearDepth);
    glClear(GL_DEPTH_BUFFER_BIT);
    glClearDepthf(oldDepth);
}

// ---- Visit

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible || !_drawGuard.enter("RenderTexture")) return;
    visitSprite(renderer, parentTransform, parentFlags);
    _drawGuard.leave();
}

void RenderTexture::visitSprite(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    dropFinishedSaves();
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    _director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    _director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    // Only the sprite: the other children reach the texture through auto draw, never the screen.
    if (_sprite) _sprite->visit(renderer, _modelViewTransform, flags);
    if (isVisitableByVisitingCamera()) draw(renderer, _modelViewTransform, flags);
    _director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void RenderTexture::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_autoDraw || !canBegin("draw")) return;
    begin();
    _clearCommand.init(_globalZOrder);
    _clearCommand.func = [this] { clearTarget(); };
    renderer->addCommand(&_clearCommand);
    sortAllChildren();
    for (Node* child : _children) {
        if (child != _sprite) child->visit(renderer, transform, flags);
    }
    end();
}

// ---- Reading back and saving

Image* RenderTexture::newImage(bool flip)
{
    if (!_texture) return nullptr;
    const Size& size = _texture->getContentSizeInPixels();
    const int width = static_cast<int>(size.width);
    const int height = static_cast<int>(size.height);

    auto* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    const size_t bytes = rowBytes * static_cast<size_t>(height);
    std::unique_ptr<unsigned char[]> flipped(new (std::nothrow) unsigned char[bytes]);
    std::unique_ptr<unsigned char[]> read(new (std::nothrow) unsigned char[bytes]);
    if (!flipped || !read) return image;

    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_oldFBO);
    glBindFramebuffer(GL_FRAMEBUFFER, _FBO);
    clearThroughTextureCopy();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.get());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_oldFBO));

    if (flip) {
        for (int row = 0; row < height; ++row) {
            std::memcpy(flipped.get() + static_cast<size_t>(row) * rowBytes,
                        read.get() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
        }
        image->initWithRawData(flipped.get(), static_cast<ssize_t>(bytes), width, height, 8);
    } else {
        image->initWithRawData(read.get(), static_cast<ssize_t>(bytes), width, height, 8);
    }
    return image;
}

bool RenderTexture::saveToFile(const std::string& filename, bool isRGBA, SaveCallback callback)
{
    const std::string lower = render_texture_detail::lowerCase(filename);
    if (lower.find(".png") != std::string::npos) return saveToFile(filename, Image::Format::PNG, isRGBA, callback);
    return saveToFile(filename, Image::Format::JPG, false, callback);
}

bool RenderTexture::saveToFile(const std::string& fileName, Image::Format format, bool isRGBA, SaveCallback callback)
{
    (void)format;
    if (!_texture) {
        log("RenderTexture::saveToFile: the render texture has no texture; initialise it first");
        return false;
    }
    if (!render_texture_detail::isPlainFileName(fileName)) {
        log("RenderTexture: refusing to save to \"%s\": only a plain file name in the writable path is allowed",
            fileName.c_str());
        return false;
    }
    std::string directory = FileUtils::getInstance()->getWritablePath();
    if (!directory.empty() && directory.back() != '/') directory += '/';

    dropFinishedSaves();
    _saveRequests.emplace_back();
    SaveRequest* request = &_saveRequests.back();
    request->fullPath = directory + fileName;
    request->isRGBA = isRGBA;
    request->callback = std::move(callback);
    request->command.init(_globalZOrder);
    request->command.func = [this, request] { writeImageFile(request); };
    Renderer* renderer = _director->getRenderer();
    renderer->addCommand(&request->command);
    // The request's command waits in the queue for the next render: this node with it.
    renderer->holdUntilRendered(this);
    return true;
}

void RenderTexture::writeImageFile(SaveRequest* request)
{
    if (request->done) return;
    request->done = true;
    bool saved = false;
    if (Image* image = newImage(true)) {
        saved = image->saveToFile(request->fullPath, !request->isRGBA);
        image->release();
    }
    if (!saved) log("RenderTexture: could not save %s", request->fullPath.c_str());
    if (!request->callback) return;
    // The path reports success; an empty one, failure. The callback is called once the render has
    // drawn its queues, not from inside them: it may free what the commands still to be drawn
    // belong to. The render texture lives until it has been called.
    SaveCallback callback = std::move(request->callback);
    std::string path = saved ? request->fullPath : std::string();
    retain();
    _director->getRenderer()->runAfterRender([this, callback, path] {
        CallOutScope hold(this);
        release();
        callback(this, path);
    });
}

void RenderTexture::dropFinishedSaves()
{
    // Run commands are no longer in any render queue once their frame has been drawn.
    _saveRequests.remove_if([](const SaveRequest& request) { return request.done; });
}

} // namespace vexel
