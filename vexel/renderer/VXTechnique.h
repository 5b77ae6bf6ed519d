#pragma once

#include <string>

#include "vexel/core/VXVector.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class Material;
class Pass;

// A named way of drawing a material: an ordered list of passes drawn one after the other.
class Technique : public RenderState {
public:
    static Technique* create(Material* material);
    static Technique* createWithGLProgramState(Material* material, GLProgramState* glProgramState);

    void addPass(Pass* pass);
    // The index must be valid.
    Pass* getPassByIndex(ssize_t index) const { return _passes.at(index); }
    ssize_t getPassCount() const { return _passes.size(); }
    const Vector<Pass*>& getPasses() const { return _passes; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    // A copy under the same material, its passes cloned with the copy as their parent.
    Technique* clone() const;
    // The clone's parent is `material`, and its passes are clones whose parent is the clone.
    Technique* clone(Material* material) const;

    ~Technique() override;

private:
    Technique() = default;
    bool init(Material* material);

    Vector<Pass*> _passes;
};

} // namespace vexel
