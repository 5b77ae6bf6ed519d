// The SAX parser over tinyxml2, with a delegator that looks at every event.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vexel/platform/VXSAXParser.h"

namespace {

class Counting : public vexel::SAXDelegator {
public:
    void startElement(void*, const char* name, const char** atts) override
    {
        count += std::strlen(name);
        for (const char** a = atts; a && a[0]; a += 2) count += std::strlen(a[0]) + std::strlen(a[1]);
    }
    void endElement(void*, const char* name) override { count += std::strlen(name); }
    void textHandler(void*, const char* text, size_t length) override
    {
        if (length > 0) count += static_cast<unsigned char>(text[0]) + static_cast<unsigned char>(text[length - 1]);
    }
    size_t count = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vexel::SAXParser parser;
    Counting delegator;
    if (parser.init("UTF-8")) {
        parser.setDelegator(&delegator);
        parser.parse(reinterpret_cast<const char*>(data), size);
    }
    return 0;
}
