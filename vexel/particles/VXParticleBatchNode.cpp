#include "vexel/particles/VXParticleBatchNode.h"

#include <new>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/particles/VXParticleSystem.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture2D* texture, int capacity)
{
    auto* node = new (std::nothrow) ParticleBatchNode();
    if (node && node->initWithTexture(texture, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParticleBatchNode* ParticleBatchNode::create(const std::string& imageFile, int capacity)
{
    auto* node = new (std::nothrow) ParticleBatchNode();
    if (node && node->initWithFile(imageFile, capacity)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

ParticleBatchNode::~ParticleBatchNode()
{
    VX_SAFE_RELEASE(_textureAtlas);
}

bool ParticleBatchNode::initWithTexture(Texture2D* texture, int capacity)
{
    // Every child draws from the one texture: without it the node would draw from nothing.
    if (!texture) {
        log("ParticleBatchNode: no texture to draw the particles with");
        return false;
    }
    if (capacity < 0) capacity = 0;
    auto* atlas = new (std::nothrow) TextureAtlas();
    if (!atlas || !atlas->initWithTexture(texture, capacity)) {
        delete atlas;
        return false;
    }
    VX_SAFE_RELEASE(_textureAtlas);
    _textureAtlas = atlas;
    _children.reserve(capacity);
    _blendFunc = BlendFunc::PREMULTIPLIED_ALPHA;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

bool ParticleBatchNode::initWithFile(const std::string& imageFile, int capacity)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(imageFile);
    return initWithTexture(texture, capacity);
}

void ParticleBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (!isVisitableByVisitingCamera()) return;
    Director* director = Director::getInstance();
    director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, _modelViewTransform);
    draw(renderer, _modelViewTransform, flags);
    director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag)
{
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        log("ParticleBatchNode: only particle systems can be added");
        return;
    }
    addChildByTagOrName(system, zOrder, tag, "", true);
}

void ParticleBatchNode::addChild(Node* child, int zOrder, const std::string& name)
{
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system) {
        log("ParticleBatchNode: only particle systems can be added");
        return;
    }
    addChildByTagOrName(system, zOrder, 0, name, false);
}

bool ParticleBatchNode::ensureCapacityFor(ssize_t amount)
{
    if (!_textureAtlas) return false;
    const ssize_t needed = _textureAtlas->getTotalQuads() + amount;
    if (needed <= _textureAtlas->getCapacity()) return true;
    increaseAtlasCapacityTo(needed);
    return needed <= _textureAtlas->getCapacity();
}

void ParticleBatchNode::addChildByTagOrName(ParticleSystem* child, int zOrder, int tag, const std::string& name,
                                            bool setTag)
{
    if (!acceptsChild(child)) return;
    // The atlas grows first, so that a system that does not fit is never half added.
    if (!ensureCapacityFor(child->getTotalParticles())) {
        log("ParticleBatchNode: the atlas cannot grow to hold %d more quads", child->getTotalParticles());
        return;
    }
    if (_children.empty()) setBlendFunc(child->getBlendFunc());

    const int pos = addChildHelper(child, zOrder, tag, name, setTag);
    int atlasIndex = 0;
    if (pos != 0) {
        auto* previous = static_cast<ParticleSystem*>(_children.at(pos - 1));
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertChild(child, atlasIndex);
    child->setBatchNode(this);
    // Entered once it is wholly added: its enter callbacks may take it out again, or let go of
    // this node, which both stay alive to the end.
    if (_running) {
        CallOutScope hold(this, child);
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

int ParticleBatchNode::addChildHelper(ParticleSystem* child, int z, int aTag, const std::string& name, bool setTag)
{
    if (_children.empty()) _children.reserve(4);
    const int pos = searchNewPositionInChildrenForZ(z);
    _children.insert(pos, child);
    if (setTag) {
        child->setTag(aTag);
    } else {
        child->setName(name);
    }
    child->setLocalZOrderValue(z);
    child->setParent(this);
    return pos;
}

void ParticleBatchNode::insertChild(ParticleSystem* system, int index)
{
    // The system's quads go at `index`, which must lie within the quads in use.
    if (!system || !_textureAtlas || index < 0 || index > _textureAtlas->getTotalQuads()) {
        log("ParticleBatchNode: cannot insert %s at quad %d", system ? "the system" : "a missing system", index);
        return;
    }
    system->setAtlasIndex(index);
    const ssize_t amount = system->getTotalParticles();
    if (!ensureCapacityFor(amount)) {
        log("ParticleBatchNode: the atlas cannot grow to hold %zd more quads", amount);
        return;
    }
    if (index + amount != _textureAtlas->getTotalQuads()) _textureAtlas->moveQuadsFromIndex(index, index + amount);
    _textureAtlas->increaseTotalQuadsWith(amount);
    updateAllAtlasIndexes();
}

void ParticleBatchNode::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    auto* system = dynamic_cast<ParticleSystem*>(child);
    if (!system || !_textureAtlas || _children.getIndex(child) == -1) return;
    _textureAtlas->removeQuadsAtIndex(system->getAtlasIndex(), system->getTotalParticles());
    _textureAtlas->fillWithEmptyQuadsFromIndex(_textureAtlas->getTotalQuads(), system->getTotalParticles());
    system->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
    updateAllAtlasIndexes();
}

void ParticleBatchNode::removeChildAtIndex(int index, bool doCleanup)
{
    // Out of range, at() gives null, which removes nothing.
    removeChild(_children.at(index), doCleanup);
}

void ParticleBatchNode::removeAllChildrenWithCleanup(bool doCleanup)
{
    for (Node* child : _children) static_cast<ParticleSystem*>(child)->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(doCleanup);
    if (_textureAtlas) _textureAtlas->removeAllQuads();
}

void ParticleBatchNode::reorderChild(Node* aChild, int zOrder)
{
    auto* child = dynamic_cast<ParticleSystem*>(aChild);
    if (!child || _children.getIndex(aChild) == -1) return;
    if (zOrder == child->getLocalZOrder()) return;

    if (!_children.empty()) {
        int oldIndex = 0;
        int newIndex = 0;
        getCurrentIndex(&oldIndex, &newIndex, child, zOrder);
        if (oldIndex != newIndex) {
            child->retain();
            _children.erase(oldIndex);
            _children.insert(newIndex, child);
            child->release();

            const int oldAtlasIndex = child->getAtlasIndex();
            updateAllAtlasIndexes();
            if (_textureAtlas) {
                _textureAtlas->moveQuadsFromIndex(oldAtlasIndex, child->getTotalParticles(), child->getAtlasIndex());
            }
            child->updateWithNoTime();
        }
    }
    child->setLocalZOrderValue(zOrder);
}

void ParticleBatchNode::getCurrentIndex(int* oldIndex, int* newIndex, Node* child, int z) const
{
    bool foundCurrent = false;
    bool foundNew = false;
    int minusOne = 0;
    const int count = static_cast<int>(_children.size());
    for (int i = 0; i < count; ++i) {
        Node* node = _children.at(i);
        if (node->getLocalZOrder() > z && !foundNew) {
            *newIndex = i;
            foundNew = true;
            if (foundCurrent) break;
        }
        if (child == node) {
            *oldIndex = i;
            foundCurrent = true;
            if (!foundNew) minusOne = -1;
            if (foundNew) break;
        }
    }
    if (!foundNew) *newIndex = count;
    *newIndex += minusOne;
}

int ParticleBatchNode::searchNewPositionInChildrenForZ(int z) const
{
    const int count = static_cast<int>(_children.size());
    for (int i = 0; i < count; ++i) {
        if (_children.at(i)->getLocalZOrder() > z) return i;
    }
    return count;
}

void ParticleBatchNode::disableParticle(int particleIndex)
{
    if (!_textureAtlas || particleIndex < 0 || particleIndex >= _textureAtlas->getCapacity()) return;
    V3F_C4B_T2F_Quad* quad = &_textureAtlas->getQuads()[particleIndex];
    quad->br.vertices.x = quad->br.vertices.y = 0.0f;
    quad->tr.vertices.x = quad->tr.vertices.y = 0.0f;
    quad->tl.vertices.x = quad->tl.vertices.y = 0.0f;
    quad->bl.vertices.x = quad->bl.vertices.y = 0.0f;
}

void ParticleBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (!_textureAtlas || !_textureAtlas->getTexture() || _textureAtlas->getTotalQuads() == 0) return;
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform, flags);
    renderer->addCommand(&_batchCommand);
}

void ParticleBatchNode::increaseAtlasCapacityTo(ssize_t quantity)
{
    if (!_textureAtlas || !_textureAtlas->resizeCapacity(quantity)) {
        log("ParticleBatchNode: the atlas cannot grow to %zd quads", quantity);
    }
}

void ParticleBatchNode::setTextureAtlas(TextureAtlas* atlas)
{
    // Child systems write their quads straight into the atlas, so a node never gives its atlas up;
    // it releases the atlas when it goes, so it holds a reference to whichever it has.
    if (!atlas) {
        log("ParticleBatchNode: a null texture atlas is not set");
        return;
    }
    if (atlas == _textureAtlas) return;
    VX_SAFE_RETAIN(atlas);
    VX_SAFE_RELEASE(_textureAtlas);
    _textureAtlas = atlas;
}

void ParticleBatchNode::updateAllAtlasIndexes()
{
    int index = 0;
    for (Node* child : _children) {
        auto* system = static_cast<ParticleSystem*>(child);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

Texture2D* ParticleBatchNode::getTexture() const
{
    return _textureAtlas ? _textureAtlas->getTexture() : nullptr;
}

void ParticleBatchNode::setTexture(Texture2D* texture)
{
    if (!_textureAtlas) return;
    _textureAtlas->setTexture(texture);
    if (texture && !texture->hasPremultipliedAlpha() && _blendFunc == BlendFunc::PREMULTIPLIED_ALPHA) {
        _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    }
}

} // namespace vexel
