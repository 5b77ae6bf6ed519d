#pragma once

#include "extensions/particle3d/VXPUBehaviour.h"

namespace vexel {

// Makes its particle follow a master particle of another technique until the master expires; the
// slave emitter gives each new particle its master.
class PUSlaveBehaviour : public PUBehaviour {
public:
    static constexpr const char* TYPE = "Slave";

    static PUSlaveBehaviour* create();

    void updateParticle(PUParticle3D* particle, float dt) override;
    PUBehaviour* clone() override;

    PUParticle3D* masterParticle = nullptr; // not retained
};

} // namespace vexel
