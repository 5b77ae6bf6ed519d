#pragma once

#include <GLES2/gl2.h>

namespace vexel {

class Director;

// The GL state that a stencil clipping pass changes: the stencil test and the depth write mask,
// saved before the pass and put back after it, so that nested passes each add one bit and leave
// the enclosing levels' test as they found it. Used by the render-time steps of clipping nodes
// and clipping layouts. Main thread only.
struct StencilState {
    GLboolean enabled = GL_FALSE;
    GLuint writeMask = ~0u;
    GLenum func = GL_ALWAYS;
    GLint ref = 0;
    GLuint valueMask = ~0u;
    GLenum fail = GL_KEEP;
    GLenum passDepthFail = GL_KEEP;
    GLenum passDepthPass = GL_KEEP;
    GLboolean depthWriteMask = GL_TRUE;

    // Reads the stencil test and the depth write mask, then turns depth writing off, in GL and in
    // the render state's default state block.
    void saveAndStopDepthWrites();
    // The saved depth write mask, in GL and in the default state block.
    void restoreDepthWrite() const;
    // The saved stencil function, operations and write mask; the test off again when it was off.
    void restoreTest() const;

    // A quad over the whole frame buffer in white, drawn with the stencil settings in force (it
    // clears or sets one level's bit); counted as one draw call of 4 vertices.
    static void drawFullScreenQuad(Director* director);
};

} // namespace vexel
