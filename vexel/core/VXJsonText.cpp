#include "vexel/core/VXJsonText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"

namespace vexel {
namespace {

// Hands the reader's events on to the document, counting how deep the open arrays and objects go.
class DepthBoundHandler {
public:
    DepthBoundHandler(rapidjson::Document& document, int maxDepth) : _document(document), _maxDepth(maxDepth) {}

    bool Null() { return _document.Null(); }
    bool Bool(bool value) { return _document.Bool(value); }
    bool Int(int value) { return _document.Int(value); }
    bool Uint(unsigned value) { return _document.Uint(value); }
    bool Int64(int64_t value) { return _document.Int64(value); }
    bool Uint64(uint64_t value) { return _document.Uint64(value); }
    bool Double(double value) { return _document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return _document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy) { return _document.String(text, length, copy); }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return _document.Key(text, length, copy); }
    bool StartObject() { return enter() && _document.StartObject(); }
    bool EndObject(rapidjson::SizeType members)
    {
        --_depth;
        return _document.EndObject(members);
    }
    bool StartArray() { return enter() && _document.StartArray(); }
    bool EndArray(rapidjson::SizeType elements)
    {
        --_depth;
        return _document.EndArray(elements);
    }

    bool tooDeep() const { return _tooDeep; }

private:
    bool enter()
    {
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }

    rapidjson::Document& _document;
    const int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
};

template <unsigned Flags, typename Stream>
bool parseBounded(rapidjson::Document& document, Stream& stream, const char* where, int maxDepth)
{
    rapidjson::ParseResult result;
    bool tooDeep = false;
    auto generate = [&](rapidjson::Document& target) {
        DepthBoundHandler handler(target, maxDepth);
        rapidjson::Reader reader;
        result = reader.Parse<Flags | rapidjson::kParseIterativeFlag>(stream, handler);
        tooDeep = handler.tooDeep();
        return !result.IsError();
    };
    document.SetNull();
    document.Populate(generate);
    if (!tooDeep && !result.IsError()) return true;
    document.SetNull();
    if (!where) return false;
    if (tooDeep) {
        log("%s: the JSON text nests arrays or objects deeper than %d levels", where, maxDepth);
    } else {
        log("%s: the JSON text is malformed at offset %zu: %s", where, result.Offset(),
            rapidjson::GetParseError_En(result.Code()));
    }
    return false;
}

} // namespace

bool parseJsonText(rapidjson::Document& document, const char* text, size_t length, const char* where, int maxDepth)
{
    rapidjson::MemoryStream bytes(text ? text : "", text ? length : 0);
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
    return parseBounded<rapidjson::kParseDefaultFlags>(document, stream, where, maxDepth);
}

bool parseJsonTextInPlace(rapidjson::Document& document, char* buffer, const char* where)
{
    rapidjson::InsituStringStream stream(buffer);
    return parseBounded<rapidjson::kParseInsituFlag>(document, stream, where, limits::kMaxDocumentDepth);
}

} // namespace vexel
