#pragma once

namespace vexel {

// What the renderer's programs and state caches ask of classes that are built elsewhere
// (Configuration for the GPU capabilities and the shader light counts, the director for its matrix
// stacks and animation time). Each question is answered in exactly one function here, so that
// wiring the owner in when it lands is a change to this file's .cpp alone.
namespace RendererSeams {

// Configuration::supportsShareableVAO: the extension text names "vertex_array_object" and the
// switch below does not force the path without vertex-array objects.
bool supportsShareableVAO();
// The switch that forces the path without vertex-array objects, so both paths can be exercised.
void setVertexArrayObjectsDisabled(bool disabled);

// Configuration::getMaxSupportDirLightInShader, ...PointLight..., ...SpotLight... (1, 1, 1 at start).
int maxDirLightInShader();
int maxPointLightInShader();
int maxSpotLightInShader();
void setMaxLightsInShader(int directional, int point, int spot);

// Director::resetMatrixStack. Does nothing until the director exists.
void resetDirectorMatrixStack();

} // namespace RendererSeams

} // namespace vexel
