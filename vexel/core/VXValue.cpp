#include "vexel/core/VXValue.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "vexel/core/VXNumberUtils.h"

namespace vexel {

const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;
const Value Value::Null;

namespace value_conversions {

// Truncation toward zero that stays defined for every input: NaN gives 0 and values outside the
// range of int saturate (a plain cast is undefined there and differs between processors).
int truncateToInt(double v)
{
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The system atoi, without its undefined behaviour on overflow: glibc's atoi is this cast of strtol.
int textToInt(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
}

std::string fixedText(double v, int digits)
{
    char small[64];
    int length = std::snprintf(small, sizeof(small), "%.*f", digits, v);
    if (length < 0) return std::string();
    if (static_cast<size_t>(length) < sizeof(small)) return std::string(small, static_cast<size_t>(length));
    std::string big(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&big[0], big.size(), "%.*f", digits, v);
    big.resize(static_cast<size_t>(length));
    return big;
}

void visit(const Value& v, int depth, std::string& out);

template <class Container, class KeyText>
void visitContainer(const Container& container, int depth, const char* open, const char* close,
                    KeyText keyText, std::string& out)
{
    if (depth > 0) out += "\n";
    out.append(static_cast<size_t>(depth), '\t');
    out += open;
    for (const auto& entry : container) {
        out.append(static_cast<size_t>(depth) + 1, '\t');
        out += keyText(entry);
        out += ": ";
        visit(entry.second, depth + 1, out);
    }
    out.append(static_cast<size_t>(depth), '\t');
    out += close;
}

void visit(const Value& v, int depth, std::string& out)
{
    switch (v.getType()) {
    case Value::Type::NONE:
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::BOOLEAN:
    case Value::Type::STRING:
        out += v.asString();
        out += "\n";
        break;
    case Value::Type::VECTOR: {
        if (depth > 0) out += "\n";
        out.append(static_cast<size_t>(depth), '\t');
        out += "[\n";
        int index = 0;
        for (const Value& element : v.asValueVector()) {
            out.append(static_cast<size_t>(depth) + 1, '\t');
            out += std::to_string(index++);
            out += ": ";
            visit(element, depth + 1, out);
        }
        out.append(static_cast<size_t>(depth), '\t');
        out += "]\n";
        break;
    }
    case Value::Type::MAP:
        visitContainer(v.asValueMap(), depth, "{\n", "}\n",
                       [](const ValueMap::value_type& entry) { return entry.first; }, out);
        break;
    case Value::Type::INT_KEY_MAP:
        visitContainer(v.asIntKeyMap(), depth, "{\n", "}\n",
                       [](const ValueMapIntKey::value_type& entry) { return std::to_string(entry.first); }, out);
        break;
    }
}

} // namespace value_conversions

Value::Value() : _type(Type::NONE)
{
    std::memset(&_field, 0, sizeof(_field));
}

Value::Value(unsigned char v) : Value() { *this = v; }
Value::Value(int v) : Value() { *this = v; }
Value::Value(float v) : Value() { *this = v; }
Value::Value(double v) : Value() { *this = v; }
Value::Value(bool v) : Value() { *this = v; }
Value::Value(const char* v) : Value() { *this = v; }
Value::Value(const std::string& v) : Value() { *this = v; }
Value::Value(const ValueVector& v) : Value() { *this = v; }
Value::Value(ValueVector&& v) : Value() { *this = std::move(v); }
Value::Value(const ValueMap& v) : Value() { *this = v; }
Value::Value(ValueMap&& v) : Value() { *this = std::move(v); }
Value::Value(const ValueMapIntKey& v) : Value() { *this = v; }
Value::Value(ValueMapIntKey&& v) : Value() { *this = std::move(v); }
Value::Value(const Value& other) : Value() { *this = other; }
Value::Value(Value&& other) noexcept : Value() { *this = std::move(other); }

Value::~Value()
{
    clear();
}

Value& Value::operator=(const Value& other)
{
    if (this == &other) return *this;
    if (holdsContainer()) {
        // other may live inside this value's own container, which the copy would free or overwrite
        // while reading it: copy it out first.
        Value copy(other);
        return *this = std::move(copy);
    }
    reset(other._type);
    switch (other._type) {
    case Type::NONE:
        break;
    case Type::BYTE:
        _field.byteVal = other._field.byteVal;
        break;
    case Type::INTEGER:
        _field.intVal = other._field.intVal;
        break;
    case Type::FLOAT:
        _field.floatVal = other._field.floatVal;
        break;
    case Type::DOUBLE:
        _field.doubleVal = other._field.doubleVal;
        break;
    case Type::BOOLEAN:
        _field.boolVal = other._field.boolVal;
        break;
    case Type::STRING:
        *_field.strVal = *other._field.strVal;
        break;
    case Type::VECTOR:
        *_field.vectorVal = *other._field.vectorVal;
        break;
    case Type::MAP:
        _field.mapVal->max_load_factor(other._field.mapVal->max_load_factor());
        *_field.mapVal = *other._field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        _field.intKeyMapVal->max_load_factor(other._field.intKeyMapVal->max_load_factor());
        *_field.intKeyMapVal = *other._field.intKeyMapVal;
        break;
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this == &other) return *this;
    // Taken out of other before clearing: other may live inside this value's own container.
    auto field = other._field;
    Type type = other._type;
    std::memset(&other._field, 0, sizeof(other._field));
    other._type = Type::NONE;
    clear();
    _field = field;
    _type = type;
    return *this;
}

Value& Value::operator=(unsigned char v)
{
    setScalar(Type::BYTE);
    _field.byteVal = v;
    return *this;
}

Value& Value::operator=(int v)
{
    setScalar(Type::INTEGER);
    _field.intVal = v;
    return *this;
}

Value& Value::operator=(float v)
{
    setScalar(Type::FLOAT);
    _field.floatVal = v;
    return *this;
}

Value& Value::operator=(double v)
{
    setScalar(Type::DOUBLE);
    _field.doubleVal = v;
    return *this;
}

Value& Value::operator=(bool v)
{
    setScalar(Type::BOOLEAN);
    _field.boolVal = v;
    return *this;
}

Value& Value::operator=(const char* v)
{
    reset(Type::STRING);
    *_field.strVal = v ? v : "";
    return *this;
}

Value& Value::operator=(const std::string& v)
{
    reset(Type::STRING);
    if (_field.strVal != &v) *_field.strVal = v;
    return *this;
}

Value& Value::operator=(const ValueVector& v)
{
    // Copied before the reset: v may live inside this value.
    ValueVector copy(v);
    return *this = std::move(copy);
}

Value& Value::operator=(ValueVector&& v)
{
    // Moved out before the reset: v may live inside this value.
    ValueVector taken(std::move(v));
    reset(Type::VECTOR);
    *_field.vectorVal = std::move(taken);
    return *this;
}

Value& Value::operator=(const ValueMap& v)
{
    // Copied before the reset: v may live inside this value.
    ValueMap copy(v);
    copy.max_load_factor(v.max_load_factor());
    return *this = std::move(copy);
}

Value& Value::operator=(ValueMap&& v)
{
    // Moved out before the reset: v may live inside this value.
    ValueMap taken(std::move(v));
    reset(Type::MAP);
    *_field.mapVal = std::move(taken);
    return *this;
}

Value& Value::operator=(const ValueMapIntKey& v)
{
    // Copied before the reset: v may live inside this value.
    ValueMapIntKey copy(v);
    copy.max_load_factor(v.max_load_factor());
    return *this = std::move(copy);
}

Value& Value::operator=(ValueMapIntKey&& v)
{
    // Moved out before the reset: v may live inside this value.
    ValueMapIntKey taken(std::move(v));
    reset(Type::INT_KEY_MAP);
    *_field.intKeyMapVal = std::move(taken);
    return *this;
}

unsigned char Value::asByte() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return static_cast<unsigned char>(_field.intVal);
    case Type::FLOAT:
        return static_cast<unsigned char>(value_conversions::truncateToInt(_field.floatVal));
    case Type::DOUBLE:
        return static_cast<unsigned char>(value_conversions::truncateToInt(_field.doubleVal));
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::STRING:
        return static_cast<unsigned char>(value_conversions::textToInt(*_field.strVal));
    default:
        return 0;
    }
}

int Value::asInt() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return _field.intVal;
    case Type::FLOAT:
        return value_conversions::truncateToInt(_field.floatVal);
    case Type::DOUBLE:
        return value_conversions::truncateToInt(_field.doubleVal);
    case Type::BOOLEAN:
        return _field.boolVal ? 1 : 0;
    case Type::STRING:
        return value_conversions::textToInt(*_field.strVal);
    default:
        return 0;
    }
}

float Value::asFloat() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return static_cast<float>(_field.intVal);
    case Type::FLOAT:
        return _field.floatVal;
    case Type::DOUBLE:
        return static_cast<float>(_field.doubleVal);
    case Type::BOOLEAN:
        return _field.boolVal ? 1.0f : 0.0f;
    case Type::STRING:
        return static_cast<float>(atofTruncated(_field.strVal->c_str()));
    default:
        return 0.0f;
    }
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal;
    case Type::INTEGER:
        return _field.intVal;
    case Type::FLOAT:
        return _field.floatVal;
    case Type::DOUBLE:
        return _field.doubleVal;
    case Type::BOOLEAN:
        return _field.boolVal ? 1.0 : 0.0;
    case Type::STRING:
        return atofTruncated(_field.strVal->c_str());
    default:
        return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BYTE:
        return _field.byteVal != 0;
    case Type::INTEGER:
        return _field.intVal != 0;
    case Type::FLOAT:
        return _field.floatVal != 0.0f;
    case Type::DOUBLE:
        return _field.doubleVal != 0.0;
    case Type::BOOLEAN:
        return _field.boolVal;
    case Type::STRING:
        return !(*_field.strVal == "0" || *_field.strVal == "false");
    default:
        return false;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::BYTE:
        return std::string(1, static_cast<char>(_field.byteVal));
    case Type::INTEGER:
        return std::to_string(_field.intVal);
    case Type::FLOAT:
        return value_conversions::fixedText(_field.floatVal, 7);
    case Type::DOUBLE:
        return value_conversions::fixedText(_field.doubleVal, 16);
    case Type::BOOLEAN:
        return _field.boolVal ? "true" : "false";
    case Type::STRING:
        return *_field.strVal;
    default:
        return std::string();
    }
}

ValueVector& Value::asValueVector() { return *_field.vectorVal; }
const ValueVector& Value::asValueVector() const { return *_field.vectorVal; }
ValueMap& Value::asValueMap() { return *_field.mapVal; }
const ValueMap& Value::asValueMap() const { return *_field.mapVal; }
ValueMapIntKey& Value::asIntKeyMap() { return *_field.intKeyMapVal; }
const ValueMapIntKey& Value::asIntKeyMap() const { return *_field.intKeyMapVal; }

std::string Value::getDescription() const
{
    std::string out = "\n";
    value_conversions::visit(*this, 0, out);
    return out;
}

void Value::clear()
{
    switch (_type) {
    case Type::STRING:
        delete _field.strVal;
        break;
    case Type::VECTOR:
        delete _field.vectorVal;
        break;
    case Type::MAP:
        delete _field.mapVal;
        break;
    case Type::INT_KEY_MAP:
        delete _field.intKeyMapVal;
        break;
    default:
        break;
    }
    std::memset(&_field, 0, sizeof(_field));
    _type = Type::NONE;
}

void Value::reset(Type type)
{
    if (_type == type) return;
    clear();
    switch (type) {
    case Type::STRING:
        _field.strVal = new std::string();
        break;
    case Type::VECTOR:
        _field.vectorVal = new ValueVector();
        break;
    case Type::MAP:
        _field.mapVal = new ValueMap();
        break;
    case Type::INT_KEY_MAP:
        _field.intKeyMapVal = new ValueMapIntKey();
        break;
    default:
        break;
    }
    _type = type;
}

bool Value::holdsContainer() const
{
    return _type == Type::VECTOR || _type == Type::MAP || _type == Type::INT_KEY_MAP;
}

void Value::setScalar(Type type)
{
    if (_type != type) clear();
    _type = type;
}

} // namespace vexel
