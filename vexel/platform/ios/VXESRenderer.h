#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "hostkit/core_graphics/Geometry.h"
#include "hostkit/eagl/EAGLContext.h"

namespace vexel {

// What a GL view asks of the renderer behind its layer: buffers sized after the layer, the backing
// size in pixels, the context and the GL names of the frame and render buffers.
class VXESRenderer {
public:
    virtual ~VXESRenderer() = default;

    // Answers whether the frame buffer is complete at the layer's size.
    virtual bool resizeFromLayer(const hostkit::EAGLDrawable& layer) = 0;
    // Width and height in pixels.
    virtual hostkit::CGSize backingSize() const = 0;
    virtual hostkit::EAGLContext* context() const = 0;
    virtual GLuint defaultFrameBuffer() const = 0;
    virtual GLuint colorRenderBuffer() const = 0;
    virtual GLuint msaaFrameBuffer() const = 0;
    virtual GLuint msaaColorBuffer() const = 0;
    virtual std::string description() const = 0;
};

} // namespace vexel
