#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "vexel/actions/VXActionInstant.h"
#include "vexel/actions/VXActionInterval.h"
#include "vexel/core/VXMap.h"
#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelbuilder/VXBSequence.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {
class Node;
}

namespace vexelbuilder {

class VXBAnimationManagerDelegate {
public:
    virtual ~VXBAnimationManagerDelegate() = default;
    virtual void sequenceCompleted(const char* name) = 0;
};

using PropertyTracks = vexel::Map<std::string, VXBSequenceProperty*>;
// Per sequence id, the tracks of one node.
using NodeTracks = std::unordered_map<int, PropertyTracks>;

// Plays the sequences of one document: resets the animated nodes to a sequence's first frame (or
// their document values), turns the tracks into actions, and schedules the callback and sound
// channels and the completion, which may chain into the next sequence.
class VXBAnimationManager : public vexel::Ref {
public:
    VXBAnimationManager();
    ~VXBAnimationManager() override;
    virtual bool init();

    bool isJSControlled() const { return _jsControlled; }
    void setJSControlled(bool jsControlled) { _jsControlled = jsControlled; }
    vexel::Ref* getOwner() const { return _owner; }
    void setOwner(vexel::Ref* owner) { _owner = owner; }

    vexel::Vector<VXBSequence*>& getSequences() { return _sequences; }
    void setSequences(const vexel::Vector<VXBSequence*>& sequences) { _sequences = sequences; }
    int getAutoPlaySequenceId() const { return _autoPlaySequenceId; }
    void setAutoPlaySequenceId(int id) { _autoPlaySequenceId = id; }
    vexel::Node* getRootNode() const { return _rootNode; }
    void setRootNode(vexel::Node* node) { _rootNodeLink.set(node); }
    const vexel::Size& getRootContainerSize() const { return _rootContainerSize; }
    void setRootContainerSize(const vexel::Size& size) { _rootContainerSize = size; }
    // The parent's content size, or the root container size for a node without a parent.
    vexel::Size getContainerSize(vexel::Node* node) const;

    void addNodeSequences(vexel::Node* node, const NodeTracks& tracks);
    void setBaseValue(const vexel::Value& value, vexel::Node* node, const std::string& name);
    const vexel::Value& getBaseValue(vexel::Node* node, const std::string& name) const;
    void setObject(vexel::Ref* object, vexel::Node* node, const std::string& name);
    vexel::Ref* getObject(vexel::Node* node, const std::string& name) const;
    void moveAnimationsFromNode(vexel::Node* from, vexel::Node* to);
    void setDelegate(VXBAnimationManagerDelegate* delegate);
    VXBAnimationManagerDelegate* getDelegate() const { return _delegate; }
    void setDocumentControllerName(const std::string& name) { _documentControllerName = name; }
    const std::string& getDocumentControllerName() const { return _documentControllerName; }

    void addDocumentOutletName(const std::string& name) { _documentOutletNames.push_back(vexel::Value(name)); }
    void addDocumentOutletNode(vexel::Node* node);
    void addDocumentCallbackName(const std::string& name) { _documentCallbackNames.push_back(vexel::Value(name)); }
    void addDocumentCallbackNode(vexel::Node* node);
    void addDocumentCallbackControlEvents(int controlEvents);
    vexel::ValueVector& getDocumentOutletNames() { return _documentOutletNames; }
    vexel::Vector<vexel::Node*>& getDocumentOutletNodes() { return _documentOutletNodes; }
    vexel::ValueVector& getDocumentCallbackNames() { return _documentCallbackNames; }
    vexel::Vector<vexel::Node*>& getDocumentCallbackNodes() { return _documentCallbackNodes; }
    vexel::ValueVector& getDocumentCallbackControlEvents() { return _documentCallbackControlEvents; }
    vexel::ValueVector& getKeyframeCallbacks() { return _keyframeCallbacks; }
    void setCallFunc(vexel::CallFunc* callFunc, const std::string& callbackId);

    void runAnimationsForSequenceNamed(const char* name);
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenDuration);
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    int getSequenceId(const char* name) const;
    float getSequenceDuration(const char* name) const;
    // Null when nothing runs.
    const char* getRunningSequenceName() const;
    const std::string& getLastCompletedSequenceName() const { return _lastCompletedSequenceName; }
    void setCompletedAnimationCallback(vexel::Ref* target, vexel::SEL_CallFunc callback);
    vexel::Sequence* actionForCallbackChannel(VXBSequenceProperty* channel);
    vexel::Sequence* actionForSoundChannel(VXBSequenceProperty* channel);
    void debug() {}

private:
    VXBSequence* getSequence(int sequenceId) const;
    void applyFirstFrame(vexel::Node* node, VXBSequenceProperty* track, float tweenDuration);
    void runPropertyTrack(vexel::Node* node, VXBSequenceProperty* track, float tweenDuration);
    vexel::ActionInterval* actionFromKeyframes(VXBKeyframe* keyframe0, VXBKeyframe* keyframe1,
                                               const std::string& name, vexel::Node* node);
    vexel::ActionInterval* applyEasing(vexel::ActionInterval* action, int easingType, float easingOpt);
    void applyAnimatedValue(const std::string& name, vexel::Node* node, const vexel::Value& value, vexel::Ref* object,
                            float tweenDuration);
    void onSequenceCompleted();
    // Element 2 of the base value: the position or scale type the document gave the property.
    int typeOfBaseValue(vexel::Node* node, const std::string& name) const;
    vexel::Size containerSizeOfParent(vexel::Node* node) const;
    // Nodes are keyed without a reference; a node that dies leaves every table.
    void watch(vexel::Node* node);
    void forget(vexel::Node* node);
    class NodeWatch;

    bool _jsControlled = false;
    vexel::Ref* _owner = nullptr;
    vexel::Vector<VXBSequence*> _sequences;
    std::unordered_map<vexel::Node*, NodeTracks> _nodeSequences;
    std::unordered_map<vexel::Node*, vexel::ValueMap> _baseValues;
    std::unordered_map<vexel::Node*, vexel::Map<std::string, vexel::Ref*>> _objects;
    int _autoPlaySequenceId = 0;
    vexel::Node* _rootNode = nullptr;
    vexel::RefPointerLink<vexel::Node> _rootNodeLink{&_rootNode};
    std::unordered_map<vexel::Node*, std::unique_ptr<NodeWatch>> _watches;
    vexel::Size _rootContainerSize;
    VXBAnimationManagerDelegate* _delegate = nullptr;
    VXBSequence* _runningSequence = nullptr;
    vexel::ValueVector _documentOutletNames;
    vexel::Vector<vexel::Node*> _documentOutletNodes;
    vexel::ValueVector _documentCallbackNames;
    vexel::Vector<vexel::Node*> _documentCallbackNodes;
    vexel::ValueVector _documentCallbackControlEvents;
    vexel::ValueVector _keyframeCallbacks;
    vexel::Map<std::string, vexel::CallFunc*> _keyframeCallFuncs;
    std::string _documentControllerName;
    std::string _lastCompletedSequenceName;
    vexel::Ref* _completionTarget = nullptr;
    vexel::SEL_CallFunc _completionCallback = nullptr;
};

} // namespace vexelbuilder
