#pragma once

#include <GLES2/gl2.h>

#include <sys/types.h>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class GLProgram;
class TextureAtlas;

// Draws a whole texture atlas in one call with a bare program.
class BatchCommand : public RenderCommand {
public:
    BatchCommand();

    void init(float globalOrder, GLProgram* shader, const BlendFunc& blendType, TextureAtlas* textureAtlas,
              const Mat4& modelViewTransform, uint32_t flags);

    void execute() { execute(_shader); }
    // Draws with `program` in place of the command's own (the renderer's choice of a variant): the
    // atlas's quads from the first not drawn ahead, or `count` of them from `first`.
    void execute(GLProgram* program);
    void execute(GLProgram* program, ssize_t first, ssize_t count);

    // The atlas's first quads, drawn ahead of the render as they were placed (the renderer's
    // drawBatchAhead); init sets none.
    ssize_t getQuadsDrawnAhead() const { return _quadsDrawnAhead; }
    void setQuadsDrawnAhead(ssize_t quads) { _quadsDrawnAhead = quads; }

    GLuint getTextureID() const { return _textureID; }
    GLProgram* getShader() const { return _shader; }
    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }

protected:
    GLuint _textureID = 0;
    GLProgram* _shader = nullptr; // not retained
    BlendFunc _blendType = BlendFunc::NO_BLEND;
    TextureAtlas* _textureAtlas = nullptr; // not retained
    Mat4 _mv;
    ssize_t _quadsDrawnAhead = 0;
};

} // namespace vexel
