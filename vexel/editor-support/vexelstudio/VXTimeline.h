#pragma once

#include "vexel/core/VXRef.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXVector.h"

namespace vexel {
class Node;
}

namespace vexelstudio {
namespace timeline {

class ActionTimeline;
class Frame;

// One property track of an editor timeline: the key frames of one property of the node that
// carries the track's action tag, in ascending frame order (the caller keeps the order).
class Timeline : public vexel::Ref {
public:
    static Timeline* create();
    Timeline() = default;
    ~Timeline() override = default;

    // A jump: enters only the key frame it lands in.
    virtual void gotoFrame(unsigned int frameIndex);
    // Playing forward: also enters every passed frame flagged enter-when-passed.
    virtual void stepToFrame(unsigned int frameIndex);
    virtual const vexel::Vector<Frame*>& getFrames() const { return _frames; }
    virtual void addFrame(Frame* frame);
    virtual void insertFrame(Frame* frame, int index);
    virtual void removeFrame(Frame* frame);
    virtual void setActionTag(int tag) { _actionTag = tag; }
    virtual int getActionTag() const { return _actionTag; }
    virtual void setNode(vexel::Node* node);
    virtual vexel::Node* getNode() const { return _node; }
    virtual void setActionTimeline(ActionTimeline* action);
    virtual ActionTimeline* getActionTimeline() const { return _actionTimeline; }
    virtual Timeline* clone();

protected:
    virtual void updateTween(unsigned int frameIndex);
    virtual void seekKeyFrame(unsigned int frameIndex);
    virtual void advanceKeyFrame(unsigned int frameIndex);

private:
    void enterCurrent(Frame* frame, Frame* next, unsigned int frameIndex);
    // Enters a frame, which may fire an event: the callback may remove or free the frame, this
    // timeline or the keyframes around it. False when the keyframes changed meanwhile.
    bool enterFrame(Frame* frame, Frame* next, unsigned int frameIndex);

    vexel::Vector<Frame*> _frames;
    Frame* _currentKeyFrame = nullptr;
    unsigned int _currentKeyFrameIndex = 0;
    unsigned int _fromIndex = 0;
    unsigned int _toIndex = 0;
    unsigned int _betweenDuration = 0;
    int _actionTag = 0;
    // The owner, which holds this timeline, and the node, which its scene holds: both read null once
    // they are gone.
    ActionTimeline* _actionTimeline = nullptr;
    vexel::RefPointerLink<ActionTimeline> _actionTimelineLink{&_actionTimeline};
    vexel::Node* _node = nullptr;
    vexel::RefPointerLink<vexel::Node> _nodeLink{&_node};
    // Counts changes of the keyframe list, so that a walk over it sees one that an event made.
    unsigned int _framesVersion = 0;
};

} // namespace timeline
} // namespace vexelstudio
