#pragma once

namespace vexel {

class Ref;
class __String;
class __Array;
class __Dictionary;

// Visits the legacy containers by their kind: each container's acceptVisitor calls the operation
// for its own kind, whose default forwards to visitObject.
class DataVisitor {
public:
    virtual ~DataVisitor() = default;

    virtual void visitObject(const Ref* object) = 0;
    virtual void visit(const __String* value);
    virtual void visit(const __Array* value);
    virtual void visit(const __Dictionary* value);
};

} // namespace vexel
