#pragma once

#include <GLES2/gl2.h>

#include "vexel/math/VXMat4.h"

namespace vexel {

class Camera;
class GLProgramState;
class Renderer;

// The cube with corners at ±1 that both sky boxes draw (the camera's sky-box brush and the Skybox
// node): 8 corners of 3 floats and 36 byte indices in static buffers of its own, in a vertex array
// object when the configuration allows them. Each owner has its own cube. Main thread, GL current.
class SkyboxCube {
public:
    SkyboxCube() = default;
    SkyboxCube(const SkyboxCube&) = delete;
    SkyboxCube& operator=(const SkyboxCube&) = delete;
    ~SkyboxCube() { destroy(); }

    // Uploads the cube into new GL objects; the state's "a_position" is recorded into the vertex
    // array object. Names held before are overwritten, not deleted (after a context loss they are
    // gone already).
    void build(GLProgramState* state);
    // Deletes the GL objects and zeroes their names.
    void destroy();
    bool isBuilt() const { return _vertexBuffer != 0; }

    // Draws the 36 indices and adds one batch of 8 vertices to the renderer's statistics.
    void draw(Renderer* renderer) const;

    // The fixed-function state a sky draws with, also recorded in the renderer's default state
    // block, and left in force: depth test on with the given function, depth writes on when asked
    // (else untouched), back faces culled, blending off.
    static void applyDrawState(GLenum depthFunction, bool writeDepth);
    // What the sky shader turns its corners by: the camera's world rotation, no translation.
    static Mat4 cameraRotation(const Camera* camera);
    // A new state (autoreleased) of the sky program with "a_position" read from the cube's buffer;
    // null without the program.
    static GLProgramState* createProgramState();

private:
    GLuint _vertexArray = 0;
    GLuint _vertexBuffer = 0;
    GLuint _indexBuffer = 0;
};

} // namespace vexel
