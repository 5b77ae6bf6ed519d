#pragma once

#include <cstddef>
#include <string>

namespace vexel {

// Receives the events of a SAXParser walk, in document order. The context is the parser. The
// attribute list alternates names and values (name 1, value 1, name 2, ...) and ends with a null
// entry; it and its texts are valid during the call only.
class SAXDelegator {
public:
    virtual ~SAXDelegator() = default;
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, size_t len) = 0;
};

// Event-style XML reading over tinyxml2: the document is parsed whole (entities processed,
// whitespace preserved), then walked, forwarding each element and text node to the delegator.
class SAXParser {
public:
    SAXParser() = default;

    // The encoding is not used: tinyxml2 reads UTF-8.
    bool init(const char* encoding);
    void setDelegator(SAXDelegator* delegator) { _delegator = delegator; }
    SAXDelegator* getDelegator() const { return _delegator; }

    // False for malformed XML, which is not walked at all (the delegator receives no event); the
    // error is logged unless the caller says it itself (setReportsErrors(false), then lastError()).
    bool parse(const char* xmlData, size_t dataLength);
    // Reads the file through FileUtils' search paths; false when it is missing, empty or malformed.
    bool parse(const std::string& filename);

    void setReportsErrors(bool reports) { _reportsErrors = reports; }
    // The tinyxml2 error of the last parse and its line, or the empty string.
    const std::string& lastError() const { return _lastError; }

private:
    SAXDelegator* _delegator = nullptr;
    bool _reportsErrors = true;
    std::string _lastError;
};

} // namespace vexel
