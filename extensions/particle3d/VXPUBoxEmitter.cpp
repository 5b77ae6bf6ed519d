#include "extensions/particle3d/VXPUBoxEmitter.h"

#include "extensions/particle3d/VXPUEmitterKinds.h"
#include "extensions/particle3d/VXPUParticleSystem3D.h"
#include "extensions/particle3d/VXPUPropertyRules.h"
#include "extensions/particle3d/VXPURandom.h"

namespace vexel {

VXPUBoxEmitter* VXPUBoxEmitter::create()
{
    return createEmitterOf<VXPUBoxEmitter>();
}

void VXPUBoxEmitter::setBoxWidth(float width)
{
    _boxWidth = width;
    _halfWidth = width * 0.5f;
}

void VXPUBoxEmitter::setBoxHeight(float height)
{
    _boxHeight = height;
    _halfHeight = height * 0.5f;
}

void VXPUBoxEmitter::setBoxDepth(float depth)
{
    _boxDepth = depth;
    _halfDepth = depth * 0.5f;
}

void VXPUBoxEmitter::setupParticlePosition(PUParticle3D* particle)
{
    float x = (2 * puRandomUnit() - 1) * _halfWidth * _emitterScale.x;
    float y = (2 * puRandomUnit() - 1) * _halfHeight * _emitterScale.y;
    float z = (2 * puRandomUnit() - 1) * _halfDepth * _emitterScale.z;
    Vec3 offset(x, y, z);
    if (PUParticleSystem3D* technique = getTechnique()) {
        Mat4 rotation;
        Mat4::createRotation(technique->getDerivedOrientation(), &rotation);
        rotation.transformVector(Vec3(x, y, z), &offset);
    }
    placeParticle(particle, getDerivedPosition() + offset);
}

PUEmitter* VXPUBoxEmitter::clone()
{
    return cloneEmitter(this);
}

void VXPUBoxEmitter::copyAttributesTo(PUEmitter* target)
{
    PUEmitter::copyAttributesTo(target);
    auto* box = static_cast<VXPUBoxEmitter*>(target);
    box->_boxHeight = _boxHeight;
    box->_boxWidth = _boxWidth;
    box->_boxDepth = _boxDepth;
    box->_halfWidth = _halfWidth;
    box->_halfHeight = _halfHeight;
    box->_halfDepth = _halfDepth;
}

namespace {

const PUPropertyRule<VXPUBoxEmitter> boxRules[] = {
    {"box_width", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxWidth>},
    {"box_em_width", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxWidth>},
    {"box_height", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxHeight>},
    {"box_em_height", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxHeight>},
    {"box_depth", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxDepth>},
    {"box_em_depth", applyFloat<VXPUBoxEmitter, &VXPUBoxEmitter::setBoxDepth>},
};

} // namespace

bool VXPUBoxEmitterTranslator::applyChildProperty(PUScriptCompiler*, PUAbstractNode* node)
{
    auto* emitter = emitterOfProperty<VXPUBoxEmitter>(node);
    return emitter && applyPropertyRule(boxRules, emitter, static_cast<PUPropertyAbstractNode*>(node));
}

} // namespace vexel
