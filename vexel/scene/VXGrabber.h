#pragma once

#include <GLES2/gl2.h>

#include "vexel/core/VXRef.h"

namespace vexel {

class Texture2D;

// Redirects drawing into a texture through a frame buffer of its own, for the grids' off-screen pass.
class Grabber : public Ref {
public:
    Grabber();
    ~Grabber() override;

    // Makes the texture the frame buffer's colour target; the frame buffer bound before stays bound.
    void attachTexture(Texture2D* texture);
    // From here on drawing goes into the attached texture, over a transparent background.
    void beginCapture(Texture2D* texture);
    // Drawing goes back to the frame buffer bound at beginCapture, with its clear colour.
    void endCapture(Texture2D* texture);

protected:
    GLuint _frameBuffer = 0;
    GLint _previousFrameBuffer = 0;
    GLfloat _savedClearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace vexel
