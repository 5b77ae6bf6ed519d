#pragma once

#include <string>

#include "vexel/math/VXMat4.h"

namespace vexel {

// What the renderer's programs and state caches ask of classes that are built elsewhere
// (Configuration for the GPU capabilities and the shader light counts, the director for its matrix
// stacks and animation time). Each question is answered in exactly one function here; tests can
// override the answers without making the owners.
namespace RendererSeams {

// Configuration::supportsShareableVAO: the extension text names "vertex_array_object" and the
// switch below does not force the path without vertex-array objects.
bool supportsShareableVAO();
// The switch that forces the path without vertex-array objects, so both paths can be exercised.
void setVertexArrayObjectsDisabled(bool disabled);

// Configuration::getMaxSupportDirLightInShader, ...PointLight..., ...SpotLight..., unless
// setMaxLightsInShader overrode them.
int maxDirLightInShader();
int maxPointLightInShader();
int maxSpotLightInShader();
void setMaxLightsInShader(int directional, int point, int spot);

// Director::resetMatrixStack; nothing while no director exists.
void resetDirectorMatrixStack();
// The tops of the director's projection and model-view stacks (the stand-in values while no
// director exists).
Mat4 projectionMatrix();
Mat4 modelViewMatrix();
// Seconds of animation time: the director's total frame count times its animation interval.
double animationTime();
// Stand-in values for the three above, used while no director exists.
void setDirectorMatrices(const Mat4& projection, const Mat4& modelView);
void setAnimationTime(double seconds);

// FileUtils::fullPathForFilename then FileUtils::getStringFromFile: the text of a shader file, or
// empty when it cannot be read.
std::string shaderFileText(const std::string& filename);

} // namespace RendererSeams

} // namespace vexel
