#pragma once

// Particle systems loaded from script text written by the test, and their techniques driven by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "tests/particle3d/ParticleScriptTestSupport.h"
#include "vexel/core/VXAutoreleasePool.h"

namespace vexel_test {

class ParticleTechniqueTest : public ::testing::Test {
protected:
    void SetUp() override { srand(5); }
    void TearDown() override { vexel::PoolManager::getInstance()->getCurrentPool()->clear(); }

    vexel::PUParticleSystem3D* load(const std::string& text)
    {
        testing::internal::CaptureStdout();
        vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create(writeScriptFile(text));
        testing::internal::GetCapturedStdout();
        EXPECT_NE(system, nullptr) << text;
        return system;
    }

    static vexel::PUParticleSystem3D* techniqueOf(vexel::PUParticleSystem3D* system, size_t index = 0)
    {
        size_t seen = 0;
        for (vexel::Node* child : system->getChildren())
            if (auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child))
                if (seen++ == index) return technique;
        return nullptr;
    }

    // The technique of "system s { technique t { <body> } }", started.
    vexel::PUParticleSystem3D* startedTechnique(const std::string& body)
    {
        vexel::PUParticleSystem3D* system = load("system s\n{\n technique t\n {\n" + body + "\n }\n}\n");
        if (!system) return nullptr;
        system->startParticleSystem();
        return techniqueOf(system);
    }

    static std::vector<vexel::PUParticle3D*> live(vexel::PUParticleSystem3D* technique)
    {
        const auto& active = technique->getPUParticlePool().getActiveParticles();
        return std::vector<vexel::PUParticle3D*>(active.begin(), active.end());
    }
};

// A Point emitter that sends count particles along +x at 1 unit/s when the technique starts.
inline std::string burst(int count, const std::string& extra = std::string(), const std::string& name = std::string())
{
    return "  emitter Point " + name + "\n  {\n   angle 0\n   direction 1 0 0\n   velocity 1\n   emission_rate " +
           std::to_string(count) + "\n   force_emission true\n" + extra + "  }\n";
}

} // namespace vexel_test
