#pragma once

#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/editor-support/vexelbuilder/VXBKeyframe.h"

namespace vexelbuilder {

// One animated property of one node in one sequence, or a sequence's callback or sound channel
// (empty name, type 0). Keyframes are in time order.
class VXBSequenceProperty : public vexel::Ref {
public:
    static VXBSequenceProperty* create();
    bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    int getType() const { return _type; }
    void setType(int type) { _type = type; }
    vexel::Vector<VXBKeyframe*>& getKeyframes() { return _keyframes; }

private:
    std::string _name;
    int _type = 0;
    vexel::Vector<VXBKeyframe*> _keyframes;
};

} // namespace vexelbuilder
