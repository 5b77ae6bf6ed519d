#include "extensions/particle3d/VXPUParticleSystem3D.h"

#include <algorithm>
#include <new>
#include <set>

#include "extensions/particle3d/VXPUAffector.h"
#include "extensions/particle3d/VXPUAffectorManager.h"
#include "extensions/particle3d/VXPUBehaviour.h"
#include "extensions/particle3d/VXPUEmitter.h"
#include "extensions/particle3d/VXPUEmitterManager.h"
#include "extensions/particle3d/VXPUListener.h"
#include "extensions/particle3d/VXPUMaterialCache.h"
#include "extensions/particle3d/VXPUObserver.h"
#include "extensions/particle3d/VXPUObserverManager.h"
#include "extensions/particle3d/VXPURender.h"
#include "extensions/particle3d/VXPUScriptCompiler.h"
#include "extensions/particle3d/VXPUTranslateManager.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

template <typename T>
bool appendOnce(std::vector<T*>& list, T* item)
{
    if (!item || std::find(list.begin(), list.end(), item) != list.end()) return false;
    item->retain();
    list.push_back(item);
    return true;
}

template <typename T>
void releaseAll(std::vector<T*>& list)
{
    for (T* item : list) item->release();
    list.clear();
}

template <typename T>
T* findByName(const std::vector<T*>& list, const std::string& name)
{
    for (T* item : list)
        if (item->getName() == name) return item;
    return nullptr;
}

// Destroys every particle of a pool; with releaseCarried the carried objects go too.
void destroyPool(PUParticle3DPool& pool, bool releaseCarried)
{
    pool.releaseAllParticles();
    for (PUParticle3D* particle : pool.getFreeParticles()) {
        if (releaseCarried && particle->entity) particle->entity->release();
        delete particle;
    }
    pool.getFreeParticles().clear();
}

// The material folders already loaded in this process.
std::set<std::string>& loadedMaterialFolders()
{
    static std::set<std::string> folders;
    return folders;
}

} // namespace

PUParticleSystem3D* PUParticleSystem3D::create()
{
    auto* system = new (std::nothrow) PUParticleSystem3D();
    if (system) system->autorelease();
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath)
{
    auto* system = new (std::nothrow) PUParticleSystem3D();
    if (!system) return nullptr;
    if (!system->initWithFilePath(filePath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

PUParticleSystem3D* PUParticleSystem3D::create(const std::string& filePath, const std::string& materialPath)
{
    auto* system = new (std::nothrow) PUParticleSystem3D();
    if (!system) return nullptr;
    if (!system->initWithFilePathAndMaterialPath(filePath, materialPath)) {
        delete system;
        return nullptr;
    }
    system->autorelease();
    return system;
}

PUParticleSystem3D::PUParticleSystem3D()
{
    _particleQuota = DEFAULT_PARTICLE_QUOTA;
}

PUParticleSystem3D::~PUParticleSystem3D()
{
    std::vector<PUListener*> listeners;
    listeners.swap(_listeners);
    for (PUListener* listener : listeners) listener->onTechniqueDestroyed(this);
    stopParticleSystem();
    releaseSystem();
    destroyParticles(true);
    releaseAll(_emitters);
    releaseAll(_observers);
    releaseAll(_behaviourPrototypes);
}

void PUParticleSystem3D::destroyParticles(bool releaseCarried)
{
    destroyPool(_puParticlePool, false);
    for (auto& entry : _emittedEmitterPools) destroyPool(entry.second, releaseCarried);
    for (auto& entry : _emittedSystemPools) destroyPool(entry.second, releaseCarried);
}

std::string PUParticleSystem3D::materialFolderFor(const std::string& scriptFullPath)
{
    const std::string fallback = "materials";
    size_t slash = scriptFullPath.rfind('/');
    if (slash == std::string::npos) return fallback;
    std::string folder = scriptFullPath.substr(0, slash);
    size_t parentSlash = folder.rfind('/');
    if (parentSlash == std::string::npos) return fallback;
    return folder.substr(0, parentSlash + 1) + fallback;
}

bool PUParticleSystem3D::initWithFilePath(const std::string& filePath)
{
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    if (fullPath.empty()) {
        log("PUParticleSystem3D: no particle script \"%s\" is found", filePath.c_str());
        return false;
    }
    std::string materialFolder = materialFolderFor(fullPath);
    if (loadedMaterialFolders().insert(materialFolder).second)
        PUMaterialCache::getInstance()->loadMaterialsFromFolder(materialFolder);
    return loadScript(fullPath);
}

bool PUParticleSystem3D::initWithFilePathAndMaterialPath(const std::string& filePath, const std::string& materialPath)
{
    PUMaterialCache::getInstance()->loadMaterials(FileUtils::getInstance()->fullPathForFilename(materialPath));
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filePath);
    if (fullPath.empty()) {
        log("PUParticleSystem3D: no particle script \"%s\" is found", filePath.c_str());
        return false;
    }
    return loadScript(fullPath);
}

bool PUParticleSystem3D::loadScript(const std::string& fullPath)
{
    bool isFirstCompile = true;
    const PUAbstractNodeList* nodes = PUScriptCompiler::getInstance()->compile(fullPath, &isFirstCompile);
    if (!nodes || nodes->empty()) {
        log("PUParticleSystem3D: the particle script \"%s\" is refused: it is empty, unreadable or holds no "
            "statement", fullPath.c_str());
        return false;
    }
    PUTranslateManager::getInstance()->translateParticleScript(this, *nodes);
    return true;
}

void PUParticleSystem3D::startParticleSystem()
{
    stopParticleSystem();
    if (_state != RUNNING) {
        completeStop();
        if (PURender* render = getPURender()) render->handleSystemStart();
        for (PUObserver* observer : _observers) observer->handleSystemStart();
        for (PUEmitter* emitter : _emitters) emitter->handleSystemStart();
        for (Particle3DAffector* affector : _affectors) static_cast<PUAffector*>(affector)->handleSystemStart();
        scheduleUpdate();
        _state = RUNNING;
    }
    Vector<Node*> children = getChildren();
    for (Node* child : children) {
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) {
            technique->setParentParticleSystem(this);
            technique->startParticleSystem();
        }
    }
}

void PUParticleSystem3D::stopParticleSystem()
{
    _state = STOPPED;
    Vector<Node*> children = getChildren();
    for (Node* child : children)
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) technique->stopParticleSystem();
}

void PUParticleSystem3D::pauseParticleSystem()
{
    if (_state == RUNNING) {
        for (PUEmitter* emitter : _emitters) emitter->handleSystemPause();
        for (Particle3DAffector* affector : _affectors) static_cast<PUAffector*>(affector)->handleSystemPause();
        _state = PAUSED;
    }
    Vector<Node*> children = getChildren();
    for (Node* child : children)
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) technique->pauseParticleSystem();
}

void PUParticleSystem3D::resumeParticleSystem()
{
    if (_state == PAUSED) {
        for (PUEmitter* emitter : _emitters) emitter->handleSystemResume();
        for (Particle3DAffector* affector : _affectors) static_cast<PUAffector*>(affector)->handleSystemResume();
        _state = RUNNING;
    }
    Vector<Node*> children = getChildren();
    for (Node* child : children)
        if (auto* technique = dynamic_cast<PUParticleSystem3D*>(child)) technique->resumeParticleSystem();
}

int PUParticleSystem3D::getAliveParticleCount() const
{
    size_t count = _puParticlePool.activeCount();
    for (const auto& entry : _emittedEmitterPools) count += entry.second.activeCount();
    for (const auto& entry : _emittedSystemPools) {
        count += entry.second.activeCount();
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) count += particle->carriedTechnique()->getAliveParticleCount();
    }
    return static_cast<int>(count);
}

PURender* PUParticleSystem3D::getPURender() const
{
    return static_cast<PURender*>(_render);
}

void PUParticleSystem3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_enabled || getAliveParticleCount() <= 0) return;
    if (_render) _render->render(renderer, transform, this);
    for (auto& entry : _emittedSystemPools)
        for (PUParticle3D* particle : entry.second.getActiveParticles())
            if (particle->entity) particle->carriedTechnique()->draw(renderer, transform, flags);
}

PUParticleSystem3D* PUParticleSystem3D::clone()
{
    PUParticleSystem3D* copy = create();
    if (!copy) return nullptr;
    copyAttributesTo(copy);
    Vector<Node*> children = getChildren();
    for (Node* child : children) {
        auto* technique = dynamic_cast<PUParticleSystem3D*>(child);
        if (!technique) continue;
        if (PUParticleSystem3D* childCopy = technique->clone()) copy->addChild(childCopy);
    }
    return copy;
}

void PUParticleSystem3D::copyAttributesTo(PUParticleSystem3D* target)
{
    if (!target || target == this) return;
    // Its listeners, told they are taken off, may let go of the target: it is held for the copy.
    target->retain();
    target->removeAllEmitter();
    target->removeAllAffector();
    releaseAll(target->_observers);
    releaseAll(target->_behaviourPrototypes);
    target->removeAllListener();
    // The carried objects of the target's pools go with their particles: nothing else holds them.
    target->destroyParticles(true);

    target->setName(getName());
    target->_state = _state;
    target->_particleQuota = _particleQuota;
    target->_blendFunc = _blendFunc;
    target->_keepLocal = _keepLocal;
    target->_enabled = _enabled;

    if (PURender* render = getPURender()) target->setRender(render->clone());
    for (Particle3DAffector* base : _affectors) {
        auto* affector = static_cast<PUAffector*>(base);
        PUAffector* copy = PUAffectorManager::getInstance()->createAffector(affector->getAffectorType());
        if (!copy) continue;
        affector->copyAttributesTo(copy);
        target->addAffector(copy);
    }
    for (PUEmitter* emitter : _emitters) {
        PUEmitter* copy = PUEmitterManager::getInstance()->createEmitter(emitter->getEmitterType());
        if (!copy) continue;
        emitter->copyAttributesTo(copy);
        target->addEmitter(copy);
    }
    for (PUObserver* observer : _observers) {
        PUObserver* copy = PUObserverManager::getInstance()->createObserver(observer->getObserverType());
        if (!copy) continue;
        observer->copyAttributesTo(copy);
        target->addObserver(copy);
    }
    for (PUBehaviour* behaviour : _behaviourPrototypes) target->addBehaviourPrototype(behaviour->clone());

    target->_emittedEmitterQuota = _emittedEmitterQuota;
    target->_emittedSystemQuota = _emittedSystemQuota;
    target->_isPrepared = false;
    target->_particleSystemScaleVelocity = _particleSystemScaleVelocity;
    target->_defaultWidth = _defaultWidth;
    target->_defaultHeight = _defaultHeight;
    target->_defaultDepth = _defaultDepth;
    target->_maxVelocity = _maxVelocity;
    target->_maxVelocitySet = _maxVelocitySet;
    target->_materialName = _materialName;
    target->_markedForEmission = _markedForEmission;
    target->_parentLink.set(_parentParticleSystem);
    target->release();
}

void PUParticleSystem3D::addEmitter(PUEmitter* emitter)
{
    if (appendOnce(_emitters, emitter)) emitter->setParticleSystem(this);
}

void PUParticleSystem3D::addObserver(PUObserver* observer)
{
    if (appendOnce(_observers, observer)) observer->setParentTechnique(this);
}

void PUParticleSystem3D::addBehaviourPrototype(PUBehaviour* behaviour)
{
    if (appendOnce(_behaviourPrototypes, behaviour)) behaviour->setParentTechnique(this);
}

void PUParticleSystem3D::addListener(PUListener* listener)
{
    if (!listener || std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end()) return;
    _listeners.push_back(listener);
}

void PUParticleSystem3D::removeListener(PUListener* listener)
{
    auto found = std::find(_listeners.begin(), _listeners.end(), listener);
    if (found != _listeners.end()) _listeners.erase(found);
}

void PUParticleSystem3D::removeAllListener()
{
    // A listener told may let go of this technique, which is held until all were told.
    retain();
    std::vector<PUListener*> listeners;
    listeners.swap(_listeners);
    for (PUListener* listener : listeners) listener->onListenerRemoved(this);
    release();
}

void PUParticleSystem3D::removeAllEmitter()
{
    releaseAll(_emitters);
}

PUEmitter* PUParticleSystem3D::getEmitter(const std::string& name) const
{
    return findByName(_emitters, name);
}

PUAffector* PUParticleSystem3D::getAffector(const std::string& name) const
{
    for (Particle3DAffector* affector : _affectors) {
        auto* scripted = static_cast<PUAffector*>(affector);
        if (scripted->getName() == name) return scripted;
    }
    return nullptr;
}

PUObserver* PUParticleSystem3D::getObserver(const std::string& name) const
{
    return findByName(_observers, name);
}

void PUParticleSystem3D::setEmittedEmitterQuota(unsigned quota)
{
    if (!limits::withinLimit("PUParticleSystem3D", "emitted emitter quota", quota, limits::kMaxEmittedEmitterQuota))
        return;
    _emittedEmitterQuota = quota;
}

void PUParticleSystem3D::setEmittedSystemQuota(unsigned quota)
{
    // Each emitted technique is a whole copy with pools of its own.
    if (!limits::withinLimit("PUParticleSystem3D", "emitted technique quota", quota, limits::kMaxEmittedTechniqueQuota))
        return;
    _emittedSystemQuota = quota;
}

void PUParticleSystem3D::setMaxVelocity(float maxVelocity)
{
    _maxVelocity = maxVelocity;
    _maxVelocitySet = true;
}

void PUParticleSystem3D::clearAllParticles()
{
    _puParticlePool.releaseAllParticles();
    for (auto& entry : _emittedEmitterPools) entry.second.releaseAllParticles();
    for (auto& entry : _emittedSystemPools) entry.second.releaseAllParticles();
}

Vec3 PUParticleSystem3D::getDerivedPosition() const
{
    if (_markedForEmission) return getPosition3D();
    Mat4 world = getNodeToWorldTransform();
    return Vec3(world.m[12], world.m[13], world.m[14]);
}

Vec3 PUParticleSystem3D::derivedPositionOf(const Vec3& local, const Vec3& scale) const
{
    Mat4 rotation;
    Mat4::createRotation(getDerivedOrientation(), &rotation);
    Vec3 derived;
    rotation.transformVector(Vec3(local.x * scale.x, local.y * scale.y, local.z * scale.z), &derived);
    return derived + getDerivedPosition();
}

Quaternion PUParticleSystem3D::getDerivedOrientation() const
{
    if (_markedForEmission) return getRotationQuat();
    Quaternion rotation;
    getNodeToWorldTransform().decompose(nullptr, &rotation, nullptr);
    return rotation;
}

Vec3 PUParticleSystem3D::getDerivedScale() const
{
    if (_markedForEmission) return Vec3(getScaleX(), getScaleY(), getScaleZ());
    Vec3 scale(1, 1, 1);
    getNodeToWorldTransform().decompose(&scale, nullptr, nullptr);
    return scale;
}

void PUParticleSystem3D::calulateRotationOffset()
{
    if (_markedForEmission && _parentParticleSystem)
        _rotationCenter = _parentParticleSystem->getDerivedPosition();
    else
        _rotationCenter = getDerivedPosition();
    Quaternion last = _lastDerivedOrientation;
    last.inverse();
    _rotationDelta = getDerivedOrientation();
    _rotationDelta.multiply(last);
}

void PUParticleSystem3D::rotationOffset(Vec3& position) const
{
    Mat4 rotation;
    Mat4::createRotation(_rotationDelta, &rotation);
    Vec3 offset;
    rotation.transformVector(position - _rotationCenter, &offset);
    position = _rotationCenter + offset;
}

} // namespace vexel
