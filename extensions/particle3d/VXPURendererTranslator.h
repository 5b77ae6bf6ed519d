#pragma once

#include <cstddef>
#include <string>

#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPUScriptTranslator.h"

namespace vexel {

class PURender;

// Turns a "renderer" object of a particle script into the render of its type word, reads the
// kind's keywords and gives the render to the enclosing technique, with the technique's material
// applied: its texture (from the "textures/" folder beside the script's folder), its depth check,
// depth write and blend function.
class PURendererTranslator : public PUScriptTranslator {
public:
    // Makes the render of one kind from an object node and the texture file, with its keywords
    // read; null when the node does not describe one.
    using Builder = PURender* (*)(PUObjectAbstractNode* object, const std::string& textureFile);

    void translate(PUScriptCompiler* compiler, PUAbstractNode* node) override;

    // The builder of a type word (compared exactly), or null.
    static Builder builderFor(const std::string& typeWord);
    // The texture folder of a script: "textures/" beside the script's own folder.
    static std::string textureFolderFor(const std::string& scriptFile);

private:
    PURender* _renderer = nullptr; // what the current translation made; the technique holds it
};

// Reads every property child of the object through the kind's keyword rules; other children and
// properties that match no keyword are skipped.
template <typename R, size_t N>
void readRendererKeywords(const PUPropertyRule<R> (&rules)[N], R* render, PUObjectAbstractNode* object)
{
    for (PUAbstractNode* child : object->children)
        if (child->nodeType == PU_PROPERTY_NODE)
            applyPropertyRule(rules, render, static_cast<PUPropertyAbstractNode*>(child));
}

} // namespace vexel
