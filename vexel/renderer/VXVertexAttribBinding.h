#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "vexel/core/VXRef.h"
#include "vexel/renderer/VXGLProgramState.h"

namespace vexel {

class MeshIndexData;

// How one mesh part's vertex layout feeds the attributes of one program state; recorded in a vertex
// array object when the device shares them, set up again at every bind otherwise. One binding is
// shared by everything that draws the same mesh part with the same program state.
class VertexAttribBinding : public Ref {
public:
    // The live binding of exactly this pair, or a new one; null when it cannot be made.
    static VertexAttribBinding* create(MeshIndexData* meshIndexData, GLProgramState* glProgramState);
    ~VertexAttribBinding() override;

    void bind();
    void unbind();
    uint32_t getVertexAttribsFlags() const { return _vertexAttribsFlags; }

    // For an attribute the program has: stores the pointer setup and sets its location's bit.
    void setVertexAttribPointer(const std::string& name, GLint size, GLenum type, GLboolean normalized,
                                GLsizei stride, const GLvoid* pointer);

protected:
    VertexAttribBinding() = default;
    bool init(MeshIndexData* meshIndexData, GLProgramState* glProgramState);
    void parseAttributes();
    void applyAttributeValues();

    GLuint _handle = 0; // vertex array object, 0 without one
    MeshIndexData* _meshIndexData = nullptr;   // retained
    GLProgramState* _glProgramState = nullptr; // retained
    std::unordered_map<std::string, VertexAttribValue> _attributes;
    uint32_t _vertexAttribsFlags = 0;
};

} // namespace vexel
