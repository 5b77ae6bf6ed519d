#include "vexel/renderer/VXRendererSeams.h"

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLExtensions.h"

namespace vexel {

namespace {

struct RendererSeamValues {
    bool vaoDisabled = false;
    int maxDirLights = 1;
    int maxPointLights = 1;
    int maxSpotLights = 1;
};

RendererSeamValues& rendererSeamValues()
{
    static RendererSeamValues values;
    return values;
}

} // namespace

bool RendererSeams::supportsShareableVAO()
{
    return !rendererSeamValues().vaoDisabled && GLExtensions::hasVertexArrayObjects();
}

void RendererSeams::setVertexArrayObjectsDisabled(bool disabled)
{
    rendererSeamValues().vaoDisabled = disabled;
}

int RendererSeams::maxDirLightInShader() { return rendererSeamValues().maxDirLights; }
int RendererSeams::maxPointLightInShader() { return rendererSeamValues().maxPointLights; }
int RendererSeams::maxSpotLightInShader() { return rendererSeamValues().maxSpotLights; }

void RendererSeams::setMaxLightsInShader(int directional, int point, int spot)
{
    RendererSeamValues& values = rendererSeamValues();
    values.maxDirLights = directional;
    values.maxPointLights = point;
    values.maxSpotLights = spot;
}

void RendererSeams::resetDirectorMatrixStack()
{
    if (Director* director = Director::getInstanceIfCreated()) director->resetMatrixStack();
}

} // namespace vexel
