#pragma once

#include <cstdarg>
#include <string>

#include "vexel/core/VXClonable.h"
#include "vexel/core/VXRef.h"

namespace vexel {

class DataVisitor;

// The legacy reference-counted string object, kept for the scripts' older interfaces.
class __String : public Ref, public Clonable {
public:
    __String() = default;
    explicit __String(const char* text) : _string(text ? text : "") {}
    explicit __String(const std::string& text) : _string(text) {}
    ~__String() override;

    // Autoreleased; null when it cannot be allocated.
    static __String* create(const std::string& text);
    // printf-style; the text is cut to 102399 characters.
    static __String* createWithFormat(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

    // Replaces the text with the formatted one; false when the buffer cannot be allocated.
    bool initWithFormatAndValist(const char* format, va_list args);

    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    // Byte-wise comparison, as strcmp.
    int compare(const char* text) const;

    // True for a __String with the same bytes.
    virtual bool isEqual(const Ref* object);
    virtual void acceptVisitor(DataVisitor& visitor);
    __String* clone() const override;

    std::string _string;
};

} // namespace vexel
