#include "vexel/platform/VXSAXParser.h"

#include <tinyxml2.h>

#include <vector>

#include "vexel/core/VXData.h"
#include "vexel/core/VXLog.h"
#include "vexel/platform/VXFileUtils.h"

namespace vexel {

// Walks a parsed document and forwards elements and text nodes to the parser's delegator. Every
// visit answers true, so the walk covers the whole document.
class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    explicit XmlSaxHander(SAXParser* parser) : _parser(parser) {}

    bool VisitEnter(const tinyxml2::XMLDocument&) override { return true; }
    bool VisitExit(const tinyxml2::XMLDocument&) override { return true; }

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* firstAttribute) override
    {
        _attributes.clear();
        for (const tinyxml2::XMLAttribute* a = firstAttribute; a; a = a->Next()) {
            _attributes.push_back(a->Name());
            _attributes.push_back(a->Value());
        }
        _attributes.push_back(nullptr);
        if (SAXDelegator* delegator = _parser->getDelegator()) {
            delegator->startElement(_parser, element.Value(), _attributes.data());
        }
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        if (SAXDelegator* delegator = _parser->getDelegator()) delegator->endElement(_parser, element.Value());
        return true;
    }

    bool Visit(const tinyxml2::XMLDeclaration&) override { return true; }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        if (SAXDelegator* delegator = _parser->getDelegator()) {
            const char* value = text.Value();
            delegator->textHandler(_parser, value, std::char_traits<char>::length(value));
        }
        return true;
    }

    bool Visit(const tinyxml2::XMLComment&) override { return true; }
    bool Visit(const tinyxml2::XMLUnknown&) override { return true; }

private:
    SAXParser* _parser;
    std::vector<const char*> _attributes;
};

bool SAXParser::init(const char* /*encoding*/)
{
    return true;
}

bool SAXParser::parse(const char* xmlData, size_t dataLength)
{
    _lastError.clear();
    if (!xmlData || dataLength == 0) {
        _lastError = "no text";
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS) {
        _lastError = std::string(document.ErrorName()) + " at line " + std::to_string(document.ErrorLineNum());
        if (_reportsErrors) log("SAXParser: %s", _lastError.c_str());
        return false;
    }
    XmlSaxHander handler(this);
    return document.Accept(&handler);
}

bool SAXParser::parse(const std::string& filename)
{
    Data data = FileUtils::getInstance()->getDataFromFile(filename);
    if (data.isNull()) return false;
    return parse(reinterpret_cast<const char*>(data.getBytes()), static_cast<size_t>(data.getSize()));
}

} // namespace vexel
