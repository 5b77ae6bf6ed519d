#pragma once

#include <GLES2/gl2.h>

#include "vexel/math/VXTypes.h"
#include "vexel/renderer/VXRenderCommand.h"

namespace vexel {

class GLProgramState;
class Primitive;

// Draws one Primitive (vertex data with an optional index buffer) with its own program state.
class PrimitiveCommand : public RenderCommand {
public:
    PrimitiveCommand();

    void init(float globalOrder, GLuint textureID, GLProgramState* glProgramState, const BlendFunc& blendType,
              Primitive* primitive, const Mat4& mv, uint32_t flags);

    void execute() const;

protected:
    GLuint _textureID = 0;
    GLProgramState* _glProgramState = nullptr; // not retained
    BlendFunc _blendType = BlendFunc::NO_BLEND;
    Primitive* _primitive = nullptr; // not retained
    Mat4 _mv;
};

} // namespace vexel
