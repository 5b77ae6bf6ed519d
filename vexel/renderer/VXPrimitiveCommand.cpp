#include "vexel/renderer/VXPrimitiveCommand.h"

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXPrimitive.h"
#include "vexel/renderer/VXRenderer.h"

namespace vexel {

PrimitiveCommand::PrimitiveCommand() { _type = Type::PRIMITIVE_COMMAND; }

void PrimitiveCommand::init(float globalOrder, GLuint textureID, GLProgramState* glProgramState,
                            const BlendFunc& blendType, Primitive* primitive, const Mat4& mv, uint32_t flags)
{
    RenderCommand::init(globalOrder, mv, flags);
    _textureID = textureID;
    _glProgramState = glProgramState;
    _blendType = blendType;
    _primitive = primitive;
    _mv = mv;
}

void PrimitiveCommand::execute() const
{
    if (!_glProgramState || !_primitive) return;
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    _glProgramState->apply(_mv);
    _primitive->draw();
    Director* director = Director::getInstanceIfCreated();
    if (Renderer* renderer = director ? director->getRenderer() : nullptr) {
        renderer->addDrawCalls(1);
        renderer->addDrawnIndices(static_cast<uint64_t>(_primitive->getCount()));
    }
}

} // namespace vexel
