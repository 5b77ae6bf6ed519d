#pragma once

// The three forms a widget reader reads, for the tests: a JSON options object, an options node of
// the older binary form, and an editor XML element turned into the reader's options table. Texture
// names are read as in a UI file in the folder "ui/".

#include <deque>
#include <memory>
#include <string>

#include <flatbuffers/flatbuffers.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <tinyxml2.h>

#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "vexel/editor-support/vexelstudio/VXBinaryTreeReader.h"
#include "vexel/editor-support/vexelstudio/VXGUIReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"

namespace vexel_test {

class ReaderFormsTest : public UIFileTestOf<96, 64> {
protected:
    void SetUp() override
    {
        UIFileTestOf<96, 64>::SetUp();
        // Reading a file, even a missing one, makes its directory the one texture names start from.
        vexelstudio::GUIReader::getInstance()->createWidgetFromJsonFile("ui/none.json");
    }

    const rapidjson::Value& json(const std::string& text)
    {
        documents.emplace_back();
        documents.back().Parse(text.c_str());
        EXPECT_FALSE(documents.back().HasParseError()) << text;
        return documents.back();
    }

    // A binary tree whose root object holds options nodes by name; option() finds one.
    void binary(const std::string& jsonTree)
    {
        bytes = writeBinaryTree(jsonTree);
        tree = std::make_unique<vexelstudio::BinaryTreeReader>();
        ASSERT_TRUE(tree->readBuffer(bytesOf(bytes), bytes.size()));
    }
    const vexelstudio::BinaryTreeNode* option(const std::string& name)
    {
        const vexelstudio::BinaryTreeNode* node = childNamed(*tree, tree->getRootNode(), name);
        EXPECT_NE(node, nullptr) << name;
        return node;
    }

    // The reader's table built from the element, verified as a table of that type.
    template <typename Table>
    const Table* xml(vexelstudio::NodeReaderProtocol* reader, const std::string& text)
    {
        tinyxml2::XMLDocument document;
        EXPECT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS) << text;
        builders.emplace_back();
        flatbuffers::FlatBufferBuilder& builder = builders.back();
        builder.Finish(reader->buildOptionsFromXml(document.RootElement(), &builder));
        flatbuffers::Verifier verifier(builder.GetBufferPointer(), builder.GetSize());
        EXPECT_TRUE(verifier.VerifyBuffer<Table>(nullptr));
        return flatbuffers::GetRoot<Table>(builder.GetBufferPointer());
    }
    template <typename Table>
    static const flatbuffers::Table* table(const Table* options)
    {
        return reinterpret_cast<const flatbuffers::Table*>(options);
    }
    // Whether the table stores the field with that vtable offset.
    template <typename Table>
    static bool stores(const Table* options, flatbuffers::voffset_t field)
    {
        return table(options)->CheckField(field);
    }

    std::deque<rapidjson::Document> documents;
    std::string bytes;
    std::unique_ptr<vexelstudio::BinaryTreeReader> tree;
    std::deque<flatbuffers::FlatBufferBuilder> builders;
};

} // namespace vexel_test
