#include "extensions/particle3d/VXPUSphereRender.h"

#include <algorithm>
#include <cmath>

#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

PUSphereRender::PUSphereRender() : PUParticle3DEntityRender(false) {}

PUSphereRender* PUSphereRender::create(const std::string& textureFile)
{
    auto* render = new PUSphereRender();
    render->setupDrawResources(textureFile);
    render->autorelease();
    return render;
}

unsigned PUSphereRender::maxParticles() const
{
    const unsigned indexRange = 0x10000;
    if (_numberOfRings == 0 || _numberOfSegments == 0) return 0;
    return std::min(indexRange / indicesPerSphere(), indexRange / verticesPerSphere());
}

void PUSphereRender::buildUnitSpheres(unsigned short count)
{
    const float phiStep = static_cast<float>(M_PI / _numberOfRings);
    const float thetaStep = static_cast<float>(2.0 * M_PI / _numberOfSegments);
    _unitSphereVertices.clear();
    for (unsigned r = 0; r <= _numberOfRings; ++r) {
        for (unsigned s = 0; s <= _numberOfSegments; ++s) {
            const float phi = phiStep * r, theta = thetaStep * s;
            PUParticleVertex vertex;
            vertex.position = Vec3(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
            vertex.texCoord = Vec2(static_cast<float>(s) / _numberOfSegments,
                                   1.0f - static_cast<float>(r) / _numberOfRings);
            vertex.color = Vec4(1, 1, 1, 1);
            _unitSphereVertices.push_back(vertex);
        }
    }
    _indices.clear();
    _indices.reserve(static_cast<size_t>(count) * indicesPerSphere());
    const unsigned ring = _numberOfSegments + 1u;
    unsigned v = 0;
    for (unsigned sphere = 0; sphere < count; ++sphere) {
        for (unsigned r = 0; r <= _numberOfRings; ++r) {
            for (unsigned s = 0; s <= _numberOfSegments; ++s, ++v) {
                if (r == _numberOfRings) continue;
                const uint16_t quad[6] = {uint16_t(v + ring), uint16_t(v), uint16_t(v + ring - 1),
                                          uint16_t(v + ring), uint16_t(v + 1), uint16_t(v)};
                _indices.insert(_indices.end(), quad, quad + 6);
            }
        }
    }
}

void PUSphereRender::prepareMesh(unsigned short particles)
{
    _vertices.resize(static_cast<size_t>(particles) * verticesPerSphere());
    buildUnitSpheres(particles);
}

void PUSphereRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    const unsigned vps = verticesPerSphere(), ips = indicesPerSphere();
    size_t n = 0;
    PUParticle3DPool* pool = beginMesh(system, maxParticles(), vps, ips, &n);
    if (!pool) return;

    const Vec3 axis = visitingCameraBack();
    size_t k = 0;
    for (PUParticle3D* p : pool->getActiveParticles()) {
        if (k == n) break;
        Mat4 placement;
        Mat4::createRotation(p->orientation, &placement);
        const float radius = p->width * 0.5f;
        placement.scale(radius, radius, radius);
        placement.m[12] = p->position.x;
        placement.m[13] = p->position.y;
        placement.m[14] = p->position.z;
        Mat4 turn;
        Mat4::createRotation(axis, p->textureRotation, &turn);
        for (unsigned j = 0; j < vps; ++j) {
            const PUParticleVertex& unit = _unitSphereVertices[j];
            PUParticleVertex& vertex = _vertices[k * vps + j];
            vertex.position = unit.position;
            placement.transformPoint(&vertex.position);
            vertex.color = p->color;
            vertex.texCoord = turnedTexCoord(turn, unit.texCoord.x, unit.texCoord.y);
        }
        ++k;
    }
    drawMesh(renderer, transform, system->getBlendFunc(), n * vps, n * ips);
}

PURender* PUSphereRender::clone()
{
    PUSphereRender* copy = create(_textureFile);
    PURender::copyAttributesTo(copy);
    copy->_numberOfRings = _numberOfRings;
    copy->_numberOfSegments = _numberOfSegments;
    return copy;
}

} // namespace vexel
