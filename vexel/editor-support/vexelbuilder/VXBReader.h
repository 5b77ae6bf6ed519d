#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "vexel/core/VXData.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelbuilder/VXBCallbacks.h"
#include "vexel/math/VXGeometry.h"

namespace vexel {
class Node;
class Scene;
class SpriteFrame;
}

namespace vexelbuilder {

class NodeLoaderLibrary;
class VXBAnimationManager;
class VXBKeyframe;
class VXBSequence;

using AnimationManagerMap = vexel::Map<vexel::Node*, VXBAnimationManager*>;

// Whether a file name taken from a document may be opened: names that are absolute or climb out
// with ".." are refused (with a log line), since documents arrive by hot update.
bool acceptsDocumentName(const std::string& name);

// Turns a ".vxbi" document into a node tree in one pass over its bytes. The file is outside input:
// every read is checked against the end of the buffer and every string index against the cache, and
// the first violation fails the whole read (a log line and a null root).
class VXBReader : public vexel::Ref {
public:
    static constexpr const char* kExtension = ".vxbi";
    static constexpr int kVersion = 5;

    VXBReader(NodeLoaderLibrary* library, VXBMemberVariableAssigner* memberVariableAssigner = nullptr,
              VXBSelectorResolver* selectorResolver = nullptr, NodeLoaderListener* nodeLoaderListener = nullptr);
    explicit VXBReader(VXBReader* parentReader);
    // Reads with the shared node loader library.
    VXBReader();
    ~VXBReader() override;

    vexel::Node* readNodeGraphFromFile(const char* fileName);
    vexel::Node* readNodeGraphFromFile(const char* fileName, vexel::Ref* owner);
    vexel::Node* readNodeGraphFromFile(const char* fileName, vexel::Ref* owner, const vexel::Size& parentSize);
    vexel::Node* readNodeGraphFromData(std::shared_ptr<vexel::Data> data, vexel::Ref* owner,
                                       const vexel::Size& parentSize);
    // Null when no root was read: a failed read is not reported as an empty scene.
    vexel::Scene* createSceneWithNodeGraphFromFile(const char* fileName);
    vexel::Scene* createSceneWithNodeGraphFromFile(const char* fileName, vexel::Ref* owner);
    vexel::Scene* createSceneWithNodeGraphFromFile(const char* fileName, vexel::Ref* owner,
                                                   const vexel::Size& parentSize);

    vexel::Node* readDocument(bool cleanUp, std::shared_ptr<AnimationManagerMap> animationManagers);
    bool readHeader();
    bool readStringCache();
    bool readSequences();
    vexel::Node* readNodeGraph(vexel::Node* parent);

    // Primitive reads. Past the end of the buffer (or on a bad string index) they answer 0 or empty
    // and mark the read failed; callers test `failed` before they act on what they read.
    int readInt(bool isSigned);
    float readFloat();
    bool readBool();
    unsigned char readByte();
    std::string readUTF8();
    std::string readCachedString();
    bool failed() const { return _failed; }
    void fail(const char* what);

    VXBKeyframe* readKeyframe(int propertyType);
    bool readCallbackKeyframesForSeq(VXBSequence* sequence);
    bool readSoundKeyframesForSeq(VXBSequence* sequence);

    // A sprite frame named by a document: a frame of a sheet (added to the cache once per reader
    // family) or, with no sheet, a frame over a whole image. Null when absent or refused.
    vexel::SpriteFrame* spriteFrameFor(const std::string& sheet, const std::string& frame);
    // The root of the nested document named by a SubFile property of a child of `parent`.
    vexel::Node* readNestedDocument(const std::string& name, vexel::Node* parent);

    VXBAnimationManager* getAnimationManager() const { return _animationManager; }
    void setAnimationManager(VXBAnimationManager* manager);
    std::shared_ptr<AnimationManagerMap> getAnimationManagers() const { return _animationManagers; }
    void setAnimationManagers(std::shared_ptr<AnimationManagerMap> managers) { _animationManagers = std::move(managers); }
    const std::string& getVXBRootPath() const { return _rootPath; }
    void setVXBRootPath(const char* path) { _rootPath = path ? path : ""; }
    vexel::Ref* getOwner() const { return _owner; }
    bool isJSControlled() const { return _jsControlled; }
    NodeLoaderLibrary* getNodeLoaderLibrary() const { return _library; }
    VXBMemberVariableAssigner* getMemberVariableAssigner() const { return _memberVariableAssigner; }
    VXBSelectorResolver* getSelectorResolver() const { return _selectorResolver; }
    std::set<std::string>* getAnimatedPropertyNames() const { return _animatedProperties.get(); }
    std::set<std::string>& getLoadedSpriteSheets() { return _loadedSpriteSheets; }
    vexel::Vector<vexel::Node*>& getNodesWithAnimationManagers() { return _nodesWithAnimationManagers; }
    vexel::Vector<VXBAnimationManager*>& getAnimationManagersForNodes() { return _animationManagersForNodes; }

    vexel::ValueVector getOwnerOutletNames() const;
    vexel::Vector<vexel::Node*>& getOwnerOutletNodes() { return _ownerOutletNodes; }
    vexel::ValueVector getOwnerCallbackNames() const;
    vexel::Vector<vexel::Node*>& getOwnerCallbackNodes() { return _ownerCallbackNodes; }
    vexel::ValueVector& getOwnerCallbackControlEvents() { return _ownerCallbackControlEvents; }

    void addOwnerOutletName(const std::string& name) { _ownerOutletNames.push_back(name); }
    void addOwnerOutletNode(vexel::Node* node);
    void addOwnerCallbackName(const std::string& name) { _ownerCallbackNames.push_back(name); }
    void addOwnerCallbackNode(vexel::Node* node);
    void addOwnerCallbackControlEvents(int controlEvents);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(vexel::Node* node);
    void addDocumentCallbackControlEvents(int controlEvents);

    static void setResolutionScale(float scale);
    static float getResolutionScale();

    // Files of one nesting chain may be at most this deep; a document that includes itself is refused.
    static constexpr size_t kMaxNestedDocuments = vexel::limits::kMaxIncludedDocumentDepth;
    // Node records may nest at most this deep inside one document.
    static constexpr int kMaxNodeDepth = vexel::limits::kMaxDocumentDepth;
    // A record puts its children at most two levels below it (a scroll view's go into its
    // container), so one load's tree, its documents and the ones they include, is at most this
    // deep: it fits a node tree, with the levels above a scene's child to spare.
    static_assert(2 * kMaxNestedDocuments * kMaxNodeDepth < size_t(vexel::limits::kMaxNodeDepth),
                  "a scene-builder load's tree fits a node tree");

private:
    // What one load has asked for so far: the outermost document and every document it includes
    // share it.
    struct LoadBudget {
        long long nodes = 0;
        long long bytes = 0;
        // A limit was passed and logged: the readers above let the failure through without a word.
        bool exceeded = false;
    };

    void initCommon();
    // Counts `bytes` of document against the load; false, with the load failed and one log line,
    // past the limit.
    bool chargeBytes(long long bytes);
    void startReading(std::shared_ptr<vexel::Data> data, vexel::Ref* owner);
    bool readKeyframeCount(int& count);
    void clearUserObjects(vexel::Node* node);

    std::shared_ptr<vexel::Data> _data;
    const unsigned char* _bytes = nullptr;
    size_t _size = 0;
    int _currentByte = -1;
    int _currentBit = -1;
    bool _failed = false;
    int _nodeDepth = 0;
    std::vector<std::string> _stringCache;
    std::set<std::string> _loadedSpriteSheets;
    vexel::Ref* _owner = nullptr;
    VXBAnimationManager* _animationManager = nullptr;
    std::shared_ptr<AnimationManagerMap> _animationManagers;
    std::unique_ptr<std::set<std::string>> _animatedProperties;
    NodeLoaderLibrary* _library = nullptr;
    NodeLoaderListener* _nodeLoaderListener = nullptr;
    VXBMemberVariableAssigner* _memberVariableAssigner = nullptr;
    VXBSelectorResolver* _selectorResolver = nullptr;
    std::vector<std::string> _ownerOutletNames;
    vexel::Vector<vexel::Node*> _ownerOutletNodes;
    vexel::Vector<vexel::Node*> _nodesWithAnimationManagers;
    vexel::Vector<VXBAnimationManager*> _animationManagersForNodes;
    std::vector<std::string> _ownerCallbackNames;
    vexel::Vector<vexel::Node*> _ownerCallbackNodes;
    vexel::ValueVector _ownerCallbackControlEvents;
    std::string _rootPath;
    bool _jsControlled = false;
    std::shared_ptr<LoadBudget> _budget = std::make_shared<LoadBudget>();
    // Full paths of the documents being read, outermost first, shared down a nesting chain.
    std::vector<std::string> _openDocuments;
};

} // namespace vexelbuilder
