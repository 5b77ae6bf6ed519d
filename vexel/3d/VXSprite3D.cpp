#include "vexel/3d/VXSprite3D.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "vexel/3d/VXAABBMath.h"
#include "vexel/3d/VXAttachNode.h"
#include "vexel/3d/VXBundle3D.h"
#include "vexel/3d/VXMesh.h"
#include "vexel/3d/VXMeshSkin.h"
#include "vexel/3d/VXMeshVertexIndexData.h"
#include "vexel/3d/VXSkeleton3D.h"
#include "vexel/3d/VXWalkPrefetch.h"
#include "vexel/3d/VXSprite3DCache.h"
#include "vexel/core/VXAsyncTaskPool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXLight.h"
#include "vexel/scene/VXScene.h"

namespace vexel {

Sprite3D* Sprite3D::create()
{
    return createAutoreleased(new (std::nothrow) Sprite3D(), [](Sprite3D* sprite) { return sprite->init(); });
}

Sprite3D* Sprite3D::create(const std::string& modelPath)
{
    auto* sprite = new (std::nothrow) Sprite3D();
    if (!sprite) return nullptr;
    if (!sprite->initWithFile(modelPath)) {
        delete sprite;
        return nullptr;
    }
    sprite->_contentSize = sprite->getBoundingBox().size;
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath)
{
    Sprite3D* sprite = create(modelPath);
    if (sprite) sprite->setTexture(texturePath);
    return sprite;
}

void Sprite3D::createAsync(const std::string& modelPath, const AsyncCallback& callback, void* callbackParam)
{
    createAsync(modelPath, "", callback, callbackParam);
}

void Sprite3D::createAsync(const std::string& modelPath, const std::string& texturePath, const AsyncCallback& callback,
                           void* callbackParam)
{
    // The creation reference keeps the sprite alive while its load is queued.
    auto* sprite = new (std::nothrow) Sprite3D();
    if (!sprite) {
        if (callback) callback(nullptr, callbackParam);
        return;
    }
    if (sprite->loadFromCache(modelPath)) {
        sprite->autorelease();
        if (!texturePath.empty()) sprite->setTexture(texturePath);
        if (callback) callback(sprite, callbackParam);
        return;
    }

    AsyncLoadState& state = sprite->_asyncLoadParam;
    state.callback = callback;
    state.callbackParam = callbackParam;
    state.texPath = texturePath;
    state.modelPath = modelPath;
    state.materialdatas.reset(new MaterialDatas());
    state.meshdatas.reset(new MeshDatas());
    state.nodeDatas.reset(new NodeDatas());

    // The search paths and their cache belong to the main thread: the worker gets the full path.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(modelPath);
    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    const bool queued = pool && pool->enqueue(
        AsyncTaskPool::TaskType::TASK_IO, [sprite](void* param) { sprite->afterAsyncLoad(param); }, &state,
        [&state, fullPath] {
            state.result = loadFromFile(fullPath, state.nodeDatas.get(), state.meshdatas.get(), state.materialdatas.get());
        });
    if (!queued) {
        // Nothing will complete the load: say so now, without a sprite.
        log("Sprite3D: the loading of %s could not be started", modelPath.c_str());
        const AsyncCallback refused = callback;
        sprite->release();
        if (refused) refused(nullptr, callbackParam);
    }
}

Sprite3D::Sprite3D()
{
    _aabb = aabb_math::empty();
}

Sprite3D::~Sprite3D()
{
    // A mesh that a script still holds must not call back into this sprite.
    for (Mesh* mesh : _meshes) mesh->setVisibleChangedCallback(nullptr);
    _meshes.clear();
    _meshVertexDatas.clear();
    VX_SAFE_RELEASE_NULL(_skeleton);
    removeAllAttachNode();
}

void Sprite3D::resetModel()
{
    // The attach nodes leave first, and again while any are left: one leaving may call back into
    // this sprite (a script's onExit may give it a model), and what such a call built goes too.
    do {
        removeAllAttachNode();
        for (Mesh* mesh : _meshes) mesh->setVisibleChangedCallback(nullptr);
        _meshes.clear();
        _meshVertexDatas.clear();
        VX_SAFE_RELEASE_NULL(_skeleton);
    } while (!_attachments.empty());
}

bool Sprite3D::initWithFile(const std::string& path)
{
    resetModel();
    if (loadFromCache(path)) return true;

    auto nodedatas = std::make_unique<NodeDatas>();
    auto meshdatas = std::make_unique<MeshDatas>();
    auto materialdatas = std::make_unique<MaterialDatas>();
    if (!loadFromFile(path, nodedatas.get(), meshdatas.get(), materialdatas.get())) {
        log("Sprite3D: cannot load the model %s", path.c_str());
        return false;
    }
    initFrom(*nodedatas, *meshdatas, *materialdatas);
    cacheModel(path, std::move(nodedatas), std::move(materialdatas));
    _contentSize = getBoundingBox().size;
    return true;
}

void Sprite3D::cacheModel(const std::string& path, std::unique_ptr<NodeDatas> nodedatas,
                          std::unique_ptr<MaterialDatas> materialdatas)
{
    auto* entry = new Sprite3DCache::CachedModel();
    entry->meshVertexDatas = _meshVertexDatas;
    for (Mesh* mesh : _meshes) {
        GLProgramState* state = mesh->getGLProgramState();
        // A mesh without a program leaves the model uncached: the states go by mesh index.
        if (!state) {
            delete entry;
            return;
        }
        entry->glProgramStates.pushBack(state);
    }
    entry->nodedatas = nodedatas.release();
    entry->materialdatas = materialdatas.release();
    if (!Sprite3DCache::getInstance()->addSprite3DData(path, entry)) delete entry;
}

bool Sprite3D::loadFromCache(const std::string& path)
{
    Sprite3DCache::CachedModel* entry = Sprite3DCache::getInstance()->getCachedModel(path);
    if (!entry) return false;
    for (MeshVertexData* data : entry->meshVertexDatas) _meshVertexDatas.pushBack(data);
    _skeleton = Skeleton3D::create(entry->nodedatas->skeleton);
    VX_SAFE_RETAIN(_skeleton);
    const bool singleSprite = entry->nodedatas->nodes.size() == 1;
    for (NodeData* node : entry->nodedatas->nodes) {
        if (node) createNode(node, this, *entry->materialdatas, singleSprite);
    }
    for (NodeData* node : entry->nodedatas->skeleton) {
        if (node) createAttachSprite3DNode(node, *entry->materialdatas);
    }
    for (ssize_t i = 0; i < _meshes.size(); ++i) {
        GLProgramState* state = entry->glProgramStates.at(i);
        if (state) _meshes.at(i)->setGLProgramState(state->clone());
    }
    return true;
}

bool Sprite3D::loadFromFile(const std::string& path, NodeDatas* nodedatas, MeshDatas* meshdatas,
                            MaterialDatas* materialdatas)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty()) return false;
    const std::string ext = files->getFileExtension(path);
    if (ext == ".obj") return Bundle3D::loadObj(*meshdatas, *materialdatas, *nodedatas, fullPath, nullptr);
    if (ext != ".v3b" && ext != ".v3t") return false;
    Bundle3D* bundle = Bundle3D::createBundle();
    if (!bundle) return false;
    const bool loaded = bundle->load(fullPath) && bundle->loadMeshDatas(*meshdatas) &&
                        bundle->loadMaterials(*materialdatas) && bundle->loadNodes(*nodedatas);
    Bundle3D::destroyBundle(bundle);
    return loaded;
}

bool Sprite3D::initFrom(const NodeDatas& nodedatas, const MeshDatas& meshdatas, const MaterialDatas& materialdatas)
{
    for (const MeshData* mesh : meshdatas.meshes) {
        if (!mesh) continue;
        if (MeshVertexData* data = MeshVertexData::create(*mesh)) _meshVertexDatas.pushBack(data);
    }
    _skeleton = Skeleton3D::create(nodedatas.skeleton);
    VX_SAFE_RETAIN(_skeleton);
    const bool singleSprite = nodedatas.nodes.size() == 1;
    for (NodeData* node : nodedatas.nodes) {
        if (node) createNode(node, this, materialdatas, singleSprite);
    }
    for (NodeData* node : nodedatas.skeleton) {
        if (node) createAttachSprite3DNode(node, materialdatas);
    }
    genGLProgramState(false);
    return true;
}

void Sprite3D::applyNodeTransform(Node* node, const Mat4& transform)
{
    Vec3 position;
    Quaternion rotation;
    Vec3 scale;
    transform.decompose(&scale, &rotation, &position);
    node->setPosition3D(position);
    node->setRotationQuat(rotation);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setScaleZ(scale.z);
}

void Sprite3D::applyTextureFromMaterials(Mesh* mesh, const ModelData& modeldata, const MaterialDatas& materialdatas)
{
    if (modeldata.materialId.empty() && !materialdatas.materials.empty()) {
        const MaterialTextureData* texture = materialdatas.materials[0].getTextureData(TextureUsage::Diffuse);
        if (texture) mesh->setTexture(texture->filename);
        return;
    }
    const MaterialData* material = materialdatas.getMaterialData(modeldata.materialId);
    const MaterialTextureData* texture = material ? material->getTextureData(TextureUsage::Diffuse) : nullptr;
    if (!texture) return;
    mesh->setTexture(texture->filename);
    if (Texture2D* applied = mesh->getTexture()) {
        Texture2D::TexParams params = {GL_LINEAR, GL_LINEAR, texture->wrapS, texture->wrapT};
        // A wrap mode the file left out or misspelt (0) is no GL value: it keeps the texture's own.
        if (params.wrapS && params.wrapT) applied->setTexParameters(params);
    }
    mesh->setTransparent(material->getTextureData(TextureUsage::Transparency) != nullptr);
}

void Sprite3D::createNode(NodeData* nodedata, Node* root, const MaterialDatas& materialdatas, bool singleSprite)
{
    Node* parent = nullptr;
    for (ModelData* modeldata : nodedata->parts) {
        if (!modeldata) continue;
        if (!modeldata->bones.empty() || singleSprite) {
            if (singleSprite && root) root->setName(nodedata->id);
            MeshIndexData* indexData = getMeshIndexData(modeldata->meshPartId);
            if (!indexData) {
                log("Sprite3D: the model names the mesh part \"%s\", which it does not have", modeldata->meshPartId.c_str());
                continue;
            }
            Mesh* mesh = Mesh::create(nodedata->id, indexData);
            if (!mesh) continue;
            _meshes.pushBack(mesh);
            if (_skeleton && !modeldata->bones.empty()) {
                mesh->setSkin(MeshSkin::create(_skeleton, modeldata->bones, modeldata->inverseBindPoses));
            }
            mesh->setVisibleChangedCallback([this] { onAABBDirty(); });
            applyTextureFromMaterials(mesh, *modeldata, materialdatas);
            applyNodeTransform(this, nodedata->transform);
        } else {
            Sprite3D* sprite = createSprite3DNode(nodedata, modeldata, materialdatas);
            if (sprite && root) root->addChild(sprite);
            parent = sprite;
        }
    }
    if (nodedata->parts.empty()) {
        Node* node = Node::create();
        if (node) {
            node->setName(nodedata->id);
            applyNodeTransform(node, nodedata->transform);
            if (root) root->addChild(node);
        }
        parent = node;
    }
    for (NodeData* child : nodedata->children) {
        if (child) createNode(child, parent, materialdatas, nodedata->children.size() == 1);
    }
}

Sprite3D* Sprite3D::createSprite3DNode(NodeData* nodedata, ModelData* modeldata, const MaterialDatas& materialdatas)
{
    MeshIndexData* indexData = getMeshIndexData(modeldata->meshPartId);
    if (!indexData) {
        log("Sprite3D: the model names the mesh part \"%s\", which it does not have", modeldata->meshPartId.c_str());
        return nullptr;
    }
    auto* sprite = new (std::nothrow) Sprite3D();
    if (!sprite) return nullptr;
    sprite->setName(nodedata->id);
    Mesh* mesh = Mesh::create(nodedata->id, indexData);
    if (mesh) {
        sprite->applyTextureFromMaterials(mesh, *modeldata, materialdatas);
        sprite->addMesh(mesh);
    }
    applyNodeTransform(sprite, nodedata->transform);
    sprite->autorelease();
    sprite->genGLProgramState(false);
    return sprite;
}

void Sprite3D::createAttachSprite3DNode(NodeData* nodedata, const MaterialDatas& materialdatas)
{
    for (ModelData* modeldata : nodedata->parts) {
        if (!modeldata) continue;
        AttachNode* attach = getAttachNode(nodedata->id);
        if (!attach) continue;
        if (Sprite3D* sprite = createSprite3DNode(nodedata, modeldata, materialdatas)) attach->addChild(sprite);
    }
    for (NodeData* child : nodedata->children) {
        if (child) createAttachSprite3DNode(child, materialdatas);
    }
}

void Sprite3D::genGLProgramState(bool useLight)
{
    _shaderUsingLight = useLight;
    GLProgramCache* programs = GLProgramCache::getInstance();
    if (!programs) return;
    std::unordered_map<MeshVertexData*, GLProgramState*> states;
    for (MeshVertexData* data : _meshVertexDatas) {
        const bool textured = data->hasVertexAttrib(GLProgram::VERTEX_ATTRIB_TEX_COORD);
        const bool skinned = data->hasVertexAttrib(GLProgram::VERTEX_ATTRIB_BLEND_INDEX) &&
                             data->hasVertexAttrib(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT);
        const bool lit = data->hasVertexAttrib(GLProgram::VERTEX_ATTRIB_NORMAL) && useLight;
        const char* key = nullptr;
        if (!textured) {
            key = lit ? GLProgram::SHADER_3D_POSITION_NORMAL : GLProgram::SHADER_3D_POSITION;
        } else if (!skinned) {
            key = lit ? GLProgram::SHADER_3D_POSITION_NORMAL_TEXTURE : GLProgram::SHADER_3D_POSITION_TEXTURE;
        } else {
            key = lit ? GLProgram::SHADER_3D_SKINPOSITION_NORMAL_TEXTURE : GLProgram::SHADER_3D_SKINPOSITION_TEXTURE;
        }
        GLProgram* program = programs->getGLProgram(key);
        GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
        if (state) states[data] = state;
    }
    for (Mesh* mesh : _meshes) {
        MeshIndexData* indexData = mesh->getMeshIndexData();
        auto found = states.find(indexData ? indexData->getMeshVertexData() : nullptr);
        if (found == states.end()) continue;
        GLProgramState* state = found->second;
        // The first mesh of a vertex data takes the new state; every further one a copy of its own.
        mesh->setGLProgramState(state->getReferenceCount() == 1 ? state : state->clone());
    }
}

void Sprite3D::afterAsyncLoad(void* param)
{
    autorelease(); // the creation reference of createAsync
    if (!param) {
        // The load was dropped before it ran: the caller still hears of it, without a sprite.
        const AsyncCallback callback = _asyncLoadParam.callback;
        if (callback) callback(nullptr, _asyncLoadParam.callbackParam);
        return;
    }
    auto* state = static_cast<AsyncLoadState*>(param);
    if (state->result) {
        resetModel();
        initFrom(*state->nodeDatas, *state->meshdatas, *state->materialdatas);
        if (Sprite3DCache::getInstance()->getCachedModel(state->modelPath)) {
            state->nodeDatas.reset();
            state->materialdatas.reset();
        } else {
            cacheModel(state->modelPath, std::move(state->nodeDatas), std::move(state->materialdatas));
        }
        state->meshdatas.reset();
        if (!state->texPath.empty()) setTexture(state->texPath);
    } else {
        log("Sprite3D: cannot load the model %s", state->modelPath.c_str());
        state->nodeDatas.reset();
        state->materialdatas.reset();
        state->meshdatas.reset();
    }
    const AsyncCallback callback = state->callback;
    if (callback) callback(this, state->callbackParam);
}

void Sprite3D::addMesh(Mesh* mesh)
{
    if (!mesh) return;
    MeshIndexData* indexData = mesh->getMeshIndexData();
    if (indexData && indexData->getMeshVertexData()) _meshVertexDatas.pushBack(indexData->getMeshVertexData());
    _meshes.pushBack(mesh);
}

Mesh* Sprite3D::getMesh() const
{
    return _meshes.at(0);
}

Mesh* Sprite3D::getMeshByIndex(int index) const
{
    return _meshes.at(index);
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const
{
    for (Mesh* mesh : _meshes) {
        if (mesh->getName() == name) return mesh;
    }
    return nullptr;
}

MeshIndexData* Sprite3D::getMeshIndexData(const std::string& indexId) const
{
    for (MeshVertexData* data : _meshVertexDatas) {
        if (MeshIndexData* part = data->findIndexDataById(indexId)) return part;
    }
    return nullptr;
}

void Sprite3D::setTexture(const std::string& texFile)
{
    Director* director = Director::getInstanceIfCreated();
    TextureCache* cache = director ? director->getTextureCache() : nullptr;
    Texture2D* texture = cache && !texFile.empty() ? cache->addImage(texFile) : nullptr;
    if (!texture && !texFile.empty())
        log("Sprite3D: the texture %s did not load, the model draws without it", texFile.c_str());
    setTexture(texture);
}

void Sprite3D::setTexture(Texture2D* texture)
{
    for (Mesh* mesh : _meshes) mesh->setTexture(texture);
}

void Sprite3D::setMaterial(Material* material)
{
    setMaterial(material, -1);
}

void Sprite3D::setMaterial(Material* material, int meshIndex)
{
    if (meshIndex == -1) {
        for (Mesh* mesh : _meshes) mesh->setMaterial(material);
    } else if (Mesh* mesh = _meshes.at(meshIndex)) {
        mesh->setMaterial(material);
    }
    _usingAutogeneratedGLProgram = false;
}

Material* Sprite3D::getMaterial(int meshIndex) const
{
    Mesh* mesh = _meshes.at(meshIndex);
    return mesh ? mesh->getMaterial() : nullptr;
}

void Sprite3D::setGLProgramState(GLProgramState* glProgramState)
{
    Node::setGLProgramState(glProgramState);
    for (Mesh* mesh : _meshes) mesh->setGLProgramState(glProgramState);
}

void Sprite3D::setGLProgram(GLProgram* glprogram)
{
    setGLProgramState(glprogram ? GLProgramState::create(glprogram) : nullptr);
}

void Sprite3D::setBlendFunc(const BlendFunc& blendFunc)
{
    if (blendFunc == _blend) return;
    _blend = blendFunc;
    for (Mesh* mesh : _meshes) mesh->setBlendFunc(blendFunc);
}

void Sprite3D::setCullFace(GLenum cullFace)
{
    for (Mesh* mesh : _meshes) {
        if (Material* material = mesh->getMaterial()) material->getStateBlock()->setCullFaceSide(cullFace);
    }
}

void Sprite3D::setCullFaceEnabled(bool enable)
{
    for (Mesh* mesh : _meshes) {
        if (Material* material = mesh->getMaterial()) material->getStateBlock()->setCullFace(enable);
    }
}

void Sprite3D::setForce2DQueue(bool force2D)
{
    for (Mesh* mesh : _meshes) mesh->setForce2DQueue(force2D);
}

AttachNode* Sprite3D::getAttachNode(const std::string& boneName)
{
    auto found = _attachments.find(boneName);
    if (found != _attachments.end()) return found->second;
    Bone3D* bone = _skeleton ? _skeleton->getBoneByName(boneName) : nullptr;
    if (!bone) return nullptr;
    AttachNode* attach = AttachNode::create(bone);
    if (!attach) return nullptr;
    addChild(attach);
    // Held by the map too: a script that takes the node off the sprite leaves no stale entry.
    attach->retain();
    _attachments[boneName] = attach;
    return attach;
}

void Sprite3D::removeAttachNode(const std::string& boneName)
{
    auto found = _attachments.find(boneName);
    if (found == _attachments.end()) return;
    AttachNode* attach = found->second;
    _attachments.erase(found);
    if (attach->getParent() == this) removeChild(attach, true);
    attach->release();
}

void Sprite3D::removeAllAttachNode()
{
    // A node leaving may call back into this sprite (a script's onExit may take the attach nodes
    // away or ask for one): the map is emptied before the first leaves.
    std::unordered_map<std::string, AttachNode*> leaving;
    leaving.swap(_attachments);
    for (auto& entry : leaving) {
        if (entry.second->getParent() == this) removeChild(entry.second, true);
        entry.second->release();
    }
}

const AABB& Sprite3D::getAABB() const
{
    const Mat4 transform = getNodeToWorldTransform();
    if (std::memcmp(transform.m, _nodeToWorldTransform.m, sizeof(transform.m)) == 0 && !_aabbDirty) return _aabb;
    _aabb = aabb_math::empty();
    if (_meshes.empty()) return _aabb;
    AABB box = aabb_math::empty();
    for (Mesh* mesh : _meshes) {
        if (mesh->isVisible()) aabb_math::merge(box, mesh->getAABB());
    }
    _aabb = aabb_math::transformed(box, transform);
    _nodeToWorldTransform = transform;
    _aabbDirty = false;
    return _aabb;
}

Rect Sprite3D::getBoundingBox() const
{
    const AABB& box = getAABB();
    return Rect(box._min.x, box._min.y, box._max.x - box._min.x, box._max.y - box._min.y);
}

Action* Sprite3D::runAction(Action* action)
{
    setForceDepthWrite(true);
    return Node::runAction(action);
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // The meshes' records lie a hop past what the visit asked for: asked for now, they come while
    // the culling and the bones are worked out.
    for (const Mesh* mesh : _meshes) mesh->prefetchDrawRecords();
    Camera* camera = Camera::getVisitingCamera();
    if (camera && !camera->isVisibleInFrustum(&getAABB())) return;
    if (_skeleton) _skeleton->updateBoneMatrix();

    const Color3B& color = getDisplayedColor();
    const Vec4 color4(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, getDisplayedOpacity() / 255.0f);

    Director* director = Director::getInstanceIfCreated();
    Scene* scene = director ? director->getRunningScene() : nullptr;
    if (scene && _usingAutogeneratedGLProgram) {
        bool usingLight = false;
        for (const BaseLight* light : scene->getLights()) {
            if (light && (light->getLightFlag() & _lightMask) != 0) {
                usingLight = true;
                break;
            }
        }
        if (usingLight != _shaderUsingLight) genGLProgramState(usingLight);
    }
    // While what is drawn outside a frame is held until it is rendered, the meshes are held with
    // this sprite: a script may take them from it before the render.
    if (Renderer::holdsVisits()) {
        renderer->holdUntilRendered(this);
        for (Mesh* mesh : _meshes) renderer->holdUntilRendered(mesh);
    }
    for (Mesh* mesh : _meshes) mesh->draw(renderer, _globalZOrder, transform, flags, _lightMask, color4);
}

void Sprite3D::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // The next sprite's object, its list of meshes, the first mesh and its part, a visit ahead: a
    // frame visits every sprite, each far from the last in memory. Of each object only what a draw
    // reads; the skeleton's refresh asks for the next skeleton itself.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    constexpr size_t kVisitedBytes = offsetof(Sprite3D, _meshVertexDatas);
#pragma GCC diagnostic pop
    static WalkPrefetch walk;
    const Mesh* mesh = _meshes.empty() ? nullptr : *_meshes.begin();
    const MeshIndexData* part = mesh ? mesh->getMeshIndexData() : nullptr;
    const size_t meshListBytes = static_cast<size_t>(_meshes.size()) * sizeof(Mesh*);
    walk.visit({this, kVisitedBytes}, {mesh ? &*_meshes.begin() : nullptr, meshListBytes},
               {mesh, mesh ? Mesh::drawnBytes() : 0}, {part, part ? sizeof(MeshIndexData) : 0});
    // The node's visit, with everything below drawn as 3D.
    Node::visit(renderer, parentTransform, parentFlags | FLAGS_RENDER_AS_3D);
}

} // namespace vexel
