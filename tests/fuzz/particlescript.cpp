// Particle and material scripts: tokenized, parsed, converted into abstract nodes and translated,
// once as a particle system and once as materials.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "extensions/particle3d/VXPUMaterialTranslator.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "extensions/particle3d/VXPUTranslateManager.h"
#include "vexel/core/VXAutoreleasePool.h"

namespace {

// A few frames of every technique, so that observers fire their handlers. Techniques with large
// quotas (bounded by the translator, but still slow to fill on every input) are left out unless
// `all` says otherwise.
void runTechniques(vexel::PUParticleSystem3D* system, bool all)
{
    std::vector<vexel::PUParticleSystem3D*> techniques;
    for (vexel::Node* child : system->getChildren()) {
        auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child);
        if (technique && (all || (technique->getParticleQuota() <= 1000 && technique->getEmittedEmitterQuota() <= 100 &&
                                  technique->getEmittedSystemQuota() <= 10)))
            techniques.push_back(technique);
    }
    for (int frame = 0; frame < 4; ++frame)
        for (vexel::PUParticleSystem3D* technique : techniques) technique->update(1.0f / 30);
}

// The nested mode: after a first byte of 1 (no script starts so), the bytes describe techniques
// that carry, follow and feed one another, written out as a script here, so that techniques
// carrying themselves or each other, deep carried levels, slaves of each other, placement chains,
// trails at the quota cap, tiny line steps and many octaves are reached without the fuzzer having to
// find text that names other techniques. Byte by byte: the count of techniques (1 to 6), then for each
// five bytes: its quotas, what its emitter does (plain, carry technique n, slave of technique n,
// carry an emitter), the technique n, its observer and its affectors and renderer.
std::string nestedScript(const uint8_t* data, size_t size)
{
    size_t at = 0;
    const auto next = [&]() -> int { return at < size ? data[at++] : 0; };
    static const char* const kQuotas[] = {"10", "1000", "32768", "0"};
    static const char* const kCarried[] = {"1", "4", "32", "0"};
    const int count = next() % 6 + 1;
    std::string out = "system s\n{\n";
    for (int t = 0; t < count; ++t) {
        const int quotas = next(), emits = next(), other = next() % count, observer = next(), extras = next();
        const std::string otherName = "t" + std::to_string(other);
        out += " technique t" + std::to_string(t) + "\n {\n  visual_particle_quota " + kQuotas[quotas % 4] +
               "\n  emitted_technique_quota " + kCarried[(quotas >> 2) % 4] + "\n  emitted_emitter_quota " +
               kCarried[(quotas >> 4) % 4] + "\n";
        switch (emits % 4) {
        case 0: out += "  emitter Point e\n  {\n   emission_rate 10\n  }\n"; break;
        case 1: out += "  emitter Point e\n  {\n   emission_rate 10\n   emits technique_particle " + otherName + "\n  }\n"; break;
        case 2: out += "  emitter Slave e\n  {\n   master_technique_name " + otherName + "\n  }\n"
                       "  emitter Point f\n  {\n   emission_rate 5\n  }\n"; break;
        default: out += "  emitter Point e\n  {\n   emission_rate 10\n   emits emitter_particle f\n  }\n"
                        "  emitter Point f\n  {\n   emission_rate 10\n  }\n"; break;
        }
        if (observer & 1)
            out += std::string("  observer ") + ((observer & 2) ? "OnEmission" : "OnExpire") +
                   "\n  {\n   handler DoPlacementParticle\n   {\n    force_emitter e\n    number_of_particles " +
                   std::to_string((observer >> 2) % 8) + "\n   }\n  }\n";
        if (extras & 1) out += "  affector Line\n  {\n   end 1 0 0\n   time_step 1e-20\n  }\n";
        if (extras & 2) out += "  affector ForceField\n  {\n   octaves " + std::to_string((extras & 4) ? 65535 : 3) + "\n  }\n";
        if (extras & 8) out += "  renderer RibbonTrail\n  {\n   max_elements 2\n   colour_change 0 0 0 0\n  }\n";
        out += " }\n";
    }
    return out + "}\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bool nested = size > 0 && data[0] == 1;
    const std::string text = nested ? nestedScript(data + 1, size - 1) : std::string(reinterpret_cast<const char*>(data), size);
    vexel::PUScriptTokenList tokens;
    vexel::PUScriptLexer().tokenize(text, "fuzz.pu", tokens);
    vexel::PUConcreteNodeList roots;
    vexel::PUScriptParser().parse(roots, tokens);
    // One cache entry, replaced by every input.
    vexel::PUScriptCompiler* compiler = vexel::PUScriptCompiler::getInstance();
    if (compiler->buildAbstractNodes(roots, "fuzz.pu")) {
        bool first = false;
        if (const vexel::PUAbstractNodeList* nodes = compiler->compile("fuzz.pu", &first)) {
            for (const vexel::PUAbstractNode* node : *nodes) delete node->deepCopy();
            if (vexel::PUParticleSystem3D* system = vexel::PUParticleSystem3D::create()) {
                vexel::PUTranslateManager::getInstance()->translateParticleScript(system, *nodes);
                system->startParticleSystem();
                system->update(1.0f / 30);
                // The nested mode is what the limits are for: every technique runs, whatever its quotas.
                runTechniques(system, nested);
                system->stopParticleSystem();
            }
            // Materials go to no cache: each is freed with the pool below.
            vexel::PUTranslateManager::getInstance()->translateMaterialScript(nullptr, *nodes);
        }
    }
    for (vexel::PUConcreteNode* root : roots) delete root;
    for (vexel::PUScriptToken* token : tokens) delete token;
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
