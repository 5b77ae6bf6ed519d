#pragma once

#include <cstdint>

#include "vexel/math/VXMat4.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class Technique;
class VertexAttribBinding;

// One drawing pass of a technique: a program state with its uniform values, an optional vertex
// attribute binding, a texture and render-state settings inherited along pass -> technique -> material.
class Pass : public RenderState {
public:
    static Pass* create(Technique* technique);
    static Pass* createWithGLProgramState(Technique* technique, GLProgramState* glProgramState);

    GLProgramState* getGLProgramState() const { return _glProgramState; }
    void setGLProgramState(GLProgramState* glProgramState);
    void setVertexAttribBinding(VertexAttribBinding* binding);
    VertexAttribBinding* getVertexAttributeBinding() const { return _vertexAttribBinding; }

    // Program, texture and state block together: meshes with equal hashes can share state.
    uint32_t getHash();

    void bind(const Mat4& modelView, bool bindAttributes = true);
    void unbind();

    // A copy under the same technique.
    Pass* clone() const;
    // The clone's parent is `technique`, so that it never refers to the pass it was copied from.
    Pass* clone(Technique* technique) const;

    ~Pass() override;

private:
    Pass() = default;
    bool init(Technique* technique, GLProgramState* glProgramState);
    // The pass's own program state, or else that of the node its material is attached to.
    GLProgramState* resolveGLProgramState() const;

    GLProgramState* _glProgramState = nullptr;
    VertexAttribBinding* _vertexAttribBinding = nullptr;
};

} // namespace vexel
