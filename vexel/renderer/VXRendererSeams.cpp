#include "vexel/renderer/VXRendererSeams.h"

#include "vexel/core/VXDirector.h"
#include "vexel/renderer/VXGLExtensions.h"

#include "vexel/core/VXConfiguration.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

namespace {

struct RendererSeamValues {
    bool vaoDisabled = false;
    // Light counts set by tests override the configuration's; -1 means not set.
    int maxDirLights = -1;
    int maxPointLights = -1;
    int maxSpotLights = -1;
    Mat4 projection;
    Mat4 modelView;
    double animationTime = 0;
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

int RendererSeams::maxDirLightInShader()
{
    const int set = rendererSeamValues().maxDirLights;
    return set >= 0 ? set : Configuration::getInstance()->getMaxSupportDirLightInShader();
}

int RendererSeams::maxPointLightInShader()
{
    const int set = rendererSeamValues().maxPointLights;
    return set >= 0 ? set : Configuration::getInstance()->getMaxSupportPointLightInShader();
}

int RendererSeams::maxSpotLightInShader()
{
    const int set = rendererSeamValues().maxSpotLights;
    return set >= 0 ? set : Configuration::getInstance()->getMaxSupportSpotLightInShader();
}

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

// The director's stacks and frame count once it exists; the stand-in values before.
Mat4 RendererSeams::projectionMatrix()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION) : rendererSeamValues().projection;
}

Mat4 RendererSeams::modelViewMatrix()
{
    Director* director = Director::getInstanceIfCreated();
    return director ? director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW) : rendererSeamValues().modelView;
}

double RendererSeams::animationTime()
{
    Director* director = Director::getInstanceIfCreated();
    if (!director) return rendererSeamValues().animationTime;
    return director->getTotalFrames() * director->getAnimationInterval();
}

void RendererSeams::setDirectorMatrices(const Mat4& projection, const Mat4& modelView)
{
    rendererSeamValues().projection = projection;
    rendererSeamValues().modelView = modelView;
}

void RendererSeams::setAnimationTime(double seconds)
{
    rendererSeamValues().animationTime = seconds;
}

std::string RendererSeams::shaderFileText(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    return files->getStringFromFile(files->fullPathForFilename(filename));
}

} // namespace vexel
