#include "extensions/particle3d/VXPUParticle3DBoxRender.h"

#include <algorithm>

#include "extensions/particle3d/VXPUParticleSystem3D.h"

namespace vexel {

namespace {

struct BoxCorner {
    float x, y, z; // the half extent's sign on each axis
    float u, v; // texture coordinate before the texture rotation
};

const BoxCorner kBoxCorners[8] = {
    {-1, -1, +1, 0, 0.75f}, {+1, -1, +1, 0, 0.25f}, {+1, +1, +1, 0.5f, 0.25f}, {-1, +1, +1, 0.5f, 0.75f},
    {+1, -1, -1, 0, 0},     {-1, -1, -1, 0, 1},     {-1, +1, -1, 0.5f, 1},     {+1, +1, -1, 0.5f, 0},
};

const uint16_t kBoxTriangles[36] = {0, 2, 3, 0, 1, 2, 1, 7, 2, 1, 4, 7, 4, 6, 7, 4, 5, 6,
                                    5, 3, 6, 5, 0, 3, 3, 7, 6, 3, 2, 7, 5, 1, 0, 5, 4, 1};

} // namespace

PUParticle3DBoxRender::PUParticle3DBoxRender() : PUParticle3DEntityRender(false) {}

PUParticle3DBoxRender* PUParticle3DBoxRender::create(const std::string& textureFile)
{
    auto* render = new PUParticle3DBoxRender();
    render->setupDrawResources(textureFile);
    render->autorelease();
    return render;
}

void PUParticle3DBoxRender::buildBoxIndices(unsigned short count)
{
    _indices.resize(static_cast<size_t>(count) * 36);
    for (unsigned box = 0; box < count; ++box)
        for (unsigned i = 0; i < 36; ++i)
            _indices[box * 36 + i] = static_cast<uint16_t>(box * 8 + kBoxTriangles[i]);
}

void PUParticle3DBoxRender::prepareMesh(unsigned short particles)
{
    _vertices.resize(static_cast<size_t>(particles) * 8);
    buildBoxIndices(particles);
}

void PUParticle3DBoxRender::render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system)
{
    size_t n = 0;
    PUParticle3DPool* pool = beginMesh(system, MAX_PARTICLES, 8, 36, &n);
    if (!pool) return;

    const Vec3 axis = visitingCameraBack();
    size_t k = 0;
    for (PUParticle3D* p : pool->getActiveParticles()) {
        if (k == n) break;
        Mat4 turn;
        Mat4::createRotation(axis, p->textureRotation, &turn);
        const Vec3 half(p->width * 0.5f, p->height * 0.5f, p->depth * 0.5f);
        for (int j = 0; j < 8; ++j) {
            const BoxCorner& corner = kBoxCorners[j];
            PUParticleVertex& vertex = _vertices[8 * k + j];
            vertex.position = p->position + Vec3(corner.x * half.x, corner.y * half.y, corner.z * half.z);
            vertex.color = p->color;
            vertex.texCoord = turnedTexCoord(turn, corner.u, corner.v);
        }
        ++k;
    }
    drawMesh(renderer, transform, system->getBlendFunc(), 8 * n, 36 * n);
}

PURender* PUParticle3DBoxRender::clone()
{
    PUParticle3DBoxRender* copy = create(_textureFile);
    PURender::copyAttributesTo(copy);
    return copy;
}

} // namespace vexel
