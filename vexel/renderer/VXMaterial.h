#pragma once

#include <string>

#include "vexel/core/VXVector.h"
#include "vexel/renderer/VXRenderState.h"

namespace vexel {

class GLProgramState;
class Node;
class Pass;
class Properties;
class Technique;

// How a mesh is drawn, as named alternatives (techniques) of ordered passes. Built from a material
// file in the properties format, from a parsed properties namespace, or around one program state.
class Material : public RenderState {
public:
    // path: a file, optionally followed by "#" and the ids of the namespace to read. Null when the
    // file cannot be found or read or holds no namespace.
    static Material* createWithFilename(const std::string& path);
    static Material* createWithProperties(Properties* materialProperties);
    static Material* createWithGLStateProgram(GLProgramState* glProgramState);

    Material* clone() const;

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }

    Technique* getTechniqueByName(const std::string& name) const;
    // The index must be valid.
    Technique* getTechniqueByIndex(ssize_t index) const { return _techniques.at(index); }
    Technique* getTechnique() const { return _currentTechnique; }
    const Vector<Technique*>& getTechniques() const { return _techniques; }
    ssize_t getTechniqueCount() const { return _techniques.size(); }
    // Does not change the current technique.
    void addTechnique(Technique* technique);
    // A name that matches no technique changes nothing.
    void setTechnique(const std::string& name);

    // The node the material is attached to, set by that node; not retained.
    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }

    ~Material() override;

private:
    Material() = default;
    bool initWithProperties(Properties* materialProperties);
    bool parseTechnique(Properties* techniqueProperties);
    bool parsePass(Technique* technique, Properties* passProperties);
    bool parseShader(Pass* pass, Properties* shaderProperties);
    bool parseSampler(GLProgramState* glProgramState, Properties* samplerProperties);
    void parseRenderState(RenderState* renderState, Properties* renderStateProperties);

    Vector<Technique*> _techniques;
    Technique* _currentTechnique = nullptr; // one of _techniques
    Node* _target = nullptr;
};

} // namespace vexel
