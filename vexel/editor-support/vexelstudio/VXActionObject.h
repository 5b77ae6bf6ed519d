#pragma once

#include <string>

#include <rapidjson/document.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelstudio/VXActionNode.h"

namespace vexel {
class CallFunc;
class Scheduler;
} // namespace vexel

namespace vexelstudio {

// One named UI action of a file: the tracks of its widgets, played together and checked every
// frame until all are done; then the completion callback runs and the action stops or, looping,
// starts again.
class ActionObject : public vexel::Ref {
public:
    static ActionObject* create();
    // An empty action (scripts make them with `new`); create() gives it autoreleased.
    ActionObject();
    ~ActionObject() override;

    void initWithDictionary(const rapidjson::Value& value, vexel::Ref* root);
    void initWithBinary(const BinaryTreeReader& reader, const BinaryTreeNode* node, vexel::Ref* root);

    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setLoop(bool loop) { _loop = loop; }
    bool getLoop() const { return _loop; }
    // Rebuilds every track's durations; the total time stays as read.
    void setUnitTime(float seconds);
    float getUnitTime() const { return _unitTime; }
    void setCurrentTime(float seconds) { _currentTime = seconds; }
    float getCurrentTime() const { return _currentTime; }
    float getTotalTime() const { return _totalTime; }
    bool isPlaying() const { return _playing; }
    bool isPaused() const { return _paused; }

    void addActionNode(ActionNode* node);
    void removeActionNode(ActionNode* node);
    const vexel::Vector<ActionNode*>& getActionNodes() const { return _nodes; }

    void play();
    // Plays, and keeps the callback (in place of an earlier one) for every completion.
    void play(vexel::CallFunc* callback);
    // Only marks the action paused: its tracks run on and it still completes.
    void pause();
    void stop();
    // Puts every widget into its state at the time, in seconds.
    void updateToFrameByTime(float time);
    // The per-frame check while playing.
    void simulationActionUpdate(float dt);

private:
    void appendNode(ActionNode* node, int* longestSpan);

    vexel::Vector<ActionNode*> _nodes;
    std::string _name;
    bool _loop = false;
    bool _paused = false;
    bool _playing = false;
    float _unitTime = 0.1f;
    float _currentTime = 0.0f;
    vexel::Scheduler* _scheduler = nullptr;
    vexel::CallFunc* _callback = nullptr;
    float _totalTime = 0.0f;
};

} // namespace vexelstudio
