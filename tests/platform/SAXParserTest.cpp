#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/ScratchFolder.h"
#include "vexel/platform/VXFileUtils.h"
#include "vexel/platform/VXSAXParser.h"

using vexel::SAXDelegator;
using vexel::SAXParser;

namespace {

// Writes every event as one line: "start name a=1 b=2", "text |...|", "end name".
struct Recorder : SAXDelegator {
    void startElement(void* ctx, const char* name, const char** atts) override
    {
        contexts.push_back(ctx);
        std::string line = std::string("start ") + name;
        for (const char** a = atts; *a; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(line);
    }
    void endElement(void* ctx, const char* name) override { events.push_back(std::string("end ") + name); }
    void textHandler(void* ctx, const char* s, size_t len) override
    {
        events.push_back("text |" + std::string(s, len) + "|");
    }
    std::vector<std::string> events;
    std::vector<void*> contexts;
};

bool parseText(SAXParser& parser, const std::string& xml)
{
    return parser.parse(xml.data(), xml.size());
}

} // namespace

TEST(SAXParserTest, ReportsElementsAttributesAndTextInDocumentOrder)
{
    SAXParser parser;
    Recorder recorder;
    ASSERT_TRUE(parser.init("UTF-8"));
    parser.setDelegator(&recorder);
    const std::string xml =
        "<?xml version=\"1.0\"?><!-- note --><map w=\"10\" h=\"20\"><layer/><name>fish &amp; chips</name></map>";
    ASSERT_TRUE(parseText(parser, xml));
    const std::vector<std::string> expected = {
        "start map w=10 h=20", "start layer", "end layer", "start name", "text |fish & chips|", "end name", "end map",
    };
    EXPECT_EQ(recorder.events, expected);
    ASSERT_FALSE(recorder.contexts.empty());
    EXPECT_EQ(recorder.contexts[0], &parser);
}

// Text keeps its blanks; tinyxml2 drops text nodes that are only whitespace between elements.
TEST(SAXParserTest, PreservesWhitespaceInsideText)
{
    SAXParser parser;
    Recorder recorder;
    parser.setDelegator(&recorder);
    ASSERT_TRUE(parseText(parser, "<a>\n  <b>  two   words\n</b>\n</a>"));
    const std::vector<std::string> expected = {
        "start a", "start b", "text |  two   words\n|", "end b", "end a",
    };
    EXPECT_EQ(recorder.events, expected);
}

TEST(SAXParserTest, MalformedXmlFailsWithoutEvents)
{
    SAXParser parser;
    Recorder recorder;
    parser.setDelegator(&recorder);
    for (const char* bad : {"<a><b></a>", "<a", "", "<a x=\"1></a>", "<a></a><b>"}) {
        recorder.events.clear();
        EXPECT_FALSE(parseText(parser, bad)) << bad;
        EXPECT_TRUE(recorder.events.empty()) << bad;
    }
    EXPECT_FALSE(parser.parse(nullptr, 10));
}

TEST(SAXParserTest, ParsesFilesAndAnswersFalseForMissingOnes)
{
    const std::string path = vexel_test::ownFolder() + "/sax-parser-test.xml";
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fputs("<plist><key>a</key></plist>", file);
    std::fclose(file);

    SAXParser parser;
    Recorder recorder;
    parser.setDelegator(&recorder);
    ASSERT_TRUE(parser.parse(path));
    EXPECT_EQ(recorder.events.size(), 5u);

    recorder.events.clear();
    EXPECT_FALSE(parser.parse(vexel_test::ownFolder() + "/no-such-file.xml"));
    EXPECT_TRUE(recorder.events.empty());
    std::remove(path.c_str());
    vexel::FileUtils::destroyInstance();
}
