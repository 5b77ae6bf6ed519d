#pragma once

#include <string>
#include <vector>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXTrianglesCommand.h"

namespace vexel {

// The geometry a sprite draws: indexed triangles with texture coordinates, and the texture
// rectangle (in pixels) and file they came from. Usually it only points at a sprite's quad; a
// polygon sprite's info owns its arrays. Copies always own what they copied.
class PolygonInfo {
public:
    PolygonInfo() = default;
    PolygonInfo(const PolygonInfo& other);
    PolygonInfo& operator=(const PolygonInfo& other);
    ~PolygonInfo();

    // Points at the quad's four vertices (the quad's own memory, which must outlive this record)
    // with the quad indices 0, 1, 2, 3, 2, 1.
    void setQuad(V3F_C4B_T2F_Quad* quad);
    // Takes ownership of arrays allocated with new[] (as AutoPolygon::triangulate returns them).
    void setTriangles(const TrianglesCommand::Triangles& other);

    int getVertCount() const { return static_cast<int>(triangles.vertCount); }
    // Spelled so: the name callers know.
    int getTriaglesCount() const { return static_cast<int>(triangles.indexCount / 3); }
    // Signed: the sign follows the winding of the triangles.
    float getArea() const;

    bool isVertsOwner() const { return _isVertsOwner; }

    Rect rect;
    std::string filename;
    TrianglesCommand::Triangles triangles;

private:
    void releaseVertsAndIndices();

    bool _isVertsOwner = true;
};

} // namespace vexel
