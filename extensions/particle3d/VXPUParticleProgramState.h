#pragma once

#include <string>

namespace vexel {

class GLProgramState;
class Texture2D;

// The program state that draws particle vertices (PUParticleVertex), with or without a texture:
// the textured program when the file loads (the texture is handed back, not retained), else the
// colour-only one. Autoreleased; null without a program.
GLProgramState* createParticleProgramState(const std::string& textureFile, Texture2D** texture);

} // namespace vexel
