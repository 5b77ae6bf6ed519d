#pragma once

namespace vexel {

// Objects that can make a copy of themselves. A clone that is a Ref comes autoreleased.
class Clonable {
public:
    virtual Clonable* clone() const = 0;
    virtual ~Clonable() = default;
};

} // namespace vexel
