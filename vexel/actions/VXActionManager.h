#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <sys/types.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"

namespace vexel {

class Action;
class Node;

// Owns every running action: per target node, its actions in the order they were added and a
// paused mark. Actions may add and remove actions (their own included) while they are stepped;
// the salvage marks keep a removed action alive until its step returns and keep the loop from
// skipping or repeating the others.
class ActionManager : public Ref {
public:
    ActionManager() = default;
    ~ActionManager() override;

    void addAction(Action* action, Node* target, bool paused);
    void removeAllActions();
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeActionsByFlags(unsigned int flags, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    ssize_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // Pauses every target not yet paused and answers those.
    Vector<Node*> pauseAllRunningActions();
    void resumeTargets(const Vector<Node*>& targets);

    // Steps every action of every unpaused target once; scheduled by the director at the lowest
    // priority, so it runs before every other per-frame update. A call from inside a step (an
    // action's callback that updates the manager again) is refused with a log line: the outer pass
    // holds the element and action it is stepping.
    void update(float dt);

protected:
    // One per target; linked in the order the targets first got an action.
    struct Element {
        std::vector<Action*> actions; // each retained
        Node* target = nullptr;       // retained
        int actionIndex = 0;
        Action* currentAction = nullptr;
        bool currentActionSalvaged = false;
        bool paused = false;
        Element* prev = nullptr;
        Element* next = nullptr;
    };

    Element* findElement(const Node* target) const;
    // Records come from blocks of the manager's own, taken in the order targets first get an
    // action and given back to be taken again: the update's walk then reads one run of memory,
    // which the processor fetches ahead by itself, rather than records spread over the heap.
    Element* takeElement();
    void giveBackElement(Element* element);
    void removeActionAtIndex(ssize_t index, Element* element);
    void deleteElement(Element* element);
    template <class Match>
    void removeMatchingActions(Node* target, Match&& match);

    static constexpr size_t kElementsPerBlock = 64;
    std::vector<std::unique_ptr<Element[]>> _elementBlocks;
    size_t _lastBlockTaken = kElementsPerBlock; // of the last block's records, how many were ever taken
    Element* _givenBack = nullptr;               // linked through next

    std::unordered_map<const Node*, Element*> _targets;
    Element* _first = nullptr;
    Element* _last = nullptr;
    Element* _currentTarget = nullptr;
    bool _currentTargetSalvaged = false;
    bool _updating = false;
};

} // namespace vexel
