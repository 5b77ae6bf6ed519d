#include "vexel/core/VXString.h"

#include <cstring>
#include <new>

#include "vexel/core/VXDataVisitor.h"
#include "vexel/core/VXStringUtils.h"

namespace vexel {

__String::~__String()
{
    _string.clear();
}

__String* __String::create(const std::string& text)
{
    auto* object = new (std::nothrow) __String(text);
    if (object) object->autorelease();
    return object;
}

__String* __String::createWithFormat(const char* format, ...)
{
    __String* object = create("");
    if (!object) return nullptr;
    va_list args;
    va_start(args, format);
    object->initWithFormatAndValist(format, args);
    va_end(args);
    return object;
}

bool __String::initWithFormatAndValist(const char* format, va_list args)
{
    return StringUtils::formatList(_string, format, args);
}

int __String::compare(const char* text) const
{
    return std::strcmp(_string.c_str(), text ? text : "");
}

bool __String::isEqual(const Ref* object)
{
    const auto* other = dynamic_cast<const __String*>(object);
    return other && other->_string == _string;
}

void __String::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__String* __String::clone() const
{
    return create(_string);
}

} // namespace vexel
