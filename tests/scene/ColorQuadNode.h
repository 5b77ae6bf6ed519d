#pragma once

#include <GLES2/gl2.h>

#include <new>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXNode.h"

namespace vexel_test {

// A node that fills its content rectangle with one opaque colour through a custom command and
// counts how often it was drawn; what scene tests read back.
class ColorQuadNode : public vexel::Node {
public:
    static ColorQuadNode* create(const vexel::Color4F& color, const vexel::Rect& rect)
    {
        auto* node = new (std::nothrow) ColorQuadNode();
        node->_fill = color;
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        node->autorelease();
        return node;
    }

    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override
    {
        (void)flags;
        ++draws;
        _command.init(_globalZOrder);
        _transform = transform;
        _command.func = [this] { drawQuad(); };
        renderer->addCommand(&_command);
    }

    int draws = 0;

private:
    void drawQuad()
    {
        vexel::GLProgram* program =
            vexel::GLProgramCache::getInstance()->getGLProgram(vexel::GLProgram::SHADER_NAME_POSITION_U_COLOR);
        if (!program) return;
        const GLfloat w = _contentSize.width, h = _contentSize.height;
        const GLfloat corners[] = {0, 0, w, 0, 0, h, w, h};
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION);
        program->use();
        program->setUniformsForBuiltins(_transform);
        program->setUniformLocationWith4f(program->getUniformLocation("u_color"), _fill.r, _fill.g, _fill.b, _fill.a);
        program->setUniformLocationWith1f(program->getUniformLocation("u_pointSize"), 1.0f);
        vexel::GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }

    vexel::Color4F _fill;
    vexel::Mat4 _transform;
    vexel::CustomCommand _command;
};

} // namespace vexel_test
