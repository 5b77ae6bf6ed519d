// Letting go of many listeners at once, against the budget (Budget.h): a scene full of controls
// freed together removes each control's touch listener, and each removal must cost the same however
// many listeners are left.

#include <vector>

#include "bench/budget/Budget.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXEventTouch.h"
#include "vexel/scene/VXNode.h"

namespace {

// Twice the count of the finding that passed the budget (30,000 controls let go of in one frame).
constexpr int kListeners = 60000;

// A touch listener for each of the nodes, all of one list, removed node by node from the last added
// (a search from the front finds each at the far end), then the next dispatch, which sweeps what the
// removals left.
void ListenersOfManyNodesRemovedTogether(benchmark::State& state)
{
    vexel::EventDispatcher* dispatcher = nullptr;
    std::vector<vexel::Node*> nodes;
    budget::run(
        state,
        [&] {
            dispatcher = vexel::EventDispatcher::create();
            dispatcher->setEnabled(true);
            nodes.reserve(kListeners);
            for (int i = 0; i < kListeners; ++i) {
                vexel::Node* node = vexel::Node::create();
                node->retain();
                nodes.push_back(node);
                auto* listener = vexel::EventListenerTouchOneByOne::create();
                listener->onTouchBegan = [](vexel::Touch*, vexel::Event*) { return true; };
                dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
            }
            vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        },
        [&]() -> long long {
            for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) dispatcher->removeEventListenersForTarget(*it);
            vexel::EventTouch event;
            event.setEventCode(vexel::EventTouch::EventCode::BEGAN);
            dispatcher->dispatchEvent(&event);
            return 0;
        });
}
BUDGET_CASE(ListenersOfManyNodesRemovedTogether);

} // namespace
