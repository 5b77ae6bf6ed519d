#include "vexel/renderer/VXBatchCommand.h"

#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLStateCache.h"
#include "vexel/renderer/VXTexture2D.h"
#include "vexel/renderer/VXTextureAtlas.h"

namespace vexel {

BatchCommand::BatchCommand() { _type = Type::BATCH_COMMAND; }

void BatchCommand::init(float globalOrder, GLProgram* shader, const BlendFunc& blendType,
                        TextureAtlas* textureAtlas, const Mat4& modelViewTransform, uint32_t flags)
{
    RenderCommand::init(globalOrder, modelViewTransform, flags);
    Texture2D* texture = textureAtlas ? textureAtlas->getTexture() : nullptr;
    _textureID = texture ? texture->getName() : 0;
    _shader = shader;
    _blendType = blendType;
    _textureAtlas = textureAtlas;
    _mv = modelViewTransform;
    _quadsDrawnAhead = 0;
}

void BatchCommand::execute(GLProgram* program)
{
    if (!_textureAtlas) return;
    if (_quadsDrawnAhead == 0) {
        execute(program, 0, _textureAtlas->getTotalQuads());
    } else {
        execute(program, _quadsDrawnAhead, _textureAtlas->getTotalQuads() - _quadsDrawnAhead);
    }
}

void BatchCommand::execute(GLProgram* program, ssize_t first, ssize_t count)
{
    if (!program || !_textureAtlas || count <= 0) return;
    program->use();
    program->setUniformsForBuiltins(_mv);
    GLStateCache::bindTexture2D(_textureID);
    GLStateCache::blendFunc(_blendType.src, _blendType.dst);
    _textureAtlas->drawNumberOfQuads(count, first);
}

} // namespace vexel
