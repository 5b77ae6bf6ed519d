#include "extensions/particle3d/VXPURendererTranslator.h"

#include "extensions/particle3d/VXPUBeamRender.h"
#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUParticle3DBoxRender.h"
#include "extensions/particle3d/VXPUParticle3DModelRender.h"
#include "extensions/particle3d/VXPUParticle3DQuadRender.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPURibbonTrailRender.h"
#include "extensions/particle3d/VXPUSphereRender.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

using Quad = PUParticle3DQuadRender;

// A property of one word from a list of words; another word changes nothing.
template <typename R, typename E, size_t N>
void applyRendererWord(R* render, PUPropertyAbstractNode* property, const char* const (&words)[N], void (R::*setter)(E))
{
    std::string word;
    if (!PUScriptTranslator::readSingle(property, &word)) return;
    for (size_t i = 0; i < N; ++i)
        if (word == words[i]) (render->*setter)(static_cast<E>(i));
}

// In the order of the enumerations' values.
const char* const kBillboardTypeWords[] = {"point", "oriented_common", "oriented_self", "oriented_shape",
                                           "perpendicular_common", "perpendicular_self"};
const char* const kBillboardOriginWords[] = {"top_left", "top_center", "top_right", "center_left", "center",
                                             "center_right", "bottom_left", "bottom_center", "bottom_right"};
const char* const kBillboardRotationWords[] = {"texcoord", "vertex"};

void applyBillboardType(Quad* render, PUPropertyAbstractNode* property)
{
    applyRendererWord(render, property, kBillboardTypeWords, &Quad::setBillboardType);
}

void applyBillboardOrigin(Quad* render, PUPropertyAbstractNode* property)
{
    applyRendererWord(render, property, kBillboardOriginWords, &Quad::setBillboardOrigin);
}

void applyBillboardRotation(Quad* render, PUPropertyAbstractNode* property)
{
    applyRendererWord(render, property, kBillboardRotationWords, &Quad::setRotateType);
}

const PUPropertyRule<Quad> billboardRules[] = {
    {"billboard_type", applyBillboardType},
    {"billboard_origin", applyBillboardOrigin},
    {"common_direction", applyVector3<Quad, &Quad::setCommonDirection>},
    {"common_up_vector", applyVector3<Quad, &Quad::setCommonUp>},
    {"texture_coords_rows", applyUInt<Quad, &Quad::setTextureCoordsRows>},
    {"texture_coords_columns", applyUInt<Quad, &Quad::setTextureCoordsColumns>},
    {"billboard_rotation_type", applyBillboardRotation},
};

PURender* buildBillboard(PUObjectAbstractNode* object, const std::string& textureFile)
{
    Quad* render = Quad::create(textureFile);
    if (render) readRendererKeywords(billboardRules, render, object);
    return render;
}

// The model file of a "mesh_name": the engine's binary model bundle of that name, its extension
// replaced (or, without one, added). A name that is absolute or climbs out of the resource folders
// names no model.
bool modelFileFor(const std::string& meshName, std::string* modelFile)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files || !files->isConfinedReference(meshName)) return false;
    const size_t slash = meshName.rfind('/');
    const size_t dot = meshName.rfind('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    *modelFile = (hasExtension ? meshName.substr(0, dot) : meshName) + ".v3b";
    return true;
}

PURender* buildModel(PUObjectAbstractNode* object, const std::string& textureFile)
{
    // Each "mesh_name" makes a render of its own; the last one is kept.
    PURender* render = nullptr;
    for (PUAbstractNode* child : object->children) {
        if (child->nodeType != PU_PROPERTY_NODE) continue;
        auto* property = static_cast<PUPropertyAbstractNode*>(child);
        std::string meshName, modelFile;
        if (property->name != "mesh_name" || !PUScriptTranslator::readSingle(property, &meshName)) continue;
        if (!modelFileFor(meshName, &modelFile)) continue;
        if (PURender* made = PUParticle3DModelRender::create(modelFile, textureFile)) render = made;
    }
    return render;
}

PURender* buildBox(PUObjectAbstractNode*, const std::string& textureFile)
{
    return PUParticle3DBoxRender::create(textureFile);
}

PURender* buildSphere(PUObjectAbstractNode*, const std::string& textureFile)
{
    return PUSphereRender::create(textureFile);
}

using Beam = PUBeamRender;

const char* const kBeamTexCoordWords[] = {"tcd_u", "tcd_v"};

void applyBeamTexCoordDirection(Beam* render, PUPropertyAbstractNode* property)
{
    applyRendererWord(render, property, kBeamTexCoordWords, &Beam::setTexCoordDirection);
}

const PUPropertyRule<Beam> beamRules[] = {
    {"update_interval", applyFloat<Beam, &Beam::setUpdateInterval>},
    {"beam_update_interval", applyFloat<Beam, &Beam::setUpdateInterval>},
    {"beam_deviation", applyFloat<Beam, &Beam::setDeviation>},
    {"number_of_segments", applyUInt<Beam, &Beam::setNumberOfSegments>},
    {"beam_number_segments", applyUInt<Beam, &Beam::setNumberOfSegments>},
    {"beam_jump_segments", applyBool<Beam, &Beam::setJumpSegments>},
    {"beam_texcoord_direction", applyBeamTexCoordDirection},
    {"use_vertex_colours", applyBool<Beam, &Beam::setUseVertexColours>},
    {"beam_vertex_colours", applyBool<Beam, &Beam::setUseVertexColours>},
    {"max_elements", applyUInt<Beam, &Beam::setMaxElements>},
    {"beam_max_elements", applyUInt<Beam, &Beam::setMaxElements>},
};

PURender* buildBeam(PUObjectAbstractNode* object, const std::string& textureFile)
{
    Beam* render = Beam::create(textureFile);
    if (render) readRendererKeywords(beamRules, render, object);
    return render;
}

using Trail = PURibbonTrailRender;

const PUPropertyRule<Trail> ribbonTrailRules[] = {
    {"use_vertex_colours", applyBool<Trail, &Trail::setUseVertexColours>},
    {"ribbontrail_vertex_colours", applyBool<Trail, &Trail::setUseVertexColours>},
    {"max_elements", applyUInt<Trail, &Trail::setMaxElements>},
    {"ribbontrail_max_elements", applyUInt<Trail, &Trail::setMaxElements>},
    {"ribbontrail_length", applyFloat<Trail, &Trail::setTrailLength>},
    {"ribbontrail_width", applyFloat<Trail, &Trail::setTrailWidth>},
    {"random_initial_colour", applyBool<Trail, &Trail::setRandomInitialColour>},
    {"ribbontrail_random_initial_colour", applyBool<Trail, &Trail::setRandomInitialColour>},
    {"initial_colour", applyVector4<Trail, &Trail::setInitialColour>},
    {"ribbontrail_initial_colour", applyVector4<Trail, &Trail::setInitialColour>},
    {"colour_change", applyVector4<Trail, &Trail::setColourChange>},
    {"ribbontrail_colour_change", applyVector4<Trail, &Trail::setColourChange>},
};

PURender* buildRibbonTrail(PUObjectAbstractNode* object, const std::string& textureFile)
{
    Trail* render = Trail::create(textureFile);
    if (render) readRendererKeywords(ribbonTrailRules, render, object);
    return render;
}

struct RendererKind {
    const char* typeWord;
    PURendererTranslator::Builder build;
};

// One row per render kind.
const RendererKind kRendererKinds[] = {
    {"Billboard", buildBillboard},
    {"Entity", buildModel},
    {"Box", buildBox},
    {"Sphere", buildSphere},
    {"Beam", buildBeam},
    {"RibbonTrail", buildRibbonTrail},
};

} // namespace

PURendererTranslator::Builder PURendererTranslator::builderFor(const std::string& typeWord)
{
    for (const RendererKind& kind : kRendererKinds)
        if (typeWord == kind.typeWord) return kind.build;
    return nullptr;
}

std::string PURendererTranslator::textureFolderFor(const std::string& scriptFile)
{
    const size_t slash = scriptFile.rfind('/');
    if (slash == std::string::npos) return "textures/";
    const std::string scriptFolder = scriptFile.substr(0, slash);
    const size_t parentSlash = scriptFolder.rfind('/');
    if (parentSlash == std::string::npos) return "textures/";
    return scriptFolder.substr(0, parentSlash + 1) + "textures/";
}

void PURendererTranslator::translate(PUScriptCompiler*, PUAbstractNode* node)
{
    _renderer = nullptr;
    if (!node || node->nodeType != PU_OBJECT_NODE) return;
    auto* object = static_cast<PUObjectAbstractNode*>(node);
    object->builtObject = nullptr;
    auto* technique = static_cast<PUParticleSystem3D*>(parentBuiltObject(object));
    if (!technique) return;

    PUMaterial* material = PUMaterialCache::getInstance()->getMaterial(technique->getMaterialName());
    std::string textureFile;
    if (material && !material->textureFile.empty())
        textureFile = textureFolderFor(object->file) + material->textureFile;

    if (Builder build = builderFor(object->name)) _renderer = build(object, textureFile);
    if (_renderer) {
        if (material) {
            _renderer->setDepthTest(material->depthTest);
            _renderer->setDepthWrite(material->depthWrite);
            _renderer->setBlendFunc(material->blendFunc);
            _renderer->setRendererType(object->name);
        }
        technique->setRender(_renderer);
    }
    object->builtObject = _renderer;
}

} // namespace vexel
