#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vexel/actions/VXActionInterval.h"
#include "vexel/actions/VXActionManager.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/scene/VXNode.h"

namespace vexel_test {

// An interval action that writes its starts, updates and stops to a journal, so tests can read how
// a composite drives it. Updates are written with two decimals ("A update 0.25").
class Recorder : public vexel::ActionInterval {
public:
    static Recorder* create(const std::string& label, float duration, std::vector<std::string>* journal)
    {
        auto* recorder = new Recorder();
        recorder->initWithDuration(duration);
        recorder->_label = label;
        recorder->_journal = journal;
        recorder->autorelease();
        return recorder;
    }

    void startWithTarget(vexel::Node* target) override
    {
        _journal->push_back(_label + " start");
        ActionInterval::startWithTarget(target);
    }
    void update(float t) override
    {
        lastTime = t;
        _journal->push_back(vexel::StringUtils::format("%s update %.2f", _label.c_str(), t));
    }
    void stop() override
    {
        _journal->push_back(_label + " stop");
        ActionInterval::stop();
    }
    Recorder* clone() const override { return Recorder::create(_label + "'", _duration, _journal); }
    Recorder* reverse() const override { return Recorder::create(_label + "~", _duration, _journal); }

    float lastTime = -1.0f;
    std::string _label;
    std::vector<std::string>* _journal = nullptr;
};

// A node on its own action manager, stepped with chosen frame times.
class ActionFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        manager = new vexel::ActionManager();
        node = vexel::Node::create();
        node->retain();
        node->setActionManager(manager);
    }
    void TearDown() override
    {
        node->setActionManager(nullptr);
        node->release();
        manager->release();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
    }

    template <class A>
    A* run(A* action)
    {
        manager->addAction(action, node, false);
        return action;
    }
    // The first step of an interval action counts no time: tick(0) starts it at t = 0.
    void tick(float dt) { manager->update(dt); }
    void ticks(int count, float dt)
    {
        for (int i = 0; i < count; ++i) manager->update(dt);
    }
    Recorder* recorder(const std::string& label, float duration) { return Recorder::create(label, duration, &journal); }
    bool running() const { return manager->getNumberOfRunningActionsInTarget(node) > 0; }

    vexel::ActionManager* manager = nullptr;
    vexel::Node* node = nullptr;
    std::vector<std::string> journal;
};

} // namespace vexel_test
