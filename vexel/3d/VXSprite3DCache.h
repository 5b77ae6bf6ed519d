#pragma once

#include <string>
#include <unordered_map>

#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXVector.h"

namespace vexel {

class GLProgramState;
class MeshVertexData;

// What a Sprite3D needs to rebuild itself from a model without touching its file, per model path
// exactly as given: the GPU vertex data, the meshes' program states and the node and material
// records. Main thread only; nothing is evicted.
class Sprite3DCache {
public:
    struct CachedModel {
        CachedModel() = default;
        CachedModel(const CachedModel&) = delete;
        CachedModel& operator=(const CachedModel&) = delete;
        ~CachedModel();

        Vector<MeshVertexData*> meshVertexDatas;
        Vector<GLProgramState*> glProgramStates;
        NodeDatas* nodedatas = nullptr;         // owned
        MaterialDatas* materialdatas = nullptr; // owned
    };

    static Sprite3DCache* getInstance();
    static void destroyInstance();

    // Takes the entry when the key is absent; false (the entry stays the caller's) otherwise.
    bool addSprite3DData(const std::string& key, CachedModel* model);
    CachedModel* getCachedModel(const std::string& key) const;
    void removeSprite3DData(const std::string& key);
    void removeAllSprite3DData();

private:
    Sprite3DCache() = default;
    ~Sprite3DCache();

    std::unordered_map<std::string, CachedModel*> _models;
};

} // namespace vexel
