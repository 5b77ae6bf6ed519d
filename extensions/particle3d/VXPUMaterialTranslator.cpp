#include "extensions/particle3d/VXPUMaterialTranslator.h"

#include <new>

#include "extensions/particle3d/VXPUMaterialCache.h"

namespace vexel {

namespace {

constexpr uint32_t kGLZero = 0;
constexpr uint32_t kGLOne = 1;
constexpr uint32_t kGLSrcColor = 0x0300;
constexpr uint32_t kGLOneMinusSrcColor = 0x0301;
constexpr uint32_t kGLSrcAlpha = 0x0302;
constexpr uint32_t kGLOneMinusSrcAlpha = 0x0303;
constexpr uint32_t kGLDstColor = 0x0306;
constexpr uint32_t kGLRepeat = 0x2901;
constexpr uint32_t kGLMirroredRepeat = 0x8370;

PUObjectAbstractNode* asObject(PUAbstractNode* node)
{
    return node->nodeType == PU_OBJECT_NODE ? static_cast<PUObjectAbstractNode*>(node) : nullptr;
}

PUPropertyAbstractNode* asProperty(PUAbstractNode* node)
{
    return node->nodeType == PU_PROPERTY_NODE ? static_cast<PUPropertyAbstractNode*>(node) : nullptr;
}

std::string firstValueText(const PUPropertyAbstractNode* property)
{
    return property->values.empty() ? std::string() : property->values.front()->valueText();
}

// "on" or "off"; other words leave the switch alone.
void readSwitch(const PUPropertyAbstractNode* property, bool* target)
{
    if (property->values.size() != 1) return;
    std::string word = firstValueText(property);
    if (word == "on") *target = true;
    if (word == "off") *target = false;
}

void readColour(PUPropertyAbstractNode* property, Vec4* target)
{
    Vec4 colour;
    if (PUScriptTranslator::readVector4(property, &colour)) *target = colour;
}

void readSpecular(const PUPropertyAbstractNode* property, PUMaterial* material)
{
    float values[5] = {0, 0, 0, 0, 0};
    int index = 0;
    for (auto it = property->values.begin(); it != property->values.end() && index < 5; ++it, ++index) {
        float value = 0;
        if (PUScriptTranslator::getFloat(**it, &value)) values[index] = value;
    }
    material->specularColor = Vec4(values[0], values[1], values[2], values[3]);
    material->shininess = values[4];
}

void readSceneBlend(const PUPropertyAbstractNode* property, PUMaterial* material)
{
    if (property->values.empty()) return;
    struct Source {
        const char* word;
        uint32_t src;
        uint32_t dst;
        bool setsDst;
    };
    const Source sources[] = {
        {"add", kGLOne, kGLOne, true},
        {"alpha_blend", kGLSrcAlpha, kGLOneMinusSrcAlpha, true},
        {"colour_blend", kGLSrcColor, kGLOneMinusSrcColor, true},
        {"modulate", kGLDstColor, kGLZero, true},
        {"replace", kGLOne, kGLZero, true},
        {"src_colour", kGLSrcColor, 0, false},
        {"dest_colour", kGLDstColor, 0, false},
    };
    std::string first = firstValueText(property);
    for (const Source& source : sources) {
        if (first != source.word) continue;
        material->blendFunc.src = source.src;
        if (source.setsDst) material->blendFunc.dst = source.dst;
        break;
    }
    if (property->values.size() != 2) return;
    const std::pair<const char*, uint32_t> destinations[] = {
        {"one", kGLOne}, {"zero", kGLZero}, {"src_colour", kGLSrcColor}, {"dest_colour", kGLDstColor}};
    std::string second = property->values.back()->valueText();
    for (const auto& destination : destinations)
        if (second == destination.first) material->blendFunc.dst = destination.second;
}

} // namespace

void VXPUMaterialTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    // A stray word or property at the top of a material script is no material.
    PUObjectAbstractNode* object = asObject(node);
    if (!object) return;
    _currentMaterial = new (std::nothrow) PUMaterial();
    if (!_currentMaterial) return;
    _currentMaterial->fileName = object->file;
    _currentMaterial->name = object->name;
    _currentMaterial->autorelease();
    if (_materialCache) _materialCache->addMaterial(_currentMaterial);
    object->builtObject = _currentMaterial;
    for (PUAbstractNode* child : object->children) {
        PUObjectAbstractNode* technique = asObject(child);
        if (technique && technique->classWord == "technique") PUMaterialTechniqueTranslator().translate(compiler, child);
    }
}

void PUMaterialTechniqueTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    PUObjectAbstractNode* object = asObject(node);
    if (!object) return;
    if (object->parent) object->builtObject = object->parent->builtObject;
    for (PUAbstractNode* child : object->children) {
        PUObjectAbstractNode* pass = asObject(child);
        if (pass && pass->classWord == "pass") PUMaterialPassTranslator().translate(compiler, child);
    }
}

void PUMaterialPassTranslator::translate(PUScriptCompiler* compiler, PUAbstractNode* node)
{
    PUObjectAbstractNode* object = asObject(node);
    auto* material = object ? static_cast<PUMaterial*>(parentBuiltObject(object)) : nullptr;
    if (!material) return;
    object->builtObject = material;
    for (PUAbstractNode* child : object->children) {
        if (PUObjectAbstractNode* unit = asObject(child)) {
            if (unit->classWord == "texture_unit") PUMaterialTextureUnitTranslator().translate(compiler, child);
            continue;
        }
        PUPropertyAbstractNode* property = asProperty(child);
        if (!property) continue;
        const std::string& name = property->name;
        if (name == "lighting")
            readSwitch(property, &material->lightingEnabled);
        else if (name == "ambient")
            readColour(property, &material->ambientColor);
        else if (name == "diffuse")
            readColour(property, &material->diffuseColor);
        else if (name == "specular")
            readSpecular(property, material);
        else if (name == "emissive")
            readColour(property, &material->emissiveColor);
        else if (name == "scene_blend")
            readSceneBlend(property, material);
        else if (name == "depth_check")
            readSwitch(property, &material->depthTest);
        else if (name == "depth_write")
            readSwitch(property, &material->depthWrite);
    }
}

bool PUMaterialTextureUnitTranslator::isSafeResourceName(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void PUMaterialTextureUnitTranslator::translate(PUScriptCompiler*, PUAbstractNode* node)
{
    PUObjectAbstractNode* object = asObject(node);
    auto* material = object ? static_cast<PUMaterial*>(parentBuiltObject(object)) : nullptr;
    if (!material) return;
    for (PUAbstractNode* child : object->children) {
        PUPropertyAbstractNode* property = asProperty(child);
        if (!property || property->values.empty()) continue;
        if (property->name == "texture") {
            std::string file = firstValueText(property);
            if (isSafeResourceName(file)) material->textureFile = file;
        } else if (property->name == "tex_address_mode" && property->values.size() == 1) {
            std::string mode = firstValueText(property);
            if (mode == "clamp") material->wrapMode = PUMaterial::GL_CLAMP_TO_EDGE_MODE;
            if (mode == "repeat") material->wrapMode = kGLRepeat;
            if (mode == "mirror") material->wrapMode = kGLMirroredRepeat;
        }
    }
}

} // namespace vexel
