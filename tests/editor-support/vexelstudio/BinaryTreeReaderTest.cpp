#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/editor-support/vexelstudio/BinaryTreeFixture.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"

using vexelstudio::BinaryTreeNode;
using vexelstudio::BinaryTreeReader;
using vexel_test::bytesOf;
using vexel_test::childNamed;
using vexel_test::writeBinaryTree;

namespace {

const char* kTree = R"({"__class__": "Root", "name": "panel", "count": 3, "on": true, "off": false, "nothing": null,
  "options": {"x": "12.5", "tag": "7"},
  "list": [{"__class__": "Item", "k": "v"}, {"__class__": "Item", "__value__": "named", "k": "w"}, "text", 4, []]})";

// The whole tree as text: name=type:value, children in braces, so that two reads compare whole.
std::string dump(const BinaryTreeReader& reader, const BinaryTreeNode* node)
{
    std::string out = std::string(node->getName(reader)) + "=" + std::to_string(node->getType(reader)) + ":" +
        node->getValue(reader);
    const BinaryTreeNode* children = node->getChildArray(reader);
    if (node->getChildNum(reader) > 0) {
        out += "{";
        for (int i = 0; i < node->getChildNum(reader); ++i) out += dump(reader, &children[i]) + ";";
        out += "}";
    }
    return out;
}

uint32_t wordAt(const std::string& file, size_t at)
{
    uint32_t word;
    std::memcpy(&word, file.data() + at, 4);
    return word;
}

void setWord(std::string& file, size_t at, uint32_t word) { std::memcpy(&file[at], &word, 4); }

} // namespace

TEST(BinaryTreeReader, ReadsMembersTypesAndArrayElements)
{
    const std::string file = writeBinaryTree(kTree);
    BinaryTreeReader reader;
    ASSERT_TRUE(reader.readBuffer(bytesOf(file), file.size()));
    const BinaryTreeNode* root = reader.getRootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getType(reader), BinaryTreeNode::OBJECT);
    EXPECT_STREQ(root->getName(reader), "Root");
    ASSERT_EQ(root->getChildNum(reader), 7);

    struct Case {
        const char* key;
        int type;
        const char* value;
    } cases[] = {{"name", BinaryTreeNode::STRING, "panel"}, {"count", BinaryTreeNode::NUMBER, "3"},
                 {"on", BinaryTreeNode::TRUE_VALUE, "1"},    {"off", BinaryTreeNode::FALSE_VALUE, "0"},
                 {"nothing", BinaryTreeNode::NULL_VALUE, "null"}, {"options", BinaryTreeNode::OBJECT, ""},
                 {"list", BinaryTreeNode::ARRAY, ""}};
    for (const Case& c : cases) {
        const BinaryTreeNode* node = childNamed(reader, root, c.key);
        ASSERT_NE(node, nullptr) << c.key;
        EXPECT_EQ(node->getType(reader), c.type) << c.key;
        EXPECT_STREQ(node->getValue(reader), c.value) << c.key;
    }
    EXPECT_STREQ(childNamed(reader, childNamed(reader, root, "options"), "x")->getValue(reader), "12.5");

    const BinaryTreeNode* list = childNamed(reader, root, "list");
    ASSERT_EQ(list->getChildNum(reader), 5);
    const BinaryTreeNode* items = list->getChildArray(reader);
    // An object element without a value text is named by its class, one with a text by the text.
    EXPECT_STREQ(items[0].getName(reader), "Item");
    EXPECT_STREQ(items[1].getName(reader), "named");
    EXPECT_EQ(items[2].getType(reader), BinaryTreeNode::STRING);
    EXPECT_STREQ(items[2].getValue(reader), "text");
    EXPECT_EQ(items[2].getChildNum(reader), 0);
    EXPECT_EQ(items[3].getType(reader), BinaryTreeNode::NUMBER);
    EXPECT_EQ(items[4].getType(reader), BinaryTreeNode::ARRAY);
    EXPECT_EQ(items[4].getChildNum(reader), 0);
}

TEST(BinaryTreeReader, PlainAndDeflatedBodiesGiveTheSameTree)
{
    const std::string packed = writeBinaryTree(kTree);
    const std::string plain = writeBinaryTree(kTree, true);
    ASSERT_NE(wordAt(packed, 68), 0u);
    ASSERT_EQ(wordAt(plain, 68), 0u);
    BinaryTreeReader a, b;
    ASSERT_TRUE(a.readBuffer(bytesOf(packed), packed.size()));
    ASSERT_TRUE(b.readBuffer(bytesOf(plain), plain.size()));
    EXPECT_EQ(dump(a, a.getRootNode()), dump(b, b.getRootNode()));
}

TEST(BinaryTreeReader, BooleanAndNullTextsFollowTheNodeType)
{
    const std::string file = writeBinaryTree(R"({
      "b0": {"__letter__": "O", "__text__": "0"}, "b1": {"__letter__": "P", "__text__": "1"},
      "bt": {"__letter__": "O", "__text__": "true"},
      "s": {"__letter__": "S", "__text__": "null"}, "s2": {"__letter__": "S", "__text__": "nullish"},
      "n": {"__letter__": "T", "__text__": "null"},
      "a": [{"__letter__": "S", "__text__": "null"}, {"__letter__": "P", "__text__": "0"}]})");
    BinaryTreeReader reader;
    ASSERT_TRUE(reader.readBuffer(bytesOf(file), file.size()));
    const BinaryTreeNode* root = reader.getRootNode();
    EXPECT_EQ(childNamed(reader, root, "b0")->getType(reader), BinaryTreeNode::FALSE_VALUE);
    EXPECT_EQ(childNamed(reader, root, "b1")->getType(reader), BinaryTreeNode::TRUE_VALUE);
    EXPECT_EQ(childNamed(reader, root, "bt")->getType(reader), BinaryTreeNode::TRUE_VALUE);
    EXPECT_STREQ(childNamed(reader, root, "s")->getValue(reader), "");
    EXPECT_STREQ(childNamed(reader, root, "s2")->getValue(reader), "nullish");
    EXPECT_STREQ(childNamed(reader, root, "n")->getValue(reader), "null");
    const BinaryTreeNode* elements = childNamed(reader, root, "a")->getChildArray(reader);
    EXPECT_STREQ(elements[0].getValue(reader), "");
    EXPECT_EQ(elements[1].getType(reader), BinaryTreeNode::FALSE_VALUE);
}

TEST(BinaryTreeReader, ASecondFileLeavesTheFirstAttached)
{
    const std::string first = writeBinaryTree(R"({"__class__": "First"})");
    const std::string second = writeBinaryTree(R"({"__class__": "Second"})");
    BinaryTreeReader reader;
    ASSERT_TRUE(reader.readBuffer(bytesOf(first), first.size()));
    EXPECT_TRUE(reader.readBuffer(bytesOf(second), second.size()));
    EXPECT_STREQ(reader.getRootNode()->getName(reader), "First");
}

// Each damage leaves the reader without a tree (and says why in the log) instead of reading
// outside the file or the body.
TEST(BinaryTreeReader, RefusesDamagedFiles)
{
    const std::string packed = writeBinaryTree(kTree);
    const std::string plain = writeBinaryTree(kTree, true);
    const uint32_t nodeTable = wordAt(plain, 80);
    const size_t rootRecord = BinaryTreeReader::kHeaderSize + nodeTable;
    struct Case {
        const char* what;
        const std::string* base;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"shorter than the header", &plain, [](std::string& f) { f.resize(80); }},
        {"plain body cut short", &plain, [](std::string& f) { f.resize(f.size() - 1); }},
        {"deflated body cut short", &packed, [](std::string& f) { f.resize(f.size() - 4); }},
        {"body size above what inflates", &packed, [](std::string& f) { setWord(f, 64, wordAt(f, 64) + 1); }},
        {"body size below what inflates", &packed, [](std::string& f) { setWord(f, 64, wordAt(f, 64) - 1); }},
        {"packed size beyond the file", &packed, [](std::string& f) { setWord(f, 68, wordAt(f, 68) + 1000); }},
        {"corrupt deflate stream", &packed, [](std::string& f) { f[90] ^= 0x55; f[91] ^= 0x55; }},
        {"huge body size", &plain, [](std::string& f) { setWord(f, 64, 0xffffffffu); }},
        {"zero body size", &plain, [](std::string& f) { setWord(f, 64, 0); }},
        {"node table past the body", &plain, [](std::string& f) { setWord(f, 80, wordAt(f, 64)); }},
        {"string pool past the body", &plain, [](std::string& f) { setWord(f, 84, 0xfffffff0u); }},
        {"root class index past the table", &plain, [=](std::string& f) { f[rootRecord] = 0x7f; f[rootRecord + 1] = 0x7f; }},
        {"children past the node table", &plain, [=](std::string& f) { setWord(f, rootRecord + 12, 0x7ffffff0u); }},
        {"children pointing back at the root", &plain, [=](std::string& f) { setWord(f, rootRecord + 12, 0); }},
        {"value text past the pool", &plain, [=](std::string& f) { setWord(f, rootRecord + 8, 0xffffff00u); }},
    };
    for (const Case& c : cases) {
        std::string file = *c.base;
        c.damage(file);
        BinaryTreeReader reader;
        EXPECT_FALSE(reader.readBuffer(bytesOf(file), file.size())) << c.what;
        EXPECT_EQ(reader.getRootNode(), nullptr) << c.what;
    }
    BinaryTreeReader empty;
    EXPECT_FALSE(empty.readBuffer(nullptr, 0));
}

TEST(BinaryTreeReader, RefusesTreesDeeperThanTheLimit)
{
    std::string deep = "1";
    for (int i = 0; i <= BinaryTreeReader::kMostDepth; ++i) deep = "[" + deep + "]";
    const std::string file = writeBinaryTree(deep);
    BinaryTreeReader reader;
    EXPECT_FALSE(reader.readBuffer(bytesOf(file), file.size()));
}
