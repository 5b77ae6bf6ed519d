#include "vexel/actions/VXActionManager.h"

#include <algorithm>

#include "vexel/actions/VXAction.h"
#include "vexel/core/VXDirector.h"
#include "vexel/core/VXScheduler.h"
#include "vexel/core/VXLog.h"
#include "vexel/scene/VXNode.h"

namespace vexel {

ActionManager::~ActionManager()
{
    removeAllActions();
    // The director's scheduler steps its manager by a bare pointer: a manager replaced with
    // setActionManager and freed by that release would otherwise be stepped again next frame.
    if (Director* director = Director::getInstanceIfCreated()) {
        if (Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleUpdate(this);
    }
}

ActionManager::Element* ActionManager::findElement(const Node* target) const
{
    auto it = _targets.find(target);
    return it == _targets.end() ? nullptr : it->second;
}

ActionManager::Element* ActionManager::takeElement()
{
    Element* element = _givenBack;
    if (element) {
        _givenBack = element->next;
        *element = Element();
        return element;
    }
    if (_lastBlockTaken == kElementsPerBlock) {
        _elementBlocks.emplace_back(new Element[kElementsPerBlock]);
        _lastBlockTaken = 0;
    }
    return &_elementBlocks.back()[_lastBlockTaken++];
}

void ActionManager::giveBackElement(Element* element)
{
    *element = Element();
    element->next = _givenBack;
    _givenBack = element;
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    if (!action || !target) return;
    Element* element = findElement(target);
    if (!element) {
        element = takeElement();
        element->paused = paused;
        target->retain();
        element->target = target;
        element->prev = _last;
        if (_last) {
            _last->next = element;
        } else {
            _first = element;
        }
        _last = element;
        _targets[target] = element;
    }
    if (element->actions.empty()) element->actions.reserve(4);
    action->retain();
    element->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActions()
{
    // By target, each looked up again: releasing one target's actions can run destructors that
    // remove the actions of others, and their elements with them.
    std::vector<const Node*> targets;
    for (Element* element = _first; element; element = element->next) targets.push_back(element->target);
    for (const Node* target : targets) {
        if (Element* element = findElement(target)) removeAllActionsFromTarget(element->target);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (!target) return;
    Element* element = findElement(target);
    if (!element) return;

    auto& actions = element->actions;
    bool currentIsHeld = std::find(actions.begin(), actions.end(), element->currentAction) != actions.end();
    if (element->currentAction && currentIsHeld && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    // Taken out of the array before the releases, which may run destructors that call back here.
    std::vector<Action*> removed;
    removed.swap(actions);
    for (auto it = removed.rbegin(); it != removed.rend(); ++it) (*it)->release();
    // A destructor run by those releases may have removed the target's actions again, and its
    // element with them.
    if (findElement(target) != element) return;

    if (element == _currentTarget) {
        _currentTargetSalvaged = true;
    } else {
        deleteElement(element);
    }
}

void ActionManager::removeAction(Action* action)
{
    if (!action) return;
    Element* element = findElement(action->getOriginalTarget());
    if (!element) return;
    auto& actions = element->actions;
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end()) removeActionAtIndex(it - actions.begin(), element);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    Element* element = findElement(target);
    if (!element) return;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        Action* action = element->actions[i];
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            removeActionAtIndex(static_cast<ssize_t>(i), element);
            return;
        }
    }
}

template <class Match>
void ActionManager::removeMatchingActions(Node* target, Match&& match)
{
    Element* element = findElement(target);
    if (!element) return;
    size_t remaining = element->actions.size();
    for (size_t j = 0; j < remaining;) {
        Action* action = element->actions[j];
        if (match(action) && action->getOriginalTarget() == target) {
            // The last removal may delete the element: stop before reading it again.
            bool last = element->actions.size() == 1 && element != _currentTarget;
            removeActionAtIndex(static_cast<ssize_t>(j), element);
            if (last) return;
            --remaining;
        } else {
            ++j;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    removeMatchingActions(target, [tag](Action* action) { return action->getTag() == tag; });
}

void ActionManager::removeActionsByFlags(unsigned int flags, Node* target)
{
    if (flags == 0) return;
    removeMatchingActions(target, [flags](Action* action) { return (action->getFlags() & flags) != 0; });
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    Element* element = findElement(target);
    if (!element) return nullptr;
    for (Action* action : element->actions) {
        if (action->getTag() == tag) return action;
    }
    return nullptr;
}

ssize_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    Element* element = findElement(target);
    return element ? static_cast<ssize_t>(element->actions.size()) : 0;
}

void ActionManager::pauseTarget(Node* target)
{
    if (Element* element = findElement(target)) element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (Element* element = findElement(target)) element->paused = false;
}

Vector<Node*> ActionManager::pauseAllRunningActions()
{
    Vector<Node*> paused;
    for (Element* element = _first; element; element = element->next) {
        if (element->paused) continue;
        element->paused = true;
        paused.pushBack(element->target);
    }
    return paused;
}

void ActionManager::resumeTargets(const Vector<Node*>& targets)
{
    for (Node* node : targets) resumeTarget(node);
}

void ActionManager::removeActionAtIndex(ssize_t index, Element* element)
{
    Action* action = element->actions[static_cast<size_t>(index)];
    if (action == element->currentAction && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    element->actions.erase(element->actions.begin() + index);
    action->release();
    if (element->actionIndex >= index) element->actionIndex--;

    if (element->actions.empty()) {
        if (_currentTarget == element) {
            _currentTargetSalvaged = true;
        } else {
            deleteElement(element);
        }
    }
}

void ActionManager::deleteElement(Element* element)
{
    std::vector<Action*> remaining;
    remaining.swap(element->actions);
    for (Action* action : remaining) action->release();

    // Unlinked before the target is released: a node destroyed by that release asks to remove its
    // actions and must find no element.
    _targets.erase(element->target);
    if (element->prev) {
        element->prev->next = element->next;
    } else {
        _first = element->next;
    }
    if (element->next) {
        element->next->prev = element->prev;
    } else {
        _last = element->prev;
    }
    Node* target = element->target;
    giveBackElement(element);
    target->release();
}

void ActionManager::update(float dt)
{
    if (_updating) {
        log("ActionManager::update: called while it is already updating; ignored");
        return;
    }
    _updating = true;
    std::vector<const Node*> emptied;
    for (Element* element = _first; element;) {
        _currentTarget = element;
        _currentTargetSalvaged = false;
        // A target's actions take a while; the next targets' records are asked for meanwhile, as
        // each lies elsewhere on the heap, each a hop further than what an earlier pass asked for:
        // the record three ahead, the action list two ahead and the next one's first action. Each
        // address is read from a record asked for a pass before, so no pass waits for one.
        if (const Element* next = element->next) {
            if (!next->actions.empty()) __builtin_prefetch(next->actions.front());
            if (const Element* second = next->next) {
                __builtin_prefetch(second->actions.data());
                if (second->next) __builtin_prefetch(second->next, 1);
            }
        }

        if (!element->paused) {
            // The count is read again on every pass: actions added during this update run in it.
            for (element->actionIndex = 0; element->actionIndex < static_cast<int>(element->actions.size());
                 element->actionIndex++) {
                element->currentAction = element->actions[static_cast<size_t>(element->actionIndex)];
                if (!element->currentAction) continue;
                element->currentActionSalvaged = false;
                element->currentAction->step(dt);
                if (element->currentActionSalvaged) {
                    // Removed during its own step: only the extra retain is left to drop.
                    element->currentAction->release();
                } else if (element->currentAction->isDone()) {
                    element->currentAction->stop();
                    Action* finished = element->currentAction;
                    element->currentAction = nullptr;
                    removeAction(finished);
                }
                element->currentAction = nullptr;
            }
        }

        // A target left without actions is let go of after the pass: letting go of it can free
        // nodes whose destructors remove other targets' actions, the next one's among them.
        if (_currentTargetSalvaged && element->actions.empty()) emptied.push_back(element->target);
        element = element->next;
    }
    _currentTarget = nullptr;
    _updating = false;
    for (const Node* target : emptied) {
        Element* element = findElement(target);
        if (element && element->actions.empty()) deleteElement(element);
    }
}

} // namespace vexel
