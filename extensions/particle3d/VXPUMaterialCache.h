#pragma once

#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/math/VXTypes.h"
#include "vexel/math/VXVec4.h"

struct stat;

namespace vexel {

// What a ".material" script says about one material: the texture the renders load, the blend
// function of the technique and the depth switches of its render.
class PUMaterial : public Ref {
public:
    static constexpr uint32_t GL_CLAMP_TO_EDGE_MODE = 0x812F;

    std::string fileName;
    std::string name;
    bool lightingEnabled = true;
    Vec4 ambientColor = Vec4(1, 1, 1, 1);
    Vec4 diffuseColor = Vec4(1, 1, 1, 1);
    Vec4 specularColor = Vec4(0, 0, 0, 0);
    Vec4 emissiveColor = Vec4(0, 0, 0, 0);
    float shininess = 0;
    BlendFunc blendFunc = BlendFunc::NO_BLEND;
    bool depthTest = true;
    bool depthWrite = true;
    std::string textureFile;
    uint32_t wrapMode = GL_CLAMP_TO_EDGE_MODE;
};

// Every material loaded in this run, by name; the first material of a name is the one kept.
class PUMaterialCache {
public:
    static PUMaterialCache* getInstance();
    ~PUMaterialCache();

    PUMaterial* getMaterial(const std::string& name) const;
    bool loadMaterials(const std::string& file);
    void addMaterial(PUMaterial* material);
    // Loads every ".material" file below the folder. Always false, like the walk it stands on.
    bool loadMaterialsFromFolder(const std::string& folder);
    static int visitMaterialFile(const char* path, const struct stat* status, int flag);

    size_t getMaterialCount() const { return _materials.size(); }

private:
    PUMaterialCache() = default;

    std::vector<PUMaterial*> _materials; // retained
};

} // namespace vexel
