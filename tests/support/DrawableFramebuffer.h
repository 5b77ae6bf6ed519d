#pragma once

// A frame buffer object bound while it lives, whose colour storage (RGBA8) comes from a drawable of
// the given context, which must be current. Deleted with the helper.

#include <GLES2/gl2.h>

#include "hostkit/eagl/EAGLContext.h"

namespace vexel_test {

struct DrawableFramebuffer {
    DrawableFramebuffer(hostkit::EAGLContext& context, int width, int height)
    {
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenRenderbuffers(1, &color);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        hostkit::EAGLDrawable drawable;
        drawable.width = width;
        drawable.height = height;
        if (!context.renderbufferStorageFromDrawable(drawable)) return;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        stored = true;
    }
    ~DrawableFramebuffer()
    {
        glDeleteRenderbuffers(1, &color);
        glDeleteFramebuffers(1, &fbo);
    }
    DrawableFramebuffer(const DrawableFramebuffer&) = delete;
    DrawableFramebuffer& operator=(const DrawableFramebuffer&) = delete;

    // What is attached now (a caller may attach depth first) makes a complete frame buffer.
    bool complete() const { return stored && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }

    GLuint fbo = 0;
    GLuint color = 0;
    bool stored = false;
};

} // namespace vexel_test
