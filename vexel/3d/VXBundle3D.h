#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "vexel/3d/VXBundle3DData.h"
#include "vexel/3d/VXBundleReader.h"
#include "vexel/core/VXData.h"
#include "vexel/core/VXLimits.h"

namespace vexel {

// Reads one model bundle, the binary ".v3b" or the JSON text ".v3t" form, into the model records:
// `load` keeps the whole file in memory, the other requests decode their part from it. OBJ files go
// through the static loadObj. Every request fails (false, with a log line) on a missing or cut
// short section and on data that breaks the format's bounds.
class Bundle3D {
public:
    struct Reference {
        std::string id;
        uint32_t type = 0;
        uint32_t offset = 0;
    };

    // Section types of the binary form.
    enum : uint32_t {
        BUNDLE_TYPE_NODES = 2,
        BUNDLE_TYPE_ANIMATIONS = 3,
        BUNDLE_TYPE_MATERIALS = 16,
        BUNDLE_TYPE_MESHES = 34,
        BUNDLE_TYPE_MESHSKIN = 36,
    };

    // Node trees, skin hierarchies and JSON nesting deeper than this are refused: the records and
    // the scene objects built from them are walked recursively.
    static constexpr int kMaxNodeDepth = limits::kMaxDocumentDepth;

    static Bundle3D* createBundle();
    static void destroyBundle(Bundle3D* bundle);

    Bundle3D();
    virtual ~Bundle3D();

    virtual void clear();
    virtual bool load(const std::string& path);
    virtual bool loadSkinData(const std::string& id, SkinData& skindata);
    virtual bool loadAnimationData(const std::string& id, Animation3DData& animationdata);
    virtual bool loadMeshDatas(MeshDatas& meshdatas);
    virtual bool loadNodes(NodeDatas& nodedatas);
    virtual bool loadMaterials(MaterialDatas& materialdatas);

    // An OBJ model and its material libraries: one mesh and one node per shape, one material per
    // library material. `fullPath` is opened as it is; material libraries are read only from below
    // `mtlBasePath` (the OBJ file's folder when null).
    static bool loadObj(MeshDatas& meshdatas, MaterialDatas& materialdatas, NodeDatas& nodedatas,
                        const std::string& fullPath, const char* mtlBasePath = nullptr);
    // The corners of every triangle of a model, three points a triangle; empty on any failure.
    static std::vector<Vec3> getTrianglesList(const std::string& path);

    // The keyword tables shared by both forms (exact, case-sensitive).
    static GLenum parseGLType(const std::string& str);
    static int parseGLProgramAttribute(const std::string& str);
    static TextureUsage parseGLTextureType(const std::string& str);

    const std::string& getVersion() const { return _version; }

protected:
    struct JsonDocument;

    bool loadJson(const std::string& path);
    bool loadBinary(const std::string& path);

    // Binary sections.
    Reference* seekToFirstType(uint32_t type, const std::string& id = "");
    // seekToFirstType by type alone, with a log line naming the missing section.
    bool seekSection(uint32_t type, const char* what);
    bool loadMeshDatasBinary_0_1(MeshDatas& meshdatas);
    bool loadMeshDatasBinary(MeshDatas& meshdatas);
    bool loadMaterialsBinary_0_1(MaterialDatas& materialdatas);
    bool loadMaterialsBinary_0_2(MaterialDatas& materialdatas);
    bool loadMaterialsBinary(MaterialDatas& materialdatas);
    bool loadNodesBinary(NodeDatas& nodedatas);
    NodeData* parseNodesRecursivelyBinary(bool& skeleton, bool singleSprite, int depth);
    bool loadSkinDataBinary(SkinData& skindata);
    bool loadAnimationDataBinary(const std::string& id, Animation3DData& animationdata);

    // JSON keys.
    bool loadMeshDatasJson_0_1(MeshDatas& meshdatas);
    bool loadMeshDatasJson(MeshDatas& meshdatas);
    bool loadMaterialsJson_1_2(MaterialDatas& materialdatas);
    bool loadMaterialsJson_0_2(MaterialDatas& materialdatas);
    bool loadMaterialsJson(MaterialDatas& materialdatas);
    bool loadNodesJson(NodeDatas& nodedatas);
    bool loadSkinDataJson(SkinData& skindata);
    bool loadAnimationDataJson(const std::string& id, Animation3DData& animationdata);

    // The node tree of the oldest versions, built from the skin.
    bool loadNodesFromSkin(NodeDatas& nodedatas);

    // A texture path named by the model: joined to the model's folder, or empty (logged) for an
    // absolute path or one that climbs out with "..".
    std::string texturePath(const std::string& name) const;
    // The diffuse texture of the layouts that name only a file.
    MaterialTextureData diffuseTexture(const std::string& name) const;

    std::string _modelPath; // the model's folder, with its last '/'
    std::string _path;
    std::string _version;

    std::unique_ptr<char[]> _jsonBuffer;
    std::unique_ptr<JsonDocument> _jsonReader;

    Data _binaryBuffer;
    BundleReader _binaryReader;
    std::vector<Reference> _references;
    bool _isBinary = false;
};

} // namespace vexel
