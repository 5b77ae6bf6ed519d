#pragma once

#include <string>

#include "extensions/particle3d/VXPUParticle3DEntityRender.h"

namespace vexel {

// Draws every particle as an axis-aligned box of its width, height and depth; the texture turns
// with the particle's texture rotation about the camera's view axis.
class PUParticle3DBoxRender : public PUParticle3DEntityRender {
public:
    // Eight vertices and 36 16-bit indices a box: the most boxes one mesh can index.
    static constexpr unsigned MAX_PARTICLES = 1820;

    static PUParticle3DBoxRender* create(const std::string& textureFile = std::string());

    void render(Renderer* renderer, const Mat4& transform, ParticleSystem3D* system) override;
    PURender* clone() override;

protected:
    PUParticle3DBoxRender();
    void prepareMesh(unsigned short particles) override;
    // The twelve triangles of each of `count` boxes.
    void buildBoxIndices(unsigned short count);
};

} // namespace vexel
