// The binary export's plain-node readers: XML elements to option tables, and nodes made from them.
#include <string>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include "tests/editor-support/vexelstudio/UIFileFixture.h"
#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/editor-support/vexelstudio/VXNodeReaders.h"
#include "vexel/editor-support/vexelstudio/VXWidgetOptions.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/ui/VXLayoutComponent.h"

using namespace vexelstudio;

namespace {

class NodeReadersTest : public vexel_test::UIFileTest {
protected:
    // The node a reader makes from the table it built of the XML element.
    vexel::Node* roundTrip(NodeReaderProtocol* reader, const std::string& xml)
    {
        documents.emplace_back(new tinyxml2::XMLDocument());
        EXPECT_EQ(documents.back()->Parse(xml.c_str()), tinyxml2::XML_SUCCESS) << xml;
        builders.emplace_back(new flatbuffers::FlatBufferBuilder());
        flatbuffers::FlatBufferBuilder& builder = *builders.back();
        builder.Finish(reader->buildOptionsFromXml(documents.back()->RootElement(), &builder));
        return reader->createNodeFromOptions(flatbuffers::GetRoot<flatbuffers::Table>(builder.GetBufferPointer()));
    }

    std::vector<std::unique_ptr<tinyxml2::XMLDocument>> documents;
    std::vector<std::unique_ptr<flatbuffers::FlatBufferBuilder>> builders;
};

TEST_F(NodeReadersTest, NodeOptionsApplyTheCommonProperties)
{
    vexel::Node* node = roundTrip(NodeReader::getInstance(),
        R"(<AbstractNodeData Name="crate" ActionTag="12" Tag="4" ZOrder="3" VisibleForFrame="False" Visible="True"
             UserData="heavy" Alpha="128" HorizontalEdge="BothEdge" VerticalEdge="TopEdge" LeftMargin="2.5">
             <Position X="10" Y="20"/><Scale ScaleX="2" ScaleY="1"/><CColor R="10" G="20" B="30"/>
             <Size X="40" Y="30"/></AbstractNodeData>)");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getName(), "crate");
    EXPECT_EQ(node->getTag(), 4);
    EXPECT_EQ(node->getLocalZOrder(), 3);
    EXPECT_FALSE(node->isVisible()) << "only VisibleForFrame counts";
    EXPECT_EQ(node->getPosition(), vexel::Vec2(10, 20));
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getAnchorPoint(), vexel::Vec2(0, 0)) << "an absent anchor is (0, 0), and applied";
    EXPECT_EQ(node->getOpacity(), 128);
    EXPECT_EQ(node->getColor().g, 20);
    EXPECT_EQ(node->getContentSize().width, 40);
    auto* extension = dynamic_cast<ComExtensionData*>(node->getComponent(ComExtensionData::kComponentName));
    ASSERT_NE(extension, nullptr);
    EXPECT_EQ(extension->getActionTag(), 12);
    EXPECT_EQ(extension->getCustomProperty(), "heavy");
    auto* layout = vexel::ui::LayoutComponent::bindLayoutComponent(node);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getHorizontalEdge(), vexel::ui::LayoutComponent::HorizontalEdge::CENTER);
    EXPECT_EQ(layout->getVerticalEdge(), vexel::ui::LayoutComponent::VerticalEdge::TOP);

    vexel::Node* single = roundTrip(SingleNodeReader::getInstance(),
                                    R"(<AbstractNodeData Name="one"><AnchorPoint ScaleX="0.5" ScaleY="0.5"/></AbstractNodeData>)");
    EXPECT_EQ(single->getName(), "one");
    EXPECT_EQ(single->getAnchorPoint(), vexel::Vec2(0, 0)) << "(0.5, 0.5) is not applied: a plain node keeps its own";
    for (const char* name : {"NodeReader", "SingleNodeReader", "SpriteReader", "ParticleReader", "GameMapReader"})
        EXPECT_NE(dynamic_cast<NodeReaderProtocol*>(vexel::ObjectFactory::getInstance()->createObject(name)), nullptr) << name;
}

TEST_F(NodeReadersTest, SpritesTakeTheirFileBlendColourAndFlips)
{
    writeSolidPng("ui/red.png", 8, 8, 255, 0, 0);
    auto* sprite = dynamic_cast<vexel::Sprite*>(roundTrip(SpriteReader::getInstance(),
        R"(<AbstractNodeData Name="s" FlipX="True"><CColor A="255" R="255" G="255" B="255"/>
             <FileData Type="Normal" Path="ui/red.png"/><BlendFunc Src="770" Dst="1"/></AbstractNodeData>)"));
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(sprite->getBlendFunc().src, 770u);
    EXPECT_EQ(sprite->getBlendFunc().dst, 1u);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());

    // A file outside the game's folders, or missing, leaves the sprite without its texture.
    for (const char* path : {"../ui/red.png", "ui/none.png"}) {
        auto* plain = dynamic_cast<vexel::Sprite*>(roundTrip(SpriteReader::getInstance(),
            std::string(R"(<AbstractNodeData><FileData Type="Normal" Path=")") + path + R"("/></AbstractNodeData>)"));
        ASSERT_NE(plain, nullptr) << path;
        EXPECT_TRUE(!plain->getTexture() || plain->getTexture()->getPixelsWide() != 8) << path;
    }
}

TEST_F(NodeReadersTest, ParticlesAndMapsFallBackToPlainNodes)
{
    vexel::Node* missing = roundTrip(ParticleReader::getInstance(),
        R"(<AbstractNodeData Name="fx"><FileData Path="ui/none.plist"/></AbstractNodeData>)");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(dynamic_cast<vexel::ParticleSystemQuad*>(missing), nullptr);
    EXPECT_EQ(missing->getName(), "fx");

    vexel::ValueMap emitter;
    for (const auto& entry : std::vector<std::pair<const char*, float>>{
             {"maxParticles", 10}, {"duration", -1}, {"emitterType", 0}, {"particleLifespan", 1}, {"startParticleSize", 2}})
        emitter[entry.first] = vexel::Value(entry.second);
    ASSERT_TRUE(vexel::FileUtils::getInstance()->writeValueMapToFile(emitter, folder + "/ui/fx.plist"));
    auto* particles = dynamic_cast<vexel::ParticleSystemQuad*>(roundTrip(ParticleReader::getInstance(),
        R"(<AbstractNodeData Name="fx"><FileData Path="ui/fx.plist"/><BlendFunc Src="770" Dst="1"/></AbstractNodeData>)"));
    ASSERT_NE(particles, nullptr);
    EXPECT_EQ(particles->getPositionType(), vexel::ParticleSystem::PositionType::GROUPED);
    EXPECT_EQ(particles->getBlendFunc().dst, 1u);

    writeSolidPng("ui/tiles.png", 8, 8, 0, 0, 255);
    writeJson("ui/bad.tmx", R"(<?xml version="1.0"?>
        <map version="1.0" orientation="orthogonal" width="1" height="1" tilewidth="8" tileheight="8">
        <tileset firstgid="10" name="t" tilewidth="8" tileheight="8"><image source="tiles.png" width="8" height="8"/></tileset>
        <layer name="ground" width="1" height="1"><data encoding="base64">BQAAAA==</data></layer></map>)");
    vexel::Node* errorNode = roundTrip(GameMapReader::getInstance(),
        R"(<AbstractNodeData Name="map"><FileData Path="ui/bad.tmx"/></AbstractNodeData>)");
    ASSERT_NE(errorNode, nullptr);
    ASSERT_EQ(errorNode->getChildrenCount(), 1);
    auto* label = dynamic_cast<vexel::Label*>(errorNode->getChildren().at(0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Some error of gid are in TMX Layer 'ground'");

    vexel::Node* noMap = roundTrip(GameMapReader::getInstance(),
        R"(<AbstractNodeData Name="map"><FileData Path="ui/none.tmx"/></AbstractNodeData>)");
    ASSERT_NE(noMap, nullptr);
    EXPECT_EQ(noMap->getChildrenCount(), 0);
}

} // namespace
