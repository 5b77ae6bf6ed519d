#pragma once

#include <GLES2/gl2.h>

#include "vexel/core/VXRef.h"

namespace vexel {

class IndexBuffer;
class VertexData;

// A range of vertex data drawn with one primitive mode, through indices when it has them.
class Primitive : public Ref {
public:
    // `indices` may be null (an array draw); null vertex data fails.
    static Primitive* create(VertexData* vertexData, IndexBuffer* indices, GLenum primitiveType);

    // Nothing without vertex data; both buffer bindings are 0 afterwards.
    void draw();

    VertexData* getVertexData() const { return _vertexData; }
    IndexBuffer* getIndexData() const { return _indices; }
    GLenum getPrimitiveType() const { return _primitiveType; }
    void setStart(int start) { _start = start; }
    void setCount(int count) { _count = count; }
    int getStart() const { return _start; }
    int getCount() const { return _count; }

    ~Primitive() override;

protected:
    // Queued render commands read it: a delete hold keeps it (see Ref::holdDeletes).
    bool keptByDeleteHolds() const override { return true; }
    Primitive() = default;
    bool init(VertexData* vertexData, IndexBuffer* indices, GLenum primitiveType);

    VertexData* _vertexData = nullptr; // retained
    IndexBuffer* _indices = nullptr;   // retained, may be null
    int _start = 0;
    int _count = 0;
    GLenum _primitiveType = GL_TRIANGLES;
};

} // namespace vexel
