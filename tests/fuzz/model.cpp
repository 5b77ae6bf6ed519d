// 3D models: the first byte picks the form (binary bundle, text bundle, OBJ), the rest is the file;
// every request of the bundle is made, in every layout its version byte leads to.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/3d/VXAnimation3D.h"
#include "vexel/3d/VXBundle3D.h"
#include "vexel/3d/VXMeshSkin.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/core/VXAutoreleasePool.h"

namespace {

// What a sprite builds from the records without GL: the skeleton, the skins of skinned parts and
// the animation curves, each used once.
void buildFromRecords(const vexel::NodeDatas& nodes, const vexel::Animation3DData& data)
{
    vexel::Skeleton3D* skeleton = vexel::Skeleton3D::create(nodes.skeleton);
    skeleton->updateBoneMatrix();
    for (const vexel::NodeData* node : nodes.nodes) {
        if (!node) continue;
        for (const vexel::ModelData* part : node->parts) {
            if (part->bones.empty()) continue;
            if (vexel::MeshSkin* skin = vexel::MeshSkin::create(skeleton, part->bones, part->inverseBindPoses))
                skin->getMatrixPalette();
        }
    }
    auto* animation = new vexel::Animation3D();
    animation->init(data);
    float out[4];
    for (const auto& entry : animation->getBoneCurves()) {
        for (float t : {-1.0f, 0.0f, 0.37f, 0.5f, 1.0f, 2.0f}) {
            if (entry.second->translationCurve) entry.second->translationCurve->evaluate(t, out, vexel::AnimationInterpolation::LINEAR);
            if (entry.second->rotationCurve) entry.second->rotationCurve->evaluate(t, out, vexel::AnimationInterpolation::QUATERNION_SLERP);
            if (entry.second->scaleCurve) entry.second->scaleCurve->evaluate(t, out, vexel::AnimationInterpolation::NEAREST);
        }
    }
    animation->release();
    vexel::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const char* const kNames[] = {"model.v3b", "model.v3t", "model.obj"};
    const int form = data[0] % 3;
    const std::string path = vexel_fuzz::writeInputFile(data + 1, size - 1, kNames[form]);
    vexel::MeshDatas meshes;
    vexel::MaterialDatas materials;
    vexel::NodeDatas nodes;
    if (form == 2) {
        vexel::Bundle3D::loadObj(meshes, materials, nodes, path);
        return 0;
    }
    vexel::Bundle3D bundle;
    if (!bundle.load(path)) return 0;
    bundle.loadMeshDatas(meshes);
    bundle.loadMaterials(materials);
    bundle.loadNodes(nodes);
    vexel::SkinData skin;
    bundle.loadSkinData("", skin);
    vexel::Animation3DData animation;
    bundle.loadAnimationData("", animation);
    bundle.loadAnimationData("lean", animation);
    buildFromRecords(nodes, animation);
    for (const vexel::MeshData* mesh : meshes.meshes) {
        if (!mesh->indicesWithinVertices()) __builtin_trap();
    }
    return 0;
}
