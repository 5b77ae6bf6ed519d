#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostkit/foundation/PropertyList.h"
#include "tests/support/ScratchFolder.h"

using hostkit::PropertyListObject;
using Kind = PropertyListObject::Kind;

namespace {

bool parse(const std::string& text, PropertyListObject& out)
{
    return hostkit::parsePropertyList(text.data(), text.size(), out);
}

std::string xml(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

const PropertyListObject* entry(const PropertyListObject& dict, const std::string& key)
{
    for (const auto& e : dict.entries) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

// Assembles binary property lists object by object, so tests can also write broken ones.
struct BinaryList {
    std::vector<std::vector<uint8_t>> objects;

    int add(std::vector<uint8_t> bytes)
    {
        objects.push_back(std::move(bytes));
        return static_cast<int>(objects.size()) - 1;
    }
    static std::vector<uint8_t> marker(uint8_t high, size_t count)
    {
        if (count < 15) return {static_cast<uint8_t>(high << 4 | count)};
        return {static_cast<uint8_t>(high << 4 | 0xF), 0x11, static_cast<uint8_t>(count >> 8),
                static_cast<uint8_t>(count)};
    }
    int ascii(const std::string& s)
    {
        auto bytes = marker(0x5, s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
        return add(bytes);
    }
    int utf16(const std::vector<uint16_t>& units)
    {
        auto bytes = marker(0x6, units.size());
        for (uint16_t u : units) {
            bytes.push_back(static_cast<uint8_t>(u >> 8));
            bytes.push_back(static_cast<uint8_t>(u));
        }
        return add(bytes);
    }
    int integer64(int64_t v)
    {
        std::vector<uint8_t> bytes = {0x13};
        for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return add(bytes);
    }
    int real32(float v)
    {
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return add({0x22, static_cast<uint8_t>(bits >> 24), static_cast<uint8_t>(bits >> 16),
                    static_cast<uint8_t>(bits >> 8), static_cast<uint8_t>(bits)});
    }
    int real64(double v)
    {
        uint64_t bits;
        std::memcpy(&bits, &v, 8);
        std::vector<uint8_t> bytes = {0x23};
        for (int i = 7; i >= 0; --i) bytes.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        return add(bytes);
    }
    int boolean(bool v) { return add({static_cast<uint8_t>(v ? 0x09 : 0x08)}); }
    int date() { return add({0x33, 0x41, 0xC0, 0, 0, 0, 0, 0, 0}); }
    int data(const std::vector<uint8_t>& payload)
    {
        auto bytes = marker(0x4, payload.size());
        bytes.insert(bytes.end(), payload.begin(), payload.end());
        return add(bytes);
    }
    int array(const std::vector<int>& refs)
    {
        auto bytes = marker(0xA, refs.size());
        for (int r : refs) bytes.push_back(static_cast<uint8_t>(r));
        return add(bytes);
    }
    int dict(const std::vector<int>& keys, const std::vector<int>& values)
    {
        auto bytes = marker(0xD, keys.size());
        for (int k : keys) bytes.push_back(static_cast<uint8_t>(k));
        for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
        return add(bytes);
    }
    // One-byte offsets and references: enough for the small lists of these tests.
    std::vector<uint8_t> build(int top) const
    {
        std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
        std::vector<uint8_t> offsets;
        for (const auto& object : objects) {
            offsets.push_back(static_cast<uint8_t>(out.size()));
            out.insert(out.end(), object.begin(), object.end());
        }
        const size_t table = out.size();
        out.insert(out.end(), offsets.begin(), offsets.end());
        std::vector<uint8_t> trailer(32, 0);
        trailer[6] = 1;
        trailer[7] = 1;
        trailer[15] = static_cast<uint8_t>(objects.size());
        trailer[23] = static_cast<uint8_t>(top);
        trailer[31] = static_cast<uint8_t>(table);
        out.insert(out.end(), trailer.begin(), trailer.end());
        return out;
    }
};

} // namespace

TEST(PropertyList, ReadsEveryXMLKind)
{
    PropertyListObject root;
    ASSERT_TRUE(parse(xml("<dict>\n"
                          "  <key>name</key><string> a &amp; b </string>\n"
                          "  <key>count</key><integer>7</integer>\n"
                          "  <key>hex</key><integer>0x1F</integer>\n"
                          "  <key>negative</key><integer>-12</integer>\n"
                          "  <key>scale</key><real>1.5</real>\n"
                          "  <key>on</key><true/>\n"
                          "  <key>off</key><false/>\n"
                          "  <key>when</key><date>2020-01-01T00:00:00Z</date>\n"
                          "  <key>blob</key><data>AAEC</data>\n"
                          "  <key>empty</key><string/>\n"
                          "  <key>list</key><array><integer>1</integer><dict/></array>\n"
                          "</dict>"),
                      root));
    ASSERT_EQ(root.kind, Kind::Dictionary);
    ASSERT_EQ(root.entries.size(), 11u);
    EXPECT_EQ(root.entries[0].first, "name");
    EXPECT_EQ(entry(root, "name")->text, " a & b ");
    EXPECT_EQ(entry(root, "count")->integer, 7);
    EXPECT_EQ(entry(root, "count")->typeCode, 'q');
    EXPECT_EQ(entry(root, "hex")->integer, 31);
    EXPECT_EQ(entry(root, "negative")->integer, -12);
    EXPECT_EQ(entry(root, "scale")->kind, Kind::Real);
    EXPECT_EQ(entry(root, "scale")->typeCode, 'd');
    EXPECT_DOUBLE_EQ(entry(root, "scale")->real, 1.5);
    EXPECT_EQ(entry(root, "on")->kind, Kind::Boolean);
    EXPECT_TRUE(entry(root, "on")->boolean);
    EXPECT_FALSE(entry(root, "off")->boolean);
    EXPECT_EQ(entry(root, "when")->kind, Kind::Other);
    EXPECT_EQ(entry(root, "blob")->kind, Kind::Other);
    EXPECT_EQ(entry(root, "empty")->text, "");
    const PropertyListObject* list = entry(root, "list");
    ASSERT_EQ(list->elements.size(), 2u);
    EXPECT_EQ(list->elements[1].kind, Kind::Dictionary);
}

TEST(PropertyList, IntegersReachBothEndsOf64Bits)
{
    const struct {
        const char* text;
        bool read;
        int64_t value;
    } cases[] = {
        {"-9223372036854775808", true, INT64_MIN},
        {"9223372036854775807", true, INT64_MAX},
        {"18446744073709551615", true, -1}, // unsigned values keep their bit pattern
        {"-9223372036854775809", false, 0},
        {"-18446744073709551615", false, 0},
        {"-0x8000000000000000", true, INT64_MIN},
    };
    for (const auto& c : cases) {
        PropertyListObject root;
        const bool read = parse(xml(std::string("<dict><key>n</key><integer>") + c.text + "</integer></dict>"), root);
        EXPECT_EQ(read, c.read) << c.text;
        if (read && c.read) {
            EXPECT_EQ(entry(root, "n")->integer, c.value) << c.text;
        }
    }
}

TEST(PropertyList, RefusesMalformedXML)
{
    const char* cases[] = {
        "<dict><key>a</key><integer>1</integer>",          // not closed
        "<dict><key>a</key></dict>",                        // key without value
        "<dict><string>a</string><string>b</string></dict>", // value without key
        "<dict><key>a</key><integer>12x</integer></dict>",
        "<dict><key>a</key><real>abc</real></dict>",
        "<dict><key>a</key><color>red</color></dict>",
        "",
    };
    for (const char* body : cases) {
        PropertyListObject root;
        EXPECT_FALSE(parse(xml(body), root)) << body;
    }
    PropertyListObject root;
    EXPECT_FALSE(hostkit::parsePropertyList(nullptr, 0, root));
}

TEST(PropertyList, ReadsBinaryLists)
{
    BinaryList list;
    std::vector<int> keys = {list.ascii("f"), list.ascii("d"), list.ascii("big"), list.ascii("text"),
                             list.ascii("yes"), list.ascii("when"), list.ascii("blob"), list.ascii("list")};
    std::vector<int> values = {list.real32(0.25f), list.real64(2.5), list.integer64(-5000000000LL),
                               // "é" and U+1F600 as a surrogate pair
                               list.utf16({0x00E9, 0xD83D, 0xDE00}), list.boolean(true), list.date(),
                               list.data({1, 2, 3}),
                               list.array({list.ascii("a-string-longer-than-fifteen-bytes")})};
    int top = list.dict(keys, values);
    std::vector<uint8_t> bytes = list.build(top);

    PropertyListObject root;
    ASSERT_TRUE(hostkit::parsePropertyList(bytes.data(), bytes.size(), root));
    ASSERT_EQ(root.kind, Kind::Dictionary);
    EXPECT_EQ(entry(root, "f")->typeCode, 'f');
    EXPECT_DOUBLE_EQ(entry(root, "f")->real, 0.25);
    EXPECT_EQ(entry(root, "d")->typeCode, 'd');
    EXPECT_EQ(entry(root, "big")->integer, -5000000000LL);
    EXPECT_EQ(entry(root, "text")->text, "\xC3\xA9\xF0\x9F\x98\x80");
    EXPECT_TRUE(entry(root, "yes")->boolean);
    EXPECT_EQ(entry(root, "when")->kind, Kind::Other);
    EXPECT_EQ(entry(root, "blob")->kind, Kind::Other);
    ASSERT_EQ(entry(root, "list")->elements.size(), 1u);
    EXPECT_EQ(entry(root, "list")->elements[0].text, "a-string-longer-than-fifteen-bytes");
}

TEST(PropertyList, RefusesBrokenBinaryLists)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    {
        BinaryList list;
        int inner = list.add({0xA1, 1}); // an array that holds itself
        cases.push_back({"cycle", list.build(inner)});
    }
    {
        BinaryList list;
        cases.push_back({"reference past the objects", list.build(list.array({7}))});
    }
    {
        BinaryList list;
        cases.push_back({"non-string key", list.build(list.dict({list.boolean(true)}, {list.boolean(false)}))});
    }
    {
        BinaryList list;
        int s = list.add({0x5F, 0x11, 0xFF}); // claims 255 bytes it does not have
        cases.push_back({"string past the end", list.build(s)});
    }
    {
        BinaryList list;
        list.ascii("x");
        std::vector<uint8_t> bytes = list.build(0);
        bytes[bytes.size() - 1] = 0xF0; // offset table beyond the data
        cases.push_back({"offset table past the end", bytes});
    }
    {
        BinaryList list;
        list.ascii("x");
        std::vector<uint8_t> bytes = list.build(0);
        bytes[bytes.size() - 9] = 5; // top object beyond the count
        cases.push_back({"top object out of range", bytes});
    }
    {
        BinaryList list;
        list.add({0x00}); // null objects do not exist in property lists
        cases.push_back({"unknown marker", list.build(0)});
    }
    {
        BinaryList list;
        std::vector<uint8_t> bytes = list.build(list.ascii("abc"));
        bytes.resize(bytes.size() - 1);
        cases.push_back({"truncated trailer", bytes});
    }
    for (const Case& c : cases) {
        PropertyListObject root;
        EXPECT_FALSE(hostkit::parsePropertyList(c.bytes.data(), c.bytes.size(), root)) << c.name;
    }
}

TEST(PropertyList, RefusesSharedObjectsThatWouldMultiplyWithoutBound)
{
    // Each array holds the one below it twice: 2^40 copies if read as a tree.
    BinaryList list;
    int below = list.ascii("x");
    for (int i = 0; i < 40; ++i) below = list.array({below, below});
    std::vector<uint8_t> bytes = list.build(below);
    PropertyListObject root;
    EXPECT_FALSE(hostkit::parsePropertyList(bytes.data(), bytes.size(), root));
}

TEST(PropertyList, XMLWriterRoundTripsAndLeavesOutOtherObjects)
{
    PropertyListObject root = PropertyListObject::makeDictionary();
    root.entries.emplace_back("zeta", PropertyListObject::makeString("<a & b>"));
    root.entries.emplace_back("alpha", PropertyListObject::makeInteger(-3));
    root.entries.emplace_back("real", PropertyListObject::makeReal(0.1));
    root.entries.emplace_back("flag", PropertyListObject::makeBoolean(false));
    PropertyListObject other;
    other.kind = Kind::Other;
    root.entries.emplace_back("blob", other);
    PropertyListObject list = PropertyListObject::makeArray();
    list.elements.push_back(PropertyListObject::makeDictionary());
    list.elements.push_back(other);
    root.entries.emplace_back("list", list);

    const std::string text = hostkit::xmlPropertyList(root);
    EXPECT_EQ(text.find("blob"), std::string::npos);
    EXPECT_LT(text.find("<key>alpha</key>"), text.find("<key>zeta</key>"));

    PropertyListObject back;
    ASSERT_TRUE(parse(text, back));
    ASSERT_EQ(back.entries.size(), 5u);
    EXPECT_EQ(entry(back, "zeta")->text, "<a & b>");
    EXPECT_EQ(entry(back, "alpha")->integer, -3);
    EXPECT_DOUBLE_EQ(entry(back, "real")->real, 0.1);
    EXPECT_EQ(entry(back, "flag")->kind, Kind::Boolean);
    ASSERT_EQ(entry(back, "list")->elements.size(), 1u);
    EXPECT_EQ(entry(back, "list")->elements[0].kind, Kind::Dictionary);
}

TEST(PropertyList, FileWriteReportsFailure)
{
    const std::string dir = vexel_test::ownFolder("plist-write");
    PropertyListObject root = PropertyListObject::makeArray();
    root.elements.push_back(PropertyListObject::makeInteger(1));

    EXPECT_TRUE(hostkit::writePropertyListFile(root, dir + "/list.plist"));
    PropertyListObject back;
    ASSERT_TRUE(hostkit::readPropertyListFile(dir + "/list.plist", back));
    EXPECT_EQ(back.elements.at(0).integer, 1);

    EXPECT_FALSE(hostkit::writePropertyListFile(root, dir + "/missing/list.plist"));
    EXPECT_FALSE(hostkit::readPropertyListFile(dir + "/missing/list.plist", back));
    EXPECT_FALSE(hostkit::readPropertyListFile(dir, back));
}
