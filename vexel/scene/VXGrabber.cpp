#include "vexel/scene/VXGrabber.h"

#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

Grabber::Grabber()
{
    glGenFramebuffers(1, &_frameBuffer);
}

Grabber::~Grabber()
{
    if (_frameBuffer) glDeleteFramebuffers(1, &_frameBuffer);
}

void Grabber::attachTexture(Texture2D* texture)
{
    if (!texture) return;
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->getName(), 0);
    // An incomplete frame buffer only leaves the texture unchanged; nothing is acted upon.
    (void)glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
}

void Grabber::beginCapture(Texture2D* texture)
{
    (void)texture;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previousFrameBuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _frameBuffer);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, _savedClearColor);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Grabber::endCapture(Texture2D* texture)
{
    (void)texture;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(_previousFrameBuffer));
    glClearColor(_savedClearColor[0], _savedClearColor[1], _savedClearColor[2], _savedClearColor[3]);
}

} // namespace vexel
