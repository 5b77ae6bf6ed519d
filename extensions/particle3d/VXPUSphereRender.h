#pragma once

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticle3DEntityRender.h"

namespace vexel {

// Draws every particle as a UV sphere whose diameter is the particle's width, turned by its
// orientation; the texture turns with the particle's texture rotation about the camera's view axis.
class PUSphereRender : public PUParticle3DEntityRender {
public:
    static PUSphereRender* create(const std::string& textureFile = std::string());

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    PURender* clone() override;

    unsigned short getNumberOfRings() const { return _numberOfRings; }
    unsigned short getNumberOfSegments() const { return _numberOfSegments; }
    // The most spheres one mesh can index at the current ring and segment counts (40 at 16 x 16).
    unsigned maxParticles() const;

protected:
    PUSphereRender();
    void prepareMesh(unsigned short particles) override;
    // The unit sphere template and the triangles of each of `count` spheres.
    void buildUnitSpheres(unsigned short count);

private:
    unsigned verticesPerSphere() const { return (_numberOfRings + 1u) * (_numberOfSegments + 1u); }
    unsigned indicesPerSphere() const { return 6u * _numberOfRings * (_numberOfSegments + 1u); }

    unsigned short _numberOfRings = 16;
    unsigned short _numberOfSegments = 16;
    // One unit sphere; every particle's sphere is this one moved, turned and scaled.
    std::vector<PUParticleVertex> _unitSphereVertices;
};

} // namespace vexel
