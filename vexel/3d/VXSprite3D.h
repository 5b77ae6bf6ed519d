#pragma once

#include <GLES2/gl2.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "vexel/3d/VXAABB.h"
#include "vexel/3d/VXBundle3DData.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXTypes.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class AttachNode;
class Material;
class Mesh;
class MeshIndexData;
class MeshVertexData;
class Skeleton3D;
class Texture2D;

// A node that shows a 3D model (".obj", ".v3b" or ".v3t"): its meshes, child sprites and empty nodes
// built from the model's node records, and the skeleton that Animate3D drives. Every frame it culls
// itself against the visiting camera, refreshes its bones, switches between lit and unlit built-in
// programs as the scene's lights ask, and draws its meshes.
class Sprite3D : public Node, public BlendProtocol {
public:
    using AsyncCallback = std::function<void(Sprite3D*, void*)>;

    // What the loading thread of createAsync fills, and the completion reads back.
    struct AsyncLoadState {
        AsyncCallback callback;
        void* callbackParam = nullptr;
        bool result = false;
        std::string modelPath;
        std::string texPath;
        std::unique_ptr<MeshDatas> meshdatas;
        std::unique_ptr<MaterialDatas> materialdatas;
        std::unique_ptr<NodeDatas> nodeDatas;
    };

    static Sprite3D* create();
    // Null (logged) when the model cannot be loaded.
    static Sprite3D* create(const std::string& modelPath);
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);
    // Reads and parses the model on the IO worker and builds the sprite on the main thread, then
    // calls back with it (autoreleased: the callback keeps it). A cached model calls back at once.
    // An empty sprite stands for a failed load; null for a load that could not be started.
    static void createAsync(const std::string& modelPath, const AsyncCallback& callback, void* callbackParam);
    static void createAsync(const std::string& modelPath, const std::string& texturePath, const AsyncCallback& callback,
                            void* callbackParam);

    bool initWithFile(const std::string& path);
    bool loadFromCache(const std::string& path);
    // Runs on the IO worker in the asynchronous path: it touches only the three records and the file
    // utilities.
    static bool loadFromFile(const std::string& path, NodeDatas* nodedatas, MeshDatas* meshdatas,
                             MaterialDatas* materialdatas);
    bool initFrom(const NodeDatas& nodedatas, const MeshDatas& meshdatas, const MaterialDatas& materialdatas);
    void createNode(NodeData* nodedata, Node* root, const MaterialDatas& materialdatas, bool singleSprite);
    Sprite3D* createSprite3DNode(NodeData* nodedata, ModelData* modeldata, const MaterialDatas& materialdatas);
    void createAttachSprite3DNode(NodeData* nodedata, const MaterialDatas& materialdatas);
    // Gives every mesh a state of its own over the built-in program its attributes call for.
    void genGLProgramState(bool useLight = false);
    void afterAsyncLoad(void* param);

    void addMesh(Mesh* mesh);
    // Null when there is no such mesh.
    Mesh* getMesh() const;
    Mesh* getMeshByIndex(int index) const;
    Mesh* getMeshByName(const std::string& name) const;
    ssize_t getMeshCount() const { return _meshes.size(); }
    const Vector<Mesh*>& getMeshes() const { return _meshes; }
    MeshIndexData* getMeshIndexData(const std::string& indexId) const;
    Skeleton3D* getSkeleton() const { return _skeleton; }

    void setTexture(const std::string& texFile);
    void setTexture(Texture2D* texture);
    void setMaterial(Material* material);
    // -1 for every mesh; an index outside the meshes changes nothing.
    void setMaterial(Material* material, int meshIndex);
    Material* getMaterial(int meshIndex) const;
    void setGLProgramState(GLProgramState* glProgramState) override;
    void setGLProgram(GLProgram* glprogram) override;
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blend; }
    void setCullFace(GLenum cullFace);
    void setCullFaceEnabled(bool enable);
    void setForce2DQueue(bool force2D);
    void setLightMask(unsigned int mask) { _lightMask = mask; }
    unsigned int getLightMask() const { return _lightMask; }
    void setForceDepthWrite(bool value) { _forceDepthWrite = value; }
    bool isForceDepthWrite() const { return _forceDepthWrite; }

    // Null when the skeleton has no bone of that name.
    AttachNode* getAttachNode(const std::string& boneName);
    void removeAttachNode(const std::string& boneName);
    void removeAllAttachNode();

    // The world box of the visible meshes, cached against the node-to-world matrix.
    const AABB& getAABB() const;
    Rect getBoundingBox() const override;
    void onAABBDirty() { _aabbDirty = true; }

    Action* runAction(Action* action) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override { return Node::init(); }

    Sprite3D();
    ~Sprite3D() override;

protected:
    // Releases meshes, vertex data, skeleton and attach nodes before a rebuild.
    void resetModel();
    void applyTextureFromMaterials(Mesh* mesh, const ModelData& modeldata, const MaterialDatas& materialdatas);
    static void applyNodeTransform(Node* node, const Mat4& transform);
    // The cache entry of what this sprite built from the records (taken over).
    void cacheModel(const std::string& path, std::unique_ptr<NodeDatas> nodedatas,
                    std::unique_ptr<MaterialDatas> materialdatas);

    // What a frame's visit reads, first; from _meshVertexDatas on, what it does not.
    Skeleton3D* _skeleton = nullptr; // retained
    Vector<Mesh*> _meshes;
    mutable AABB _aabb;
    mutable Mat4 _nodeToWorldTransform;
    mutable bool _aabbDirty = true;
    unsigned int _lightMask = 0xFFFFFFFF;
    bool _shaderUsingLight = false;
    bool _forceDepthWrite = false;
    bool _usingAutogeneratedGLProgram = true;
    Vector<MeshVertexData*> _meshVertexDatas;
    std::unordered_map<std::string, AttachNode*> _attachments; // children of this sprite
    BlendFunc _blend = BlendFunc::STRAIGHT_ALPHA;
    AsyncLoadState _asyncLoadParam;
};

} // namespace vexel
