#include "extensions/particle3d/VXPUParticle3DQuadRender.h"

#include <algorithm>
#include <cmath>

#include "extensions/particle3d/VXParticleSystem3D.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

namespace {

Vec3 billboardCross(const Vec3& a, const Vec3& b)
{
    Vec3 result;
    Vec3::cross(a, b, &result);
    return result;
}

// The (h, v) factors that move a quad so that the particle sits at the named corner or edge.
void billboardOriginFactors(PUBillboardOrigin origin, float* h, float* v)
{
    const int index = static_cast<int>(origin);
    const int column = index % 3; // left, centre, right
    const int row = index / 3; // top, centre, bottom
    *h = 1.0f - static_cast<float>(column);
    *v = static_cast<float>(row) - 1.0f;
}

unsigned short atlasCellCount(unsigned count)
{
    return count == 0 || count > 0xFFFF ? 1 : static_cast<unsigned short>(count);
}

} // namespace

PUParticle3DQuadRender::PUParticle3DQuadRender() : PUParticle3DEntityRender(false) {}

PUParticle3DQuadRender* PUParticle3DQuadRender::create(const std::string& textureFile)
{
    auto* render = new PUParticle3DQuadRender();
    render->setupDrawResources(textureFile);
    render->autorelease();
    return render;
}

void PUParticle3DQuadRender::setBillboardType(PUBillboardType type)
{
    _billboardType = type;
    const bool twoSided =
        type == PUBillboardType::PERPENDICULAR_COMMON || type == PUBillboardType::PERPENDICULAR_SELF;
    if (_drawStateBlock) _drawStateBlock->setCullFace(!twoSided);
}

void PUParticle3DQuadRender::setTextureCoordsRows(unsigned rows)
{
    _textureCoordsRows = atlasCellCount(rows);
    _rowStep = 1.0f / _textureCoordsRows;
}

void PUParticle3DQuadRender::setTextureCoordsColumns(unsigned columns)
{
    _textureCoordsColumns = atlasCellCount(columns);
    _columnStep = 1.0f / _textureCoordsColumns;
}

void PUParticle3DQuadRender::computeTextureCoords(PUParticle3D* particle) const
{
    if (_textureCoordsRows == 1 && _textureCoordsColumns == 1) return;
    const unsigned lastCell = static_cast<unsigned>(_textureCoordsRows) * _textureCoordsColumns - 1;
    const unsigned cell = std::min<unsigned>(particle->textureCoord, lastCell);
    const unsigned column = cell % _textureCoordsColumns;
    const unsigned row = cell / _textureCoordsColumns;
    const float uMin = column * _columnStep;
    const float vMin = (_textureCoordsRows - 1 - row) * _rowStep;
    particle->uvLowerLeft = Vec2(uMin, vMin);
    particle->uvUpperRight = Vec2(uMin + _columnStep, vMin + _rowStep);
}

void PUParticle3DQuadRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    size_t n = 0;
    PUParticle3DPool* pool = beginMesh(system, MAX_PARTICLES, 4, 6, &n);
    if (!pool) return;
    if (_vertices.size() < 4 * n) {
        _vertices.resize(4 * n);
        _indices.resize(6 * n);
    }

    Vec3 camRight, camUp, camBack;
    visitingCameraAxes(&camRight, &camUp, &camBack);
    Vec3 right = camRight, up = camUp, normal = camBack;
    float h = 0, v = 0;
    billboardOriginFactors(_billboardOrigin, &h, &v);

    switch (_billboardType) {
    case PUBillboardType::ORIENTED_COMMON:
        up = _commonDirection.getNormalized();
        right = billboardCross(up, camBack).getNormalized();
        break;
    case PUBillboardType::PERPENDICULAR_COMMON:
        up = _commonUpVector.getNormalized();
        right = billboardCross(up, _commonDirection).getNormalized();
        normal = _commonDirection;
        break;
    default: break;
    }

    size_t k = 0;
    for (PUParticle3D* p : pool->getActiveParticles()) {
        if (k == n) break;
        computeTextureCoords(p);
        switch (_billboardType) {
        case PUBillboardType::ORIENTED_SELF:
            up = p->direction.getNormalized();
            right = billboardCross(p->direction, camBack).getNormalized();
            break;
        case PUBillboardType::ORIENTED_SHAPE:
            up = Vec3(p->orientation.x, p->orientation.y, p->orientation.z).getNormalized();
            right = billboardCross(up, camBack).getNormalized();
            break;
        case PUBillboardType::PERPENDICULAR_SELF: {
            const Vec3 d = p->direction.getNormalized();
            right = billboardCross(_commonUpVector, d).getNormalized();
            up = billboardCross(d, right).getNormalized();
            normal = d;
            break;
        }
        default: break;
        }

        const Vec3 halfRight = right * (p->width * 0.5f);
        const Vec3 halfUp = up * (p->height * 0.5f);
        const Vec3 offset = halfRight * h + halfUp * v;
        const Vec3 corners[4] = {-halfRight - halfUp + offset, halfRight - halfUp + offset,
                                 -halfRight + halfUp + offset, halfRight + halfUp + offset};
        const Vec2 lo = p->uvLowerLeft, hi = p->uvUpperRight;
        Vec2 uvs[4] = {Vec2(lo.x, lo.y), Vec2(hi.x, lo.y), Vec2(lo.x, hi.y), Vec2(hi.x, hi.y)};

        const size_t b = 4 * k;
        if (_rotationType == PUBillboardRotationType::VERTEX) {
            Mat4 turn;
            Mat4::createRotation(normal.getNormalized(), -p->textureRotation, &turn);
            for (int i = 0; i < 4; ++i) {
                Vec3 corner;
                turn.transformVector(corners[i], &corner);
                _vertices[b + i].position = p->position + corner;
            }
        } else {
            const Vec2 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f);
            const float c = std::cos(p->textureRotation), s = std::sin(p->textureRotation);
            for (int i = 0; i < 4; ++i) {
                const float dx = uvs[i].x - centre.x, dy = uvs[i].y - centre.y;
                uvs[i] = Vec2(centre.x + dx * c + dy * s, centre.y + dy * c - dx * s);
                _vertices[b + i].position = p->position + corners[i];
            }
        }
        for (int i = 0; i < 4; ++i) {
            _vertices[b + i].texCoord = uvs[i];
            _vertices[b + i].color = p->color;
        }

        const uint16_t base = static_cast<uint16_t>(b);
        const uint16_t quad[6] = {base, uint16_t(base + 1), uint16_t(base + 3),
                                  base, uint16_t(base + 3), uint16_t(base + 2)};
        std::copy(quad, quad + 6, _indices.begin() + 6 * k);
        ++k;
    }

    _vertices.resize(4 * n);
    _indices.resize(6 * n);
    drawMesh(renderer, transform, system->getBlendFunc(), _vertices.size(), _indices.size());
}

void PUParticle3DQuadRender::copyAttributesTo(PUParticle3DQuadRender* target) const
{
    if (!target || target == this) return;
    PURender::copyAttributesTo(target);
    target->setBillboardType(_billboardType);
    target->_billboardOrigin = _billboardOrigin;
    target->_rotationType = _rotationType;
    target->_commonDirection = _commonDirection;
    target->_commonUpVector = _commonUpVector;
    target->_textureCoordsRows = _textureCoordsRows;
    target->_textureCoordsColumns = _textureCoordsColumns;
    target->_rowStep = _rowStep;
    target->_columnStep = _columnStep;
}

PURender* PUParticle3DQuadRender::clone()
{
    PUParticle3DQuadRender* copy = create(_textureFile);
    copyAttributesTo(copy);
    return copy;
}

} // namespace vexel
