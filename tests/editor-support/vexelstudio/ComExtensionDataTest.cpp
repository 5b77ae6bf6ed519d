#include <gtest/gtest.h>

#include "vexel/core/VXObjectFactory.h"
#include "vexel/editor-support/vexelstudio/VXComExtensionData.h"
#include "vexel/scene/VXNode.h"

using vexelstudio::ComExtensionData;

TEST(ComExtensionData, StartsEmptyAndHandsOutCopies)
{
    ComExtensionData* data = ComExtensionData::create();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getName(), "ComExtensionData");
    EXPECT_EQ(data->getActionTag(), 0);
    EXPECT_EQ(data->getCustomProperty(), "");
    data->setCustomProperty("hp=3");
    std::string copy = data->getCustomProperty();
    copy += "!";
    EXPECT_EQ(data->getCustomProperty(), "hp=3");
    data->setActionTag(7);
    EXPECT_EQ(data->getActionTag(), 7);
}

TEST(ComExtensionData, TheFactoryMakesNewInstances)
{
    vexel::Ref* a = vexel::ObjectFactory::getInstance()->createObject("ComExtensionData");
    vexel::Ref* b = vexel::ObjectFactory::getInstance()->createObject("ComExtensionData");
    ASSERT_NE(dynamic_cast<ComExtensionData*>(a), nullptr);
    EXPECT_NE(a, b);
}

// A node that leaves the scene and comes back (a scene transition) keeps its action tag.
TEST(ComExtensionData, KeepsTheActionTagAcrossLeavingAndEnteringTheScene)
{
    vexel::Node* node = vexel::Node::create();
    ComExtensionData* data = ComExtensionData::create();
    ASSERT_TRUE(node->addComponent(data));
    data->setActionTag(42);
    node->onEnter();
    node->onExit();
    EXPECT_EQ(data->getActionTag(), 42);
    node->onEnter();
    data->setActionTag(43);
    EXPECT_EQ(data->getActionTag(), 43);
    node->onExit();
    data->retain();
    node->removeComponent(data);
    EXPECT_EQ(data->getActionTag(), 43);
    data->release();
}
