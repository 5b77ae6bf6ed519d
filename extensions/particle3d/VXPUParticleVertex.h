#pragma once

#include <string>

#include "vexel/math/VXVec2.h"
#include "vexel/math/VXVec3.h"
#include "vexel/math/VXVec4.h"

namespace vexel {

class GLProgramState;
class Texture2D;

// The vertex of every particle mesh: 36 bytes without gaps.
struct PUParticleVertex {
    Vec3 position;
    Vec2 texCoord;
    Vec4 color = Vec4(1, 1, 1, 1);
};
static_assert(sizeof(PUParticleVertex) == 36, "particle vertices are packed");

// The program state that draws particle vertices, with or without a texture: the textured program
// when the file loads (the texture is handed back), else the colour-only one. Null without a program.
GLProgramState* createParticleProgramState(const std::string& textureFile, Texture2D** texture);

} // namespace vexel
