#include "vexel/renderer/VXTechnique.h"

#include <new>

#include "vexel/renderer/VXMaterial.h"
#include "vexel/renderer/VXPass.h"

namespace vexel {

Technique* Technique::create(Material* material)
{
    return createAutoreleased(new (std::nothrow) Technique(),
                              [material](Technique* technique) { return technique->init(material); });
}

Technique* Technique::createWithGLProgramState(Material* material, GLProgramState* glProgramState)
{
    Technique* technique = create(material);
    if (!technique) return nullptr;
    Pass* pass = Pass::createWithGLProgramState(technique, glProgramState);
    if (!pass) return nullptr;
    technique->addPass(pass);
    return technique;
}

bool Technique::init(Material* material)
{
    if (!_state) return false;
    _parent = material;
    return true;
}

Technique::~Technique() = default;

void Technique::addPass(Pass* pass)
{
    if (pass) _passes.pushBack(pass);
}

Technique* Technique::clone() const
{
    return clone(static_cast<Material*>(_parent));
}

Technique* Technique::clone(Material* material) const
{
    Technique* copy = create(material);
    if (!copy) return nullptr;
    RenderState::cloneInto(copy);
    copy->_parent = material;
    for (Pass* pass : _passes) copy->addPass(pass->clone(copy));
    return copy;
}

} // namespace vexel
