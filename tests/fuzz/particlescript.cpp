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
// quotas (bounded by the translator, but still slow to fill on every input) are left out.
void runTechniques(vexel::PUParticleSystem3D* system)
{
    std::vector<vexel::PUParticleSystem3D*> techniques;
    for (vexel::Node* child : system->getChildren()) {
        auto* technique = dynamic_cast<vexel::PUParticleSystem3D*>(child);
        if (technique && technique->getParticleQuota() <= 1000 && technique->getEmittedEmitterQuota() <= 100 &&
            technique->getEmittedSystemQuota() <= 10)
            techniques.push_back(technique);
    }
    for (int frame = 0; frame < 4; ++frame)
        for (vexel::PUParticleSystem3D* technique : techniques) technique->update(1.0f / 30);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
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
                runTechniques(system);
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
