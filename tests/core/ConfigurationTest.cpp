#include <gtest/gtest.h>

#include <string>

#include "hostkit/eagl/EAGLContext.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXConfiguration.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventListenerCustom.h"
#include "vexel/platform/VXDirectorBridge.h"
#include "vexel/platform/VXFileUtils.h"

using namespace vexel;

namespace {

struct ConfigDirector : DirectorBridge {
    EventDispatcher* dispatcher = nullptr;
    GLView* getOpenGLView() override { return nullptr; }
    void mainLoop() override {}
    void drawScene() override {}
    EventDispatcher* getEventDispatcher() override { return dispatcher; }
};

struct ConfigurationTest : ::testing::Test {
    ConfigDirector director;
    int loadedEvents = 0;
    void SetUp() override
    {
        director.dispatcher = EventDispatcher::create();
        director.dispatcher->setEnabled(true);
        director.dispatcher->addCustomEventListener(Configuration::kConfigFileLoaded, [this](EventCustom*) { ++loadedEvents; });
        DirectorBridge::setInstance(&director);
    }
    void TearDown() override
    {
        Configuration::destroyInstance();
        DirectorBridge::setInstance(nullptr);
        director.dispatcher->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // A configuration property list in the scratch folder.
    std::string writeConfig(const char* name, int format, ValueMap data)
    {
        ValueMap metadata;
        metadata["format"] = Value(format);
        ValueMap file;
        file["metadata"] = Value(metadata);
        file["data"] = Value(data);
        const std::string path = vexel_test::ownFolder() + "/config-" + name + ".plist";
        EXPECT_TRUE(FileUtils::getInstance()->writeToFile(file, path));
        return path;
    }
};

} // namespace

TEST_F(ConfigurationTest, StartsWithTheBuildFactsAndAnswersDefaults)
{
    Configuration* config = Configuration::getInstance();
    EXPECT_EQ(config->getValue("vexel.x.version").asString(), "vexel-3.8");
    EXPECT_FALSE(config->getValue("vexel.x.compiled_with_profiler").asBool());
    EXPECT_TRUE(config->getValue("vexel.x.compiled_with_gl_state_cache").asBool());
    EXPECT_EQ(config->getValue("vexel.x.build_type").asString(), "RELEASE");

    const Value sixty(60);
    EXPECT_EQ(&config->getValue("vexel.x.fps", sixty), &sixty); // the default itself, not stored
    config->setValue("vexel.x.fps", Value(30));
    EXPECT_EQ(config->getValue("vexel.x.fps", sixty).asInt(), 30);
    EXPECT_NE(config->getInfo().find("vexel-3.8"), std::string::npos);
    EXPECT_FALSE(config->checkForGLExtension("GL_OES_vertex_array_object")); // no GPU information yet
    EXPECT_EQ(config->getMaxModelviewStackDepth(), 0);
}

TEST_F(ConfigurationTest, FileAddsNewKeysOnlyAndReportsThe3DLimits)
{
    ValueMap data;
    data["vexel.x.version"] = Value("hacked");
    data["vexel.x.fps"] = Value(30);
    data["vexel.x.3d.max_point_light_in_shader"] = Value(4);
    Configuration* config = Configuration::getInstance();
    config->loadConfigFile(writeConfig("good", 1, data));

    EXPECT_EQ(config->getValue("vexel.x.version").asString(), "vexel-3.8");
    EXPECT_EQ(config->getValue("vexel.x.fps").asInt(), 30);
    EXPECT_EQ(config->getMaxSupportPointLightInShader(), 4);
    // The 3D keys the file did not have are stored with the current field values.
    EXPECT_EQ(config->getValue("vexel.x.3d.max_dir_light_in_shader").asInt(), 1);
    EXPECT_EQ(config->getValue("vexel.x.3d.animate_quality").asInt(), 1);
    EXPECT_EQ(loadedEvents, 1);
}

TEST_F(ConfigurationTest, WrongFormatOrMissingFileChangesNothing)
{
    ValueMap data;
    data["vexel.x.fps"] = Value(30);
    Configuration* config = Configuration::getInstance();
    config->loadConfigFile(writeConfig("format2", 2, data));
    config->loadConfigFile(vexel_test::ownFolder() + "/config-missing.plist");
    EXPECT_TRUE(config->getValue("vexel.x.fps").isNull());
    EXPECT_TRUE(config->getValue("vexel.x.3d.animate_quality").isNull());
    EXPECT_EQ(loadedEvents, 0);
}

TEST_F(ConfigurationTest, GathersTheGPUCapabilities)
{
    auto context = hostkit::EAGLContext::create(hostkit::EAGLContext::API::OpenGLES2);
    ASSERT_TRUE(context);
    ASSERT_TRUE(hostkit::EAGLContext::setCurrentContext(context.get()));
    Configuration* config = Configuration::getInstance();
    config->gatherGPUInfo();
    EXPECT_FALSE(config->getValue("gl.vendor").asString().empty());
    EXPECT_GE(config->getMaxTextureSize(), 2048);
    EXPECT_EQ(config->getValue("gl.max_texture_size").asInt(), config->getMaxTextureSize());
    EXPECT_GT(config->getMaxTextureUnits(), 0);
    EXPECT_TRUE(config->supportsNPOT());
    // Mesa names the OES vertex-array-object extension: a plain substring test finds it.
    EXPECT_TRUE(config->getValue("gl.supports_vertex_array_object").asBool());
    EXPECT_TRUE(config->supportsShareableVAO());
    // The switch that forces the path without them answers false and keeps the gathered value,
    // also through a later gathering.
    config->setShareableVAODisabled(true);
    config->gatherGPUInfo();
    EXPECT_FALSE(config->supportsShareableVAO());
    EXPECT_TRUE(config->getValue("gl.supports_vertex_array_object").asBool());
    config->setShareableVAODisabled(false);
    EXPECT_TRUE(config->supportsShareableVAO());
    EXPECT_FALSE(config->supportsBGRA8888());
    EXPECT_FALSE(config->supportsETC());
    EXPECT_FALSE(config->supportsS3TC());
    EXPECT_EQ(config->getValue("gl.supports_discard_framebuffer").asBool(), config->supportsDiscardFramebuffer());
    hostkit::EAGLContext::setCurrentContext(nullptr);
}
