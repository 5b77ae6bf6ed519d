#pragma once

#include <unordered_map>

#include <rapidjson/document.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXActionFrame.h"
#include "vexel/core/VXRefLink.h"

namespace vexel {
class Node;
class Sequence;
class Spawn;
namespace ui {
class Widget;
}
} // namespace vexel

namespace vexelstudio {

class BinaryTreeNode;
class BinaryTreeReader;

// The track of one widget in a UI action: the widget's keyframes sorted by kind, turned into one
// parallel action of a timed sequence per kind. The widget is found by its action tag; the track
// keeps only a link to it, which the widget clears as it dies, so a track outliving its UI plays
// nothing.
class ActionNode : public vexel::Ref {
public:
    static ActionNode* create();
    ~ActionNode() override;

    // Puts the widget into the state its keyframes give for the time, in seconds. True when the
    // last kind that had a frame at or after the time found it.
    virtual bool updateToTime(float time);
    virtual void play();
    virtual void stop();
    // Read the track, then bind it to its widget under root; answer the widget (null for none).
    virtual vexel::ui::Widget* initWithDictionary(const rapidjson::Value& value, vexel::Ref* root);
    virtual vexel::ui::Widget* initWithBinary(const BinaryTreeReader& reader, const BinaryTreeNode* node, vexel::Ref* root);
    // Done when the started action has ended, or when there is nothing to run.
    virtual bool isDone();
    virtual vexel::Node* getTargetNode();
    virtual vexel::Spawn* buildAction();
    virtual void runOnTarget();
    virtual vexel::ui::Widget* bindTarget(vexel::Ref* root);
    // Starts the action from source to destination on the widget and sets it to the progress at once.
    virtual void applyFrame(float duration, float progress, ActionFrame* source, ActionFrame* destination);

    void setUnitTime(float seconds);
    float getUnitTime() const { return _unitTime; }
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void addFrame(ActionFrame* frame);
    const vexel::Vector<ActionFrame*>& getFrames(int kind) const { return _frameLists[kind]; }
    int getStartFrameIndex() const;
    int getEndFrameIndex() const;

    // The keyframes reading a track would make, counted before anything is built.
    static long long countFrames(const rapidjson::Value& value);
    static long long countFrames(const BinaryTreeReader& reader, const BinaryTreeNode* node);

    // While one lives, tracks bound under its root find their widgets in an index that one walk of
    // the tree made (each tag's first widget in the order Helper::seekActionWidgetByActionTag
    // searches), rather than by a walk of the tree each.
    class TargetIndexScope {
    public:
        explicit TargetIndexScope(vexel::Ref* root);
        ~TargetIndexScope();
        TargetIndexScope(const TargetIndexScope&) = delete;
        TargetIndexScope& operator=(const TargetIndexScope&) = delete;

    private:
        friend class ActionNode;
        vexel::Ref* _root;
        std::unordered_map<int, vexel::ui::Widget*> _widgets;
        TargetIndexScope* _outer;
    };

private:
    ActionNode() = default;

    // Seconds from one frame to a later one of the same list; never negative or endless.
    float durationBetween(const ActionFrame* from, const ActionFrame* to) const;

    int _actionTag = 0;
    float _unitTime = 0.1f;
    vexel::Vector<ActionFrame*> _frameLists[ActionFrame::KIND_COUNT];
    vexel::Spawn* _spawn = nullptr;
    vexel::Sequence* _action = nullptr;
    vexel::ui::Widget* _target = nullptr;
    vexel::RefPointerLink<vexel::ui::Widget> _targetLink{&_target};
};

} // namespace vexelstudio
