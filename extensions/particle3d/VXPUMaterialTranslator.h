#pragma once

#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PUMaterial;
class PUMaterialCache;

// Turns a top-level object of a ".material" script into a material and stores it in the cache.
class VXPUMaterialTranslator : public PUScriptTranslator {
public:
    void setMaterialCache(PUMaterialCache* cache) { _materialCache = cache; }
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

private:
    PUMaterial* _currentMaterial = nullptr;
    PUMaterialCache* _materialCache = nullptr;
};

// A "technique" of a material: its passes write into the parent's material.
class PUMaterialTechniqueTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// A "pass": lighting, colours, blending, depth switches and its texture units.
class PUMaterialPassTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
};

// A "texture_unit": the texture file and its address mode.
class PUMaterialTextureUnitTranslator : public PUScriptTranslator {
public:
    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;
    // Texture names come from files: an absolute name or one with a ".." part names no texture.
    static bool isSafeResourceName(const std::string& name);
};

} // namespace vexel
