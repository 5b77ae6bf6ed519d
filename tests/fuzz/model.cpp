// 3D models: the first byte picks the form (binary bundle, text bundle, OBJ), the rest is the file;
// every request of the bundle is made, in every layout its version byte leads to.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/FuzzFiles.h"
#include "vexel/3d/VXBundle3D.h"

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
    for (const vexel::MeshData* mesh : meshes.meshes) {
        if (!mesh->indicesWithinVertices()) __builtin_trap();
    }
    return 0;
}
