#pragma once

#include "vexel/core/VXRefLink.h"

namespace vexel {

// Watches a pointer field of its holder that names a delegate interface (a data source, a listener
// interface) rather than a Ref: a delegate that is also a reference-counted object (every delegate a
// script gives) clears the field when it dies, as a RefPointerLink does. A delegate of no such class
// stays a plain pointer, which its native owner clears before it goes. The holder writes the field
// through `set` only; the look-up of the object is paid there, never on a read.
template <class I>
class DelegateLink final : public RefLink {
public:
    explicit DelegateLink(I** field) : _field(field) {}
    ~DelegateLink() override = default;

    void set(I* delegate)
    {
        *_field = delegate;
        link(dynamic_cast<Ref*>(delegate));
    }
    // The delegate's reference-counted object, to hold it through a call; null when it has none.
    Ref* ref() const { return linkedRef(); }

private:
    void forget() override { *_field = nullptr; }

    I** _field;
};

} // namespace vexel
