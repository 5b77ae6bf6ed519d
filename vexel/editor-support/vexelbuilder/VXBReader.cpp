#include "vexel/editor-support/vexelbuilder/VXBReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/core/VXLog.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBFile.h"
#include "vexel/editor-support/vexelbuilder/VXBKeyframe.h"
#include "vexel/editor-support/vexelbuilder/VXBSequence.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureCache.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSpriteFrame.h"
#include "vexel/scene/VXSpriteFrameCache.h"

using namespace vexel;

namespace vexelbuilder {

namespace {

float resolutionScale = 1.0f;

bool endsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

Size windowSize()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getWinSize() : Size::ZERO;
}

} // namespace

bool acceptsDocumentName(const std::string& name)
{
    bool safe = !name.empty() && name[0] != '/' && name[0] != '\\';
    size_t start = 0;
    while (safe && start <= name.size()) {
        size_t end = name.find_first_of("/\\", start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) safe = false;
        start = end + 1;
    }
    if (!safe) log("VXBReader: refused the file name '%s' of a document", name.c_str());
    return safe;
}

VXBReader::VXBReader(NodeLoaderLibrary* library, VXBMemberVariableAssigner* memberVariableAssigner,
                     VXBSelectorResolver* selectorResolver, NodeLoaderListener* nodeLoaderListener)
    : _library(library), _nodeLoaderListener(nodeLoaderListener), _memberVariableAssigner(memberVariableAssigner),
      _selectorResolver(selectorResolver)
{
    VX_SAFE_RETAIN(_library);
    initCommon();
}

VXBReader::VXBReader(VXBReader* parentReader)
{
    if (parentReader) {
        _loadedSpriteSheets = parentReader->_loadedSpriteSheets;
        _library = parentReader->_library;
        _memberVariableAssigner = parentReader->_memberVariableAssigner;
        _selectorResolver = parentReader->_selectorResolver;
        _nodeLoaderListener = parentReader->_nodeLoaderListener;
        _rootPath = parentReader->_rootPath;
        _openDocuments = parentReader->_openDocuments;
        _budget = parentReader->_budget;
        VX_SAFE_RETAIN(_library);
    }
    initCommon();
}

VXBReader::VXBReader() : _library(NodeLoaderLibrary::getInstance())
{
    VX_SAFE_RETAIN(_library);
    initCommon();
}

void VXBReader::initCommon()
{
    _animationManager = new VXBAnimationManager();
    _animationManager->setRootContainerSize(windowSize());
}

VXBReader::~VXBReader()
{
    VX_SAFE_RELEASE_NULL(_owner);
    VX_SAFE_RELEASE_NULL(_library);
    VX_SAFE_RELEASE_NULL(_animationManager);
}

void VXBReader::setAnimationManager(VXBAnimationManager* manager)
{
    VX_SAFE_RETAIN(manager);
    VX_SAFE_RELEASE(_animationManager);
    _animationManager = manager;
}

void VXBReader::setResolutionScale(float scale) { resolutionScale = scale; }

float VXBReader::getResolutionScale() { return resolutionScale; }

Node* VXBReader::readNodeGraphFromFile(const char* fileName)
{
    return readNodeGraphFromFile(fileName, nullptr, windowSize());
}

Node* VXBReader::readNodeGraphFromFile(const char* fileName, Ref* owner)
{
    return readNodeGraphFromFile(fileName, owner, windowSize());
}

Node* VXBReader::readNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize)
{
    if (!fileName || !*fileName) return nullptr;
    std::string name = fileName;
    if (!endsWith(name, kExtension)) name += kExtension;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    auto data = std::make_shared<Data>(FileUtils::getInstance()->getDataFromFile(fullPath));
    _openDocuments.assign(1, fullPath);
    return readNodeGraphFromData(std::move(data), owner, parentSize);
}

void VXBReader::startReading(std::shared_ptr<Data> data, Ref* owner)
{
    _data = std::move(data);
    _bytes = _data ? _data->getBytes() : nullptr;
    // Positions are 32-bit: a document too large for them is not read at all.
    const ssize_t size = _data ? _data->getSize() : 0;
    _size = size > 0 && size < INT32_MAX ? static_cast<size_t>(size) : 0;
    _currentByte = 0;
    _currentBit = 0;
    _failed = false;
    _nodeDepth = 0;
    _stringCache.clear();
    VX_SAFE_RETAIN(owner);
    VX_SAFE_RELEASE(_owner);
    _owner = owner;
    // A script may have taken the manager away (setAnimationManager(null)): a read makes a new one.
    if (!_animationManager) initCommon();
    _animationManager->setOwner(owner);
}

bool VXBReader::chargeBytes(long long bytes)
{
    _budget->bytes += bytes;
    if (vexel::limits::withinLimit("VXBReader", "bytes of documents for one load", _budget->bytes,
                                   vexel::limits::kMaxBytesPerLoad)) {
        return true;
    }
    _budget->exceeded = true;
    _failed = true;
    return false;
}

Node* VXBReader::readNodeGraphFromData(std::shared_ptr<Data> data, Ref* owner, const Size& parentSize)
{
    _budget = std::make_shared<LoadBudget>();
    startReading(std::move(data), owner);
    if (!chargeBytes(static_cast<long long>(_size))) return nullptr;
    _animationManager->setRootContainerSize(parentSize);
    auto managers = std::make_shared<AnimationManagerMap>();
    Node* root = readDocument(true, managers);
    if (!root) {
        // A failed read may have joined nested roots that are now going away: keep none of them.
        managers->clear();
        return nullptr;
    }
    if (_animationManager->getAutoPlaySequenceId() != -1)
        _animationManager->runAnimationsForSequenceIdTweenDuration(_animationManager->getAutoPlaySequenceId(), 0);
    for (const auto& entry : *managers) {
        entry.first->setUserObject(entry.second);
        if (_jsControlled) {
            _nodesWithAnimationManagers.pushBack(entry.first);
            _animationManagersForNodes.pushBack(entry.second);
        }
    }
    return root;
}

Scene* VXBReader::createSceneWithNodeGraphFromFile(const char* fileName)
{
    return createSceneWithNodeGraphFromFile(fileName, nullptr, windowSize());
}

Scene* VXBReader::createSceneWithNodeGraphFromFile(const char* fileName, Ref* owner)
{
    return createSceneWithNodeGraphFromFile(fileName, owner, windowSize());
}

Scene* VXBReader::createSceneWithNodeGraphFromFile(const char* fileName, Ref* owner, const Size& parentSize)
{
    Node* root = readNodeGraphFromFile(fileName, owner, parentSize);
    if (!root) return nullptr;
    Scene* scene = Scene::create();
    if (scene) scene->addChild(root);
    return scene;
}

Node* VXBReader::readDocument(bool cleanUp, std::shared_ptr<AnimationManagerMap> animationManagers)
{
    if (!readHeader()) return nullptr;
    if (!readStringCache() || !readSequences()) return nullptr;
    _animationManagers = std::move(animationManagers);
    Node* root = readNodeGraph(nullptr);
    if (_failed || !root) return nullptr;
    _animationManagers->insert(root, _animationManager);
    if (cleanUp) clearUserObjects(root);
    return root;
}

void VXBReader::clearUserObjects(Node* node)
{
    // In a loop: the tree a document built may be as deep as a node tree.
    std::vector<Node*> pending{node};
    while (!pending.empty()) {
        Node* next = pending.back();
        pending.pop_back();
        next->setUserObject(nullptr);
        const Vector<Node*>& children = next->getChildrenToWalk();
        pending.insert(pending.end(), children.begin(), children.end());
    }
}

void VXBReader::fail(const char* what)
{
    if (!_failed) log("VXBReader: %s at byte %d; the document is refused", what, _currentByte);
    _failed = true;
}

bool VXBReader::readHeader()
{
    if (!_bytes || _size < 4) return false;
    if (std::memcmp(_bytes, "ibxv", 4) != 0) return false;
    _currentByte = 4;
    const int version = readInt(false);
    if (_failed) return false;
    if (version != kVersion) {
        log("WARNING! Incompatible vxbi file version (file: %d reader: %d)", version, kVersion);
        return false;
    }
    _jsControlled = readBool();
    _animationManager->setJSControlled(_jsControlled);
    return !_failed;
}

bool VXBReader::readStringCache()
{
    const int count = readInt(false);
    if (count < 0) fail("a negative string count");
    for (int i = 0; i < count && !_failed; ++i) _stringCache.push_back(readUTF8());
    return !_failed;
}

bool VXBReader::readSequences()
{
    const int count = readInt(false);
    if (count < 0) fail("a negative sequence count");
    Vector<VXBSequence*>& sequences = _animationManager->getSequences();
    for (int i = 0; i < count && !_failed; ++i) {
        VXBSequence* sequence = VXBSequence::create();
        sequence->setDuration(readFloat());
        sequence->setName(readCachedString());
        sequence->setSequenceId(readInt(false));
        sequence->setChainedSequenceId(readInt(true));
        if (!readCallbackKeyframesForSeq(sequence) || !readSoundKeyframesForSeq(sequence)) break;
        sequences.pushBack(sequence);
    }
    _animationManager->setAutoPlaySequenceId(readInt(true));
    return !_failed;
}

bool VXBReader::readKeyframeCount(int& count)
{
    count = readInt(false);
    if (count < 0) fail("a negative keyframe count");
    return !_failed;
}

bool VXBReader::readCallbackKeyframesForSeq(VXBSequence* sequence)
{
    // Scripts may call this with no sequence, or outside a read.
    if (!sequence) return false;
    int count = 0;
    if (!readKeyframeCount(count) || count == 0) return !_failed;
    VXBSequenceProperty* channel = VXBSequenceProperty::create();
    for (int i = 0; i < count && !_failed; ++i) {
        const float time = readFloat();
        const std::string name = readCachedString();
        const int targetType = readInt(false);
        if (_failed) break;
        VXBKeyframe* keyframe = VXBKeyframe::create();
        keyframe->setTime(time);
        keyframe->setValue(Value(ValueVector{Value(name), Value(targetType)}));
        if (_jsControlled && _animationManager)
            _animationManager->getKeyframeCallbacks().push_back(Value(std::to_string(targetType) + ":" + name));
        channel->getKeyframes().pushBack(keyframe);
    }
    sequence->setCallbackChannel(channel);
    return !_failed;
}

bool VXBReader::readSoundKeyframesForSeq(VXBSequence* sequence)
{
    // Scripts may call this with no sequence, or outside a read.
    if (!sequence) return false;
    int count = 0;
    if (!readKeyframeCount(count) || count == 0) return !_failed;
    VXBSequenceProperty* channel = VXBSequenceProperty::create();
    for (int i = 0; i < count && !_failed; ++i) {
        const float time = readFloat();
        const std::string file = readCachedString();
        const float pitch = readFloat();
        const float pan = readFloat();
        const float gain = readFloat();
        if (_failed) break;
        // Sounds are named like every other file of a document; a name that leaves it is dropped.
        if (!acceptsDocumentName(file)) continue;
        VXBKeyframe* keyframe = VXBKeyframe::create();
        keyframe->setTime(time);
        keyframe->setValue(Value(ValueVector{Value(file), Value(pitch), Value(pan), Value(gain)}));
        channel->getKeyframes().pushBack(keyframe);
    }
    sequence->setSoundChannel(channel);
    return !_failed;
}

VXBKeyframe* VXBReader::readKeyframe(int propertyType)
{
    VXBKeyframe* keyframe = VXBKeyframe::create();
    keyframe->setTime(readFloat());
    const int easingType = readInt(false);
    keyframe->setEasingType(easingType);
    keyframe->setEasingOpt(easingType >= 2 && easingType <= 7 ? readFloat() : 0.0f);
    switch (static_cast<PropertyType>(propertyType)) {
    case PropertyType::Position:
    case PropertyType::ScaleLock:
    case PropertyType::FloatXY: {
        const float x = readFloat();
        const float y = readFloat();
        keyframe->setValue(Value(ValueVector{Value(x), Value(y)}));
        break;
    }
    case PropertyType::Degrees: keyframe->setValue(Value(readFloat())); break;
    case PropertyType::Check: keyframe->setValue(Value(readBool())); break;
    case PropertyType::Byte: keyframe->setValue(Value(readByte())); break;
    case PropertyType::Color3: {
        const unsigned char r = readByte();
        const unsigned char g = readByte();
        const unsigned char b = readByte();
        keyframe->setValue(Value(ValueMap{{"r", Value(r)}, {"g", Value(g)}, {"b", Value(b)}}));
        break;
    }
    case PropertyType::SpriteFrame: {
        const std::string sheet = readCachedString();
        const std::string frame = readCachedString();
        if (!_failed) keyframe->setObject(spriteFrameFor(sheet, frame));
        break;
    }
    default: break;
    }
    return _failed ? nullptr : keyframe;
}

SpriteFrame* VXBReader::spriteFrameFor(const std::string& sheet, const std::string& frame)
{
    if (frame.empty()) return nullptr;
    if (!sheet.empty()) {
        if (!acceptsDocumentName(sheet)) return nullptr;
        const std::string sheetPath = _rootPath + sheet;
        if (_loadedSpriteSheets.insert(sheetPath).second)
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetPath);
        return SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }
    if (!acceptsDocumentName(frame)) return nullptr;
    Director* director = Director::getInstanceIfCreated();
    Texture2D* texture = director ? director->getTextureCache()->addImage(_rootPath + frame) : nullptr;
    if (!texture) return nullptr;
    const Size size = texture->getContentSize();
    return SpriteFrame::createWithTexture(texture, Rect(0, 0, size.width, size.height));
}

Node* VXBReader::readNodeGraph(Node* parent)
{
    if (_failed) return nullptr;
    if (_nodeDepth >= kMaxNodeDepth) {
        fail("node records nested too deep");
        return nullptr;
    }
    const std::string className = readCachedString();
    std::string controllerName;
    if (_jsControlled) controllerName = readCachedString();
    std::string memberName;
    const int memberTarget = readInt(false);
    if (memberTarget != 0) memberName = readCachedString();
    if (_failed) return nullptr;

    NodeLoader* loader = _library ? _library->getNodeLoader(className) : nullptr;
    if (!loader) {
        log("no corresponding node loader for %s", className.c_str());
        return nullptr;
    }
    if (!vexel::limits::withinLimit("VXBReader", "nodes in one load", ++_budget->nodes,
                                    vexel::limits::kMaxNodesPerLoad)) {
        _budget->exceeded = true;
        _failed = true;
        return nullptr;
    }
    Node* node = loader->loadNode(parent, this);
    if (!node) {
        fail("a node loader that made no node");
        return nullptr;
    }
    if (!_animationManager->getRootNode()) _animationManager->setRootNode(node);
    if (_jsControlled && node == _animationManager->getRootNode())
        _animationManager->setDocumentControllerName(controllerName);

    _animatedProperties = std::make_unique<std::set<std::string>>();
    NodeTracks tracks;
    const int sequenceCount = readInt(false);
    if (sequenceCount < 0) fail("a negative sequence count");
    for (int i = 0; i < sequenceCount && !_failed; ++i) {
        const int sequenceId = readInt(false);
        const int propertyCount = readInt(false);
        if (propertyCount < 0) fail("a negative property count");
        for (int j = 0; j < propertyCount && !_failed; ++j) {
            VXBSequenceProperty* track = VXBSequenceProperty::create();
            track->setName(readCachedString());
            track->setType(readInt(false));
            _animatedProperties->insert(track->getName());
            int keyframeCount = 0;
            if (!readKeyframeCount(keyframeCount)) break;
            for (int k = 0; k < keyframeCount && !_failed; ++k) {
                if (VXBKeyframe* keyframe = readKeyframe(track->getType())) track->getKeyframes().pushBack(keyframe);
            }
            tracks[sequenceId].insert(track->getName(), track);
        }
    }
    if (_failed) return nullptr;
    if (sequenceCount > 0) _animationManager->addNodeSequences(node, tracks);

    loader->parseProperties(node, parent, this);
    if (_failed) return nullptr;

    bool fromNestedDocument = false;
    if (auto* placeholder = dynamic_cast<VXBFile*>(node)) {
        if (Node* fileNode = placeholder->getFileNode()) {
            fileNode->retain();
            fileNode->autorelease();
            fileNode->setPosition(placeholder->getPosition());
            fileNode->setRotation(placeholder->getRotation());
            fileNode->setScaleX(placeholder->getScaleX());
            fileNode->setScaleY(placeholder->getScaleY());
            fileNode->setTag(placeholder->getTag());
            fileNode->setVisible(true);
            _animationManager->moveAnimationsFromNode(placeholder, fileNode);
            placeholder->setFileNode(nullptr);
            node = fileNode;
            fromNestedDocument = true;
        }
        // Without its document the placeholder stays in the tree as an empty node.
    }

    if (memberTarget != 0) {
        if (_jsControlled) {
            if (memberTarget == 1) {
                _animationManager->addDocumentOutletName(memberName);
                _animationManager->addDocumentOutletNode(node);
            } else {
                addOwnerOutletName(memberName);
                addOwnerOutletNode(node);
            }
        } else {
            Ref* target = memberTarget == 1 ? _animationManager->getRootNode() : memberTarget == 2 ? _owner : nullptr;
            if (target) {
                auto* assigner = dynamic_cast<VXBMemberVariableAssigner*>(target);
                const bool assigned = assigner && assigner->assignMemberVariable(target, memberName, node);
                if (!assigned && _memberVariableAssigner)
                    _memberVariableAssigner->assignMemberVariable(target, memberName, node);
            }
        }
    }

    const ValueMap& customProperties = loader->getCustomProperties();
    if (!customProperties.empty() && !_jsControlled) {
        if (auto* assigner = dynamic_cast<VXBMemberVariableAssigner*>(node)) {
            for (const auto& entry : customProperties) {
                if (!assigner->assignCustomProperty(node, entry.first, entry.second) && _memberVariableAssigner)
                    _memberVariableAssigner->assignCustomProperty(node, entry.first, entry.second);
            }
        }
    }
    _animatedProperties.reset();

    const int childCount = readInt(false);
    if (childCount < 0) fail("a negative child count");
    ++_nodeDepth;
    for (int i = 0; i < childCount && !_failed; ++i) {
        if (Node* child = readNodeGraph(node)) node->addChild(child);
    }
    --_nodeDepth;
    if (_failed) return nullptr;

    if (!fromNestedDocument) {
        if (auto* listener = dynamic_cast<NodeLoaderListener*>(node))
            listener->nodeLoaded(node, loader);
        else if (_nodeLoaderListener)
            _nodeLoaderListener->nodeLoaded(node, loader);
    }
    return node;
}

Node* VXBReader::readNestedDocument(const std::string& fileName, Node* parent)
{
    if (!acceptsDocumentName(fileName)) return nullptr;
    std::string name = _rootPath + fileName;
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    name += kExtension;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (std::find(_openDocuments.begin(), _openDocuments.end(), fullPath) != _openDocuments.end() ||
        _openDocuments.size() >= kMaxNestedDocuments) {
        log("VXBReader: refused the nested document %s: it is already being read or nested too deep", name.c_str());
        return nullptr;
    }
    auto data = std::make_shared<Data>(FileUtils::getInstance()->getDataFromFile(fullPath));
    if (data->getSize() <= 0) {
        log("VXBReader: the nested document %s cannot be read", name.c_str());
        return nullptr;
    }

    if (!chargeBytes(data->getSize())) return nullptr;

    auto* nested = new VXBReader(this);
    nested->autorelease();
    nested->_openDocuments.push_back(fullPath);
    nested->_animationManager->setRootContainerSize(parent ? parent->getContentSize()
                                                           : _animationManager->getRootContainerSize());
    nested->startReading(std::move(data), _owner);
    Node* root = nested->readDocument(false, _animationManagers);
    if (nested->failed()) {
        // Its records may already sit in the shared map: the enclosing read cannot go on safely.
        if (_budget->exceeded)
            _failed = true;
        else
            fail("a refused nested document");
        return nullptr;
    }
    if (!root) return nullptr;
    VXBAnimationManager* manager = nested->getAnimationManager();
    if (manager->getAutoPlaySequenceId() != -1)
        manager->runAnimationsForSequenceIdTweenDuration(manager->getAutoPlaySequenceId(), 0);
    if (_jsControlled && nested->isJSControlled() && !_owner) {
        // The three callback lists travel together, so that scripts can pair them by index.
        for (size_t i = 0; i < nested->_ownerCallbackNames.size(); ++i) {
            addOwnerCallbackName(nested->_ownerCallbackNames[i]);
            addOwnerCallbackNode(nested->_ownerCallbackNodes.at(static_cast<ssize_t>(i)));
            const ValueVector& events = nested->_ownerCallbackControlEvents;
            addOwnerCallbackControlEvents(i < events.size() ? events[i].asInt() : 0);
        }
        for (size_t i = 0; i < nested->_ownerOutletNames.size(); ++i) {
            addOwnerOutletName(nested->_ownerOutletNames[i]);
            addOwnerOutletNode(nested->_ownerOutletNodes.at(static_cast<ssize_t>(i)));
        }
    }
    return root;
}

int VXBReader::readInt(bool isSigned)
{
    if (_failed) return 0;
    auto readBit = [this](bool& bit) {
        if (_currentByte < 0 || static_cast<size_t>(_currentByte) >= _size) {
            fail("a read past the end");
            return false;
        }
        bit = (_bytes[_currentByte] >> _currentBit) & 1;
        if (++_currentBit == 8) {
            _currentBit = 0;
            ++_currentByte;
        }
        return true;
    };
    int zeros = 0;
    bool bit = false;
    while (true) {
        if (!readBit(bit)) return 0;
        if (bit) break;
        if (++zeros >= 64) {
            fail("a packed integer of 64 or more leading zeros");
            return 0;
        }
    }
    uint64_t value = 1;
    for (int i = 0; i < zeros; ++i) {
        if (!readBit(bit)) return 0;
        value = (value << 1) | (bit ? 1u : 0u);
    }
    if (_currentBit != 0) {
        _currentBit = 0;
        ++_currentByte;
    }
    int64_t result;
    if (!isSigned)
        result = static_cast<int64_t>(value - 1);
    else if (value & 1)
        result = static_cast<int64_t>((value - 1) / 2);
    else
        result = -static_cast<int64_t>(value / 2);
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(result)));
}

unsigned char VXBReader::readByte()
{
    if (_failed) return 0;
    if (static_cast<size_t>(_currentByte) >= _size) {
        fail("a read past the end");
        return 0;
    }
    return _bytes[_currentByte++];
}

bool VXBReader::readBool() { return readByte() != 0; }

float VXBReader::readFloat()
{
    const unsigned char type = readByte();
    switch (type) {
    case 0: return 0.0f;
    case 1: return 1.0f;
    case 2: return -1.0f;
    case 3: return 0.5f;
    case 4: return static_cast<float>(readInt(true));
    default: break;
    }
    if (_failed || _size - static_cast<size_t>(_currentByte) < 4) {
        fail("a read past the end");
        return 0.0f;
    }
    const unsigned char* p = _bytes + _currentByte;
    const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    _currentByte += 4;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string VXBReader::readUTF8()
{
    const int high = readByte();
    const int low = readByte();
    const size_t length = static_cast<size_t>(high * 256 + low);
    if (_failed || _size - static_cast<size_t>(_currentByte) < length) {
        fail("a string past the end");
        return std::string();
    }
    const char* text = reinterpret_cast<const char*>(_bytes + _currentByte);
    _currentByte += static_cast<int>(length);
    return std::string(text, strnlen(text, length));
}

std::string VXBReader::readCachedString()
{
    const int index = readInt(false);
    if (_failed) return std::string();
    if (index < 0 || static_cast<size_t>(index) >= _stringCache.size()) {
        fail("a string index outside the string cache");
        return std::string();
    }
    return _stringCache[static_cast<size_t>(index)];
}

ValueVector VXBReader::getOwnerOutletNames() const
{
    ValueVector names;
    for (const std::string& name : _ownerOutletNames) names.push_back(Value(name));
    return names;
}

ValueVector VXBReader::getOwnerCallbackNames() const
{
    ValueVector names;
    for (const std::string& name : _ownerCallbackNames) names.push_back(Value(name));
    return names;
}

void VXBReader::addOwnerOutletNode(Node* node)
{
    if (node) _ownerOutletNodes.pushBack(node);
}

void VXBReader::addOwnerCallbackNode(Node* node) { _ownerCallbackNodes.pushBack(node); }

void VXBReader::addOwnerCallbackControlEvents(int controlEvents)
{
    _ownerCallbackControlEvents.push_back(Value(controlEvents));
}

// A script may have taken the reader's manager away: the document lists then have nowhere to go.
void VXBReader::addDocumentCallbackName(const std::string& name)
{
    if (_animationManager) _animationManager->addDocumentCallbackName(name);
}

void VXBReader::addDocumentCallbackNode(Node* node)
{
    if (_animationManager) _animationManager->addDocumentCallbackNode(node);
}

void VXBReader::addDocumentCallbackControlEvents(int controlEvents)
{
    if (_animationManager) _animationManager->addDocumentCallbackControlEvents(controlEvents);
}

} // namespace vexelbuilder
