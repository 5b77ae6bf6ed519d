#pragma once

// What the transition tests share: a scene that journals its lifecycle and fills whatever it is
// drawn into with one colour, so that pixels tell which scene shows where.

#include <GLES2/gl2.h>

#include <string>
#include <vector>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXScene.h"

namespace vexel_test {

// red 1 fills with (255, 0, 0), red 0 with (0, 0, 255). The journal reads "enter in", "exit out"...
class JournalScene : public vexel::Scene {
public:
    static JournalScene* create(const std::string& label, std::vector<std::string>* journal, GLfloat red)
    {
        auto* scene = new JournalScene();
        scene->init();
        scene->_label = label;
        scene->_journal = journal;
        scene->_red = red;
        scene->autorelease();
        return scene;
    }
    void draw(vexel::Renderer* renderer, const vexel::Mat4&, uint32_t) override
    {
        _command.init(_globalZOrder);
        _command.func = [this] {
            glClearColor(_red, 0, 1 - _red, 1);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        renderer->addCommand(&_command);
    }
    void onEnter() override { note("enter"); Scene::onEnter(); }
    void onEnterTransitionDidFinish() override { note("finish"); Scene::onEnterTransitionDidFinish(); }
    void onExitTransitionDidStart() override { note("exitStart"); Scene::onExitTransitionDidStart(); }
    void onExit() override { note("exit"); Scene::onExit(); }
    void cleanup() override { note("cleanup"); Scene::cleanup(); }

private:
    void note(const char* what) { _journal->push_back(std::string(what) + " " + _label); }

    vexel::CustomCommand _command;
    std::string _label;
    std::vector<std::string>* _journal = nullptr;
    GLfloat _red = 0;
};

} // namespace vexel_test
