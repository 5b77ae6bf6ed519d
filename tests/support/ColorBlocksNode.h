#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <vector>

#include "vexel/renderer/VXCustomCommand.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXRenderer.h"
#include "vexel/scene/VXNode.h"

namespace vexel_test {

// The pixels of the quadrant picture as read back (red bottom-left, blue bottom-right, yellow
// top-left, white top-right) and of a black background.
namespace quadrants {
using Pixel = std::array<uint8_t, 4>;
inline const Pixel kRed{255, 0, 0, 255};
inline const Pixel kBlue{0, 0, 255, 255};
inline const Pixel kYellow{255, 255, 0, 255};
inline const Pixel kWhite{255, 255, 255, 255};
inline const Pixel kBackground{0, 0, 0, 255};
} // namespace quadrants

// A node that fills rectangles of its own space with flat colours through one custom command:
// the simplest picture for probing what a scene draws.
class ColorBlocksNode : public vexel::Node {
public:
    struct Block {
        vexel::Rect rect;
        vexel::Color4B color;
    };

    static ColorBlocksNode* create(std::vector<Block> blocks)
    {
        auto* node = new ColorBlocksNode();
        node->_blocks = std::move(blocks);
        node->autorelease();
        return node;
    }

    // The four quadrants of a 64 x 64 picture, so that every mirror and move shows.
    static ColorBlocksNode* createQuadrants()
    {
        return create({{vexel::Rect(0, 0, 32, 32), vexel::Color4B(255, 0, 0, 255)},
                       {vexel::Rect(32, 0, 32, 32), vexel::Color4B(0, 0, 255, 255)},
                       {vexel::Rect(0, 32, 32, 32), vexel::Color4B(255, 255, 0, 255)},
                       {vexel::Rect(32, 32, 32, 32), vexel::Color4B(255, 255, 255, 255)}});
    }

    void draw(vexel::Renderer* renderer, const vexel::Mat4& transform, uint32_t flags) override
    {
        (void)flags;
        _command.init(_globalZOrder);
        _command.func = [this, transform] { fill(transform); };
        renderer->addCommand(&_command);
    }

private:
    void fill(const vexel::Mat4& transform)
    {
        auto* program = vexel::GLProgramCache::getInstance()->getGLProgram(vexel::GLProgram::SHADER_NAME_POSITION_COLOR);
        program->use();
        program->setUniformsForBuiltins(transform);
        vexel::GLStateCache::blendFunc(GL_ONE, GL_ZERO);
        vexel::GLStateCache::enableVertexAttribs(vexel::GLStateCache::VERTEX_ATTRIB_FLAG_POSITION |
                                                 vexel::GLStateCache::VERTEX_ATTRIB_FLAG_COLOR);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        for (const Block& block : _blocks) {
            const vexel::Rect& r = block.rect;
            const GLfloat corners[8] = {r.getMinX(), r.getMinY(), r.getMaxX(), r.getMinY(),
                                        r.getMinX(), r.getMaxY(), r.getMaxX(), r.getMaxY()};
            const vexel::Color4B colors[4] = {block.color, block.color, block.color, block.color};
            glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
            glVertexAttribPointer(vexel::GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colors);
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        }
    }

    std::vector<Block> _blocks;
    vexel::CustomCommand _command;
};

} // namespace vexel_test
