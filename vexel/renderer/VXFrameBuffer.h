#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"

namespace vexel {

class GLView;

// A viewport: in fractions of its frame buffer's size for a camera, in pixels for the GL view's
// shared default.
struct Viewport {
    float left = 0.0f;
    float bottom = 0.0f;
    float width = 1.0f;
    float height = 1.0f;

    Viewport() = default;
    Viewport(float l, float b, float w, float h) : left(l), bottom(b), width(w), height(h) {}
};

namespace experimental {

// A GL frame buffer with the values it is cleared to: the default, wrapping the frame buffer the
// GL view renders into, or an off-screen one that a camera can draw into.
class FrameBuffer : public Ref {
public:
    // An off-screen buffer of width x height pixels with an RGBA8 colour texture and a depth and
    // stencil buffer, autoreleased; null (logged) when the sizes are not positive or GL refuses.
    static FrameBuffer* create(int width, int height);
    // Created on the first call with a view (none without one); the caller retains it.
    static FrameBuffer* getOrCreateDefaultFBO(GLView* glView);
    static void applyDefaultFBO();
    // Clears every live frame buffer in registry order and leaves the default bound.
    static void clearAllFBOs();

    void applyFBO();
    void clearFBO();

    void setClearColor(const Color4F& color) { _clearColor = color; }
    void setClearDepth(float depth) { _clearDepth = depth; }
    void setClearStencil(int8_t stencil) { _clearStencil = stencil; }
    const Color4F& getClearColor() const { return _clearColor; }
    float getClearDepth() const { return _clearDepth; }
    int8_t getClearStencil() const { return _clearStencil; }

    GLuint getFBO() const { return _fbo; }
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool isDefaultFBO() const { return _isDefault; }
    // The colour texture of an off-screen buffer; 0 for the default.
    GLuint getColorTexture() const { return _colorTexture; }

protected:
    FrameBuffer();
    ~FrameBuffer() override;
    // Whether this buffer's depth and stencil clear would change nothing over the renderer's
    // held clear of the same buffer (which it otherwise makes first).
    bool absorbedByHeldClear() const;

    GLuint _fbo = 0;
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    float _clearDepth = 1.0f;
    int8_t _clearStencil = 0;
    int _width = 0;
    int _height = 0;
    bool _isDefault = false;
    GLuint _colorTexture = 0;
    GLuint _depthStencil = 0;
};

} // namespace experimental

} // namespace vexel
