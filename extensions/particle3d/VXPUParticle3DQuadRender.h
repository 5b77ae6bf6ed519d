#pragma once

#include <cstdint>
#include <string>

#include "extensions/particle3d/VXPUParticle3DEntityRender.h"

namespace vexel {

enum class PUBillboardType : int {
    POINT = 0,
    ORIENTED_COMMON = 1,
    ORIENTED_SELF = 2,
    ORIENTED_SHAPE = 3,
    PERPENDICULAR_COMMON = 4,
    PERPENDICULAR_SELF = 5,
};

// Where the particle's position lies on its quad.
enum class PUBillboardOrigin : int {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    CENTER_LEFT = 3,
    CENTER = 4,
    CENTER_RIGHT = 5,
    BOTTOM_LEFT = 6,
    BOTTOM_CENTER = 7,
    BOTTOM_RIGHT = 8,
};

// What a particle's texture rotation turns: its texture coordinates or its corners.
enum class PUBillboardRotationType : int {
    TEXCOORD = 0,
    VERTEX = 1,
};

// Draws every particle as a quad facing the camera or following a direction, with a cell of a
// texture atlas of rows x columns cells, counted from the top left.
class PUParticle3DQuadRender : public PUParticle3DEntityRender {
public:
    // Four vertices a quad, six 16-bit indices: the most quads one mesh can index.
    static constexpr unsigned MAX_PARTICLES = 10922;

    static PUParticle3DQuadRender* create(const std::string& textureFile = std::string());

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    PURender* clone() override;
    void copyAttributesTo(PUParticle3DQuadRender* target) const;

    // The two perpendicular types are seen from both sides: they draw without face culling.
    void setBillboardType(PUBillboardType type);
    PUBillboardType getBillboardType() const { return _billboardType; }
    void setBillboardOrigin(PUBillboardOrigin origin) { _billboardOrigin = origin; }
    PUBillboardOrigin getBillboardOrigin() const { return _billboardOrigin; }
    void setRotateType(PUBillboardRotationType type) { _rotationType = type; }
    PUBillboardRotationType getRotateType() const { return _rotationType; }
    void setCommonDirection(const Vec3& direction) { _commonDirection = direction; }
    const Vec3& getCommonDirection() const { return _commonDirection; }
    void setCommonUp(const Vec3& up) { _commonUpVector = up; }
    const Vec3& getCommonUp() const { return _commonUpVector; }
    // A count of 0 (or one beyond 16 bits) counts as 1: an atlas has at least one cell a side.
    void setTextureCoordsRows(unsigned rows);
    unsigned short getTextureCoordsRows() const { return _textureCoordsRows; }
    void setTextureCoordsColumns(unsigned columns);
    unsigned short getTextureCoordsColumns() const { return _textureCoordsColumns; }

    // Sets the particle's texture rectangle to its atlas cell; a cell past the last is the last.
    void computeTextureCoords(PUParticle3D* particle) const;

protected:
    PUParticle3DQuadRender();

private:
    PUBillboardType _billboardType = PUBillboardType::POINT;
    PUBillboardOrigin _billboardOrigin = PUBillboardOrigin::CENTER;
    PUBillboardRotationType _rotationType = PUBillboardRotationType::TEXCOORD;
    Vec3 _commonDirection = Vec3(0, 0, 1);
    Vec3 _commonUpVector = Vec3(0, 1, 0);
    unsigned short _textureCoordsRows = 1;
    unsigned short _textureCoordsColumns = 1;
    float _rowStep = 1;
    float _columnStep = 1;
};

} // namespace vexel
