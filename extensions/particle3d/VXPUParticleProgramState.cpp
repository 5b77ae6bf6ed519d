#include "extensions/particle3d/VXPUParticleProgramState.h"

#include <cstddef>

#include "extensions/particle3d/VXPUParticle3DEntityRender.h"
#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLProgram.h"
#include "vexel/renderer/VXGLProgramCache.h"
#include "vexel/renderer/VXGLProgramState.h"
#include "vexel/renderer/VXTextureCache.h"

namespace vexel {

GLProgramState* createParticleProgramState(const std::string& textureFile, Texture2D** texture)
{
    *texture = nullptr;
    const char* programName = GLProgram::SHADER_3D_PARTICLE_COLOR;
    if (!textureFile.empty()) {
        if (TextureCache* cache = Director::getInstance()->getTextureCache()) *texture = cache->addImage(textureFile);
        if (*texture) programName = GLProgram::SHADER_3D_PARTICLE_TEXTURE;
    }
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(programName);
    GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
    if (!state) return nullptr;
    const GLsizei stride = sizeof(PUParticleVertex);
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, position)));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, texCoord)));
    state->setVertexAttribPointer(GLProgram::ATTRIBUTE_NAME_COLOR, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<GLvoid*>(offsetof(PUParticleVertex, color)));
    return state;
}

} // namespace vexel
