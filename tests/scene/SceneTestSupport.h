#pragma once

// What the scene tests share: a node that journals its lifecycle and drawing, and a running scene
// driven by a director without a GL view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostkit/foundation/RunLoop.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXDirector.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

using vexel::Mat4;
using vexel::Node;
using vexel::Renderer;

// Records what happens to it in a shared journal.
class JournalNode : public Node {
public:
    static JournalNode* create(const std::string& label, std::vector<std::string>* journal)
    {
        auto* node = new JournalNode();
        node->_label = label;
        node->_journal = journal;
        node->setName(label);
        node->autorelease();
        return node;
    }

    void draw(Renderer*, const Mat4&, uint32_t) override { _journal->push_back("draw " + _label); }
    void onEnter() override
    {
        Node::onEnter();
        _journal->push_back("enter " + _label);
    }
    void onEnterTransitionDidFinish() override
    {
        Node::onEnterTransitionDidFinish();
        _journal->push_back("finish " + _label);
    }
    void onExitTransitionDidStart() override
    {
        Node::onExitTransitionDidStart();
        _journal->push_back("exitStart " + _label);
    }
    void onExit() override
    {
        Node::onExit();
        _journal->push_back("exit " + _label);
    }
    void cleanup() override
    {
        Node::cleanup();
        _journal->push_back("cleanup " + _label);
    }
    void update(float) override { _journal->push_back("update " + _label); }

    std::string _label;
    std::vector<std::string>* _journal = nullptr;
};

// A running scene; the director ticks by hand at a fixed 1/60 s and ends with the test.
class RunningSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        hostkit::RunLoop::main().setManualMode(true);
        director = vexel::Director::getInstance();
        scene = vexel::Scene::create();
        director->runWithScene(scene);
        tick();
    }
    void TearDown() override
    {
        director->end();
        director->mainLoop();
        vexel::PoolManager::getInstance()->getCurrentPool()->clear();
        hostkit::RunLoop::main().setManualMode(false);
    }

    void tick()
    {
        hostkit::RunLoop::main().runOnce();
        director->mainLoop();
    }

    vexel::Director* director = nullptr;
    vexel::Scene* scene = nullptr;
};

} // namespace vexel_test
