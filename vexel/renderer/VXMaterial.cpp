#include "vexel/renderer/VXMaterial.h"

#include <strings.h>

#include <cstring>
#include <new>

#include "vexel/core/VXProperties.h"
#include "vexel/math/VXMat4.h"
#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXPass.h"
#include "vexel/renderer/VXTechnique.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

namespace material_parsing {

struct GLEnumName {
    const char* name;
    GLenum value;
};

// `fallback` for a missing or unknown value, so that a sampler never sets a parameter GL rejects.
GLenum lookUpEnum(const char* value, const GLEnumName* table, size_t count, GLenum fallback)
{
    if (!value) return fallback;
    for (size_t i = 0; i < count; ++i) {
        if (strcasecmp(value, table[i].name) == 0) return table[i].value;
    }
    return fallback;
}

const GLEnumName kWrapModes[] = {{"REPEAT", GL_REPEAT}, {"CLAMP_TO_EDGE", GL_CLAMP_TO_EDGE}};
const GLEnumName kMinFilters[] = {
    {"NEAREST", GL_NEAREST},
    {"LINEAR", GL_LINEAR},
    {"NEAREST_MIPMAP_NEAREST", GL_NEAREST_MIPMAP_NEAREST},
    {"LINEAR_MIPMAP_NEAREST", GL_LINEAR_MIPMAP_NEAREST},
    {"NEAREST_MIPMAP_LINEAR", GL_NEAREST_MIPMAP_LINEAR},
    {"LINEAR_MIPMAP_LINEAR", GL_LINEAR_MIPMAP_LINEAR},
};
const GLEnumName kMagFilters[] = {{"NEAREST", GL_NEAREST}, {"LINEAR", GL_LINEAR}};

template <size_t N>
GLenum lookUp(const char* value, const GLEnumName (&table)[N], GLenum fallback)
{
    return lookUpEnum(value, table, N, fallback);
}

} // namespace material_parsing

Material* Material::createWithFilename(const std::string& path)
{
    const size_t hash = path.find('#');
    const std::string file = path.substr(0, hash);
    FileUtils* fileUtils = FileUtils::getInstance();
    const std::string fullPath = fileUtils ? fileUtils->fullPathForFilename(file) : std::string();
    if (fullPath.empty()) return nullptr;

    Properties* properties =
        Properties::createNonRefCounted(hash == std::string::npos ? fullPath : fullPath + path.substr(hash));
    if (!properties) return nullptr;
    // A selected namespace is the material itself; a whole file holds it as its first namespace.
    Properties* materialProperties = properties;
    if (std::strlen(properties->getNamespace()) == 0) materialProperties = properties->getNextNamespace();
    Material* material = materialProperties ? createWithProperties(materialProperties) : nullptr;
    delete properties;
    return material;
}

Material* Material::createWithProperties(Properties* materialProperties)
{
    if (!materialProperties) return nullptr;
    return createAutoreleased(new (std::nothrow) Material(),
                              [=](Material* material) { return material->initWithProperties(materialProperties); });
}

Material* Material::createWithGLStateProgram(GLProgramState* glProgramState)
{
    Material* material = createAutoreleased(new (std::nothrow) Material(),
                                            [](Material* m) { return m->_state != nullptr; });
    if (!material) return nullptr;
    Technique* technique = Technique::createWithGLProgramState(material, glProgramState);
    if (!technique) return nullptr;
    material->addTechnique(technique);
    material->_currentTechnique = technique;
    return material;
}

Material::~Material() = default;

bool Material::initWithProperties(Properties* materialProperties)
{
    if (!_state) return false;
    _name = materialProperties->getId();
    materialProperties->rewind();
    while (Properties* space = materialProperties->getNextNamespace()) {
        const char* kind = space->getNamespace();
        if (std::strcmp(kind, "technique") == 0) {
            parseTechnique(space);
        } else if (std::strcmp(kind, "renderState") == 0) {
            parseRenderState(this, space);
        }
    }
    return true;
}

bool Material::parseTechnique(Properties* techniqueProperties)
{
    Technique* technique = Technique::create(this);
    if (!technique) return false;
    technique->setName(techniqueProperties->getId());
    addTechnique(technique);
    if (!_currentTechnique) _currentTechnique = technique;

    techniqueProperties->rewind();
    while (Properties* space = techniqueProperties->getNextNamespace()) {
        const char* kind = space->getNamespace();
        if (std::strcmp(kind, "pass") == 0) {
            parsePass(technique, space);
        } else if (std::strcmp(kind, "renderState") == 0) {
            parseRenderState(this, space);
        }
    }
    return true;
}

bool Material::parsePass(Technique* technique, Properties* passProperties)
{
    Pass* pass = Pass::create(technique);
    if (!pass) return false;
    technique->addPass(pass);

    passProperties->rewind();
    while (Properties* space = passProperties->getNextNamespace()) {
        const char* kind = space->getNamespace();
        if (std::strcmp(kind, "shader") == 0) {
            parseShader(pass, space);
        } else if (std::strcmp(kind, "renderState") == 0) {
            parseRenderState(pass, space);
        } else {
            break;
        }
    }
    // The cursor stopped mid-list: leave the tree as a later reader expects it.
    passProperties->rewind();
    return true;
}

bool Material::parseShader(Pass* pass, Properties* shaderProperties)
{
    const char* vertexShader = shaderProperties->getString("vertexShader", nullptr);
    const char* fragmentShader = shaderProperties->getString("fragmentShader", nullptr);
    if (!vertexShader || !fragmentShader) return false;
    const char* defines = shaderProperties->getString("defines", "");

    GLProgramState* state = GLProgramState::getOrCreateWithShaders(vertexShader, fragmentShader, defines ? defines : "");
    if (!state) return false;
    pass->setGLProgramState(state);

    shaderProperties->rewind();
    while (const char* property = shaderProperties->getNextProperty()) {
        const std::string name = property;
        if (name == "vertexShader" || name == "fragmentShader" || name == "defines") continue;
        switch (shaderProperties->getType()) {
        case Properties::Type::NUMBER:
            state->setUniformFloat(name, shaderProperties->getFloat());
            break;
        case Properties::Type::VECTOR2: {
            Vec2 value;
            shaderProperties->getVec2(property, &value);
            state->setUniformVec2(name, value);
            break;
        }
        case Properties::Type::VECTOR3: {
            Vec3 value;
            shaderProperties->getVec3(property, &value);
            state->setUniformVec3(name, value);
            break;
        }
        case Properties::Type::VECTOR4: {
            Vec4 value;
            shaderProperties->getVec4(property, &value);
            state->setUniformVec4(name, value);
            break;
        }
        case Properties::Type::MATRIX: {
            Mat4 value;
            shaderProperties->getMat4(property, &value);
            state->setUniformMat4(name, value);
            break;
        }
        default: {
            const char* value = shaderProperties->getString();
            state->setParameterAutoBinding(name, value ? value : "");
            break;
        }
        }
    }

    shaderProperties->rewind();
    while (Properties* space = shaderProperties->getNextNamespace()) {
        if (std::strcmp(space->getNamespace(), "sampler") == 0) parseSampler(state, space);
    }
    return true;
}

bool Material::parseSampler(GLProgramState* glProgramState, Properties* samplerProperties)
{
    using namespace material_parsing;
    const char* path = samplerProperties->getString("path", nullptr);
    if (!path || !*path) return false;
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache ? cache->addImage(path) : nullptr;
    if (!texture) return false;

    const char* mipmap = samplerProperties->getString("mipmap", "false");
    const bool useMipmap = mipmap && strcasecmp(mipmap, "true") == 0;
    if (useMipmap) texture->generateMipmap();

    Texture2D::TexParams params;
    params.wrapS = lookUp(samplerProperties->getString("wrapS", nullptr), kWrapModes, GL_CLAMP_TO_EDGE);
    params.wrapT = lookUp(samplerProperties->getString("wrapT", nullptr), kWrapModes, GL_CLAMP_TO_EDGE);
    params.minFilter = lookUp(samplerProperties->getString("minFilter", nullptr), kMinFilters,
                              useMipmap ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
    params.magFilter = lookUp(samplerProperties->getString("magFilter", nullptr), kMagFilters, GL_LINEAR);
    texture->setTexParameters(params);
    glProgramState->setUniformTexture(samplerProperties->getId(), texture);
    return true;
}

void Material::parseRenderState(RenderState* renderState, Properties* renderStateProperties)
{
    RenderState::StateBlock* block = renderState->getStateBlock();
    if (!block) return;
    renderStateProperties->rewind();
    while (const char* property = renderStateProperties->getNextProperty()) {
        const std::string name = property;
        const char* value = renderStateProperties->getString();
        block->setState(name, value ? value : "");
    }
}

Material* Material::clone() const
{
    Material* copy = createAutoreleased(new (std::nothrow) Material(), [](Material* m) { return m->_state != nullptr; });
    if (!copy) return nullptr;
    RenderState::cloneInto(copy);
    for (Technique* technique : _techniques) {
        Technique* techniqueCopy = technique->clone(copy);
        if (!techniqueCopy) continue;
        copy->addTechnique(techniqueCopy);
        if (_currentTechnique && techniqueCopy->getName() == _currentTechnique->getName() &&
            !copy->_currentTechnique) {
            copy->_currentTechnique = techniqueCopy;
        }
    }
    return copy;
}

Technique* Material::getTechniqueByName(const std::string& name) const
{
    for (Technique* technique : _techniques) {
        if (technique->getName() == name) return technique;
    }
    return nullptr;
}

void Material::addTechnique(Technique* technique)
{
    if (technique) _techniques.pushBack(technique);
}

void Material::setTechnique(const std::string& name)
{
    if (Technique* technique = getTechniqueByName(name)) _currentTechnique = technique;
}

} // namespace vexel
