#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "vexel/core/VXEventDispatcher.h"
#include "vexel/core/VXEventKeyboard.h"
#include "vexel/core/VXEventListenerTouch.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXNodeRGBA.h"
#include "vexel/scene/VXScene.h"

using namespace vexel;
using vexel_test::DirectorGLTest;

namespace {

class TouchLayer : public Layer {
public:
    static TouchLayer* create()
    {
        return createAutoreleased(new TouchLayer(), [](TouchLayer* layer) { return layer->init(); });
    }
    bool onTouchBegan(Touch* touch, Event*) override
    {
        journal.push_back("began " + std::to_string(static_cast<int>(touch->getLocation().x)));
        return true;
    }
    void onTouchEnded(Touch*, Event*) override { journal.push_back("ended"); }
    void onTouchesBegan(const std::vector<Touch*>& touches, Event*) override
    {
        journal.push_back("touches " + std::to_string(touches.size()));
    }
    void onKeyPressed(EventKeyboard::KeyCode, Event*) override { journal.push_back("key"); }
    std::vector<std::string> journal;
};

class RecordingEngine : public ScriptEngineProtocol {
public:
    int32_t getEngineKind() const override { return kScriptTypeJavascript; }
    void releaseScriptObject(Ref*) override {}
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        types.push_back(event->type);
        if (event->type == kKeypadEvent) keyCodes.push_back(static_cast<KeypadScriptData*>(event->data)->actionType);
        return 1;
    }
    void setInScriptCall(bool) override {}
    bool isInScriptCall() const override { return false; }
    std::vector<int> types;
    std::vector<int> keyCodes;
};

constexpr EventKeyboard::KeyCode kBack = static_cast<EventKeyboard::KeyCode>(6);

void touch(GLView* view, float x, float y, bool end)
{
    intptr_t id = 1;
    float xs[] = {x};
    float ys[] = {y};
    if (end) view->handleTouchesEnd(1, &id, xs, ys);
    else view->handleTouchesBegin(1, &id, xs, ys);
}

void expectColor(const Color4F& actual, const Color4F& expected)
{
    EXPECT_NEAR(actual.r, expected.r, 1e-4f);
    EXPECT_NEAR(actual.g, expected.g, 1e-4f);
    EXPECT_NEAR(actual.b, expected.b, 1e-4f);
    EXPECT_NEAR(actual.a, expected.a, 1e-4f);
}

} // namespace

TEST_F(DirectorGLTest, LayerFillsTheWindowWithItsLowerLeftCornerAtTheOrigin)
{
    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->getContentSize().equals(Size(kViewWidth, kViewHeight)));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    layer->setTag(7);
    EXPECT_EQ(layer->getDescription(), "<Layer | Tag = 7>");

    // A 20 x 10 colour layer at (0, 0) covers the lower-left corner of the view and nothing else.
    LayerColor* color = LayerColor::create(Color4B(255, 0, 0, 255), 20, 10);
    EXPECT_EQ(color->getOpacity(), 255);
    Scene* scene = Scene::create();
    scene->addChild(color);
    director->runWithScene(scene);
    tick(2);
    EXPECT_EQ(pixel(2, 2), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(19, 9), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(21, 2)[0], 0);
    EXPECT_EQ(pixel(2, 11)[0], 0);
}

TEST_F(DirectorGLTest, LayerColorBlendsByItsOpacityAndResizes)
{
    LayerColor* full = LayerColor::create();
    EXPECT_TRUE(full->getContentSize().equals(Size(kViewWidth, kViewHeight)));
    EXPECT_EQ(full->getOpacity(), 0);

    LayerColor* half = LayerColor::create(Color4B(0, 0, 255, 128), 100, 50);
    EXPECT_TRUE(half->getContentSize().equals(Size(100, 50)));
    EXPECT_EQ(half->getOpacity(), 128);
    half->changeWidth(8);
    EXPECT_TRUE(half->getContentSize().equals(Size(8, 50)));
    EXPECT_EQ(half->getSquareVertices()[3], Vec2(8, 50));

    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(half);
    director->runWithScene(scene);
    tick(2);
    // Straight alpha over opaque red: half red, half blue.
    auto blended = pixel(2, 2);
    EXPECT_NEAR(blended[0], 127, 2);
    EXPECT_NEAR(blended[2], 128, 2);
    EXPECT_EQ(pixel(12, 2), (std::array<uint8_t, 4>{255, 0, 0, 255}));
}

// An opaque layer over the whole view is drawn as a clear of the view port: every pixel gets the
// colour that the layer's quad gives it, and nothing outside the view port or outside a rotated
// layer's corners is painted.
TEST_F(DirectorGLTest, OpaqueLayerOverTheViewGivesTheColourOfItsQuad)
{
    const Color4B colour(13, 200, 77, 255);
    Scene* narrower = Scene::create();
    narrower->addChild(LayerColor::create(colour, kViewWidth - 1, kViewHeight));
    director->runWithScene(narrower);
    tick(2);
    const std::array<uint8_t, 4> drawn = pixel(10, 10);
    EXPECT_NE(pixel(kViewWidth - 1, 10), drawn);

    Scene* whole = Scene::create();
    whole->addChild(LayerColor::create(colour));
    director->replaceScene(whole);
    tick(2);
    const std::vector<uint8_t> frame = readAll();
    size_t unlike = 0;
    for (size_t i = 0; i < frame.size(); i += 4)
        unlike += std::memcmp(&frame[i], drawn.data(), 4) != 0;
    EXPECT_EQ(unlike, 0u);
    EXPECT_EQ(nodeDrawCalls(), 1u);

    // Turned, the layer leaves the view's corners as they were.
    Scene* turned = Scene::create();
    LayerColor* layer = LayerColor::create(colour);
    layer->ignoreAnchorPointForPosition(false);
    layer->setPosition(kViewWidth / 2.0f, kViewHeight / 2.0f);
    layer->setRotation(20);
    turned->addChild(layer);
    director->replaceScene(turned);
    tick(2);
    EXPECT_NE(pixel(0, 0), drawn);
    EXPECT_EQ(pixel(kViewWidth / 2, kViewHeight / 2), drawn);

    // Letterboxed, the layer fills the view port and none of the bars.
    view->setDesignResolutionSize(kViewWidth, kViewHeight / 2, ResolutionPolicy::SHOW_ALL);
    Scene* boxed = Scene::create();
    boxed->addChild(LayerColor::create(colour));
    director->replaceScene(boxed);
    tick(2);
    EXPECT_EQ(pixel(kViewWidth / 2, kViewHeight / 2), drawn);
    EXPECT_NE(pixel(kViewWidth / 2, 2), drawn);
    EXPECT_NE(pixel(kViewWidth / 2, kViewHeight - 3), drawn);
}

TEST(LayerGradientTest, CornerColoursFollowTheVector)
{
    const Color4F start(1, 1, 1, 1);
    const Color4F end(0, 0, 0, 1);
    const Color4F mean(0.5f, 0.5f, 0.5f, 1);
    const float partway = (std::sqrt(2.0f) - 1.0f) / (2.0f * std::sqrt(2.0f));
    const Color4F nearEnd(partway, partway, partway, 1);
    struct Case {
        Vec2 vector;
        bool compressed;
        Color4F corners[4];
    };
    const Case cases[] = {
        {Vec2(0, -1), true, {end, end, start, start}},
        {Vec2(1, 1), true, {start, mean, mean, end}},
        {Vec2(1, 1), false, {start, mean, mean, end}},
        {Vec2(0, -1), false, {nearEnd, nearEnd, Color4F(1 - partway, 1 - partway, 1 - partway, 1), Color4F(1 - partway, 1 - partway, 1 - partway, 1)}},
        {Vec2(0, 0), true, {start, start, start, start}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.vector.x << "," << c.vector.y << (c.compressed ? " compressed" : ""));
        LayerGradient* layer = LayerGradient::create(Color4B(255, 255, 255, 255), Color4B(0, 0, 0, 255), c.vector);
        ASSERT_TRUE(layer);
        layer->setCompressedInterpolation(c.compressed);
        for (int i = 0; i < 4; ++i) expectColor(layer->getSquareColors()[i], c.corners[i]);
    }
    LayerGradient* faded = LayerGradient::create(Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 0));
    EXPECT_EQ(faded->getStartColor(), Color3B(255, 0, 0));
    EXPECT_EQ(faded->getEndOpacity(), 0);
    expectColor(faded->getSquareColors()[0], Color4F(0, 0, 1, 0));
    expectColor(faded->getSquareColors()[3], Color4F(1, 0, 0, 1));
}

TEST_F(DirectorGLTest, LayerTakesTouchesInItsModeAndKeysThroughItsListeners)
{
    TouchLayer* layer = TouchLayer::create();
    Scene* scene = Scene::create();
    scene->addChild(layer);
    director->runWithScene(scene);
    tick();

    layer->setTouchMode(Touch::DispatchMode::ONE_BY_ONE);
    EXPECT_FALSE(layer->getTouchListener()) << "the mode alone installs nothing";
    layer->setTouchEnabled(true);
    EXPECT_TRUE(dynamic_cast<EventListenerTouchOneByOne*>(layer->getTouchListener()));
    touch(view, 10, 20, false);
    touch(view, 10, 20, true);
    EXPECT_EQ(layer->journal, (std::vector<std::string>{"began 10", "ended"}));

    layer->journal.clear();
    layer->setTouchMode(Touch::DispatchMode::ALL_AT_ONCE);
    EXPECT_TRUE(dynamic_cast<EventListenerTouchAllAtOnce*>(layer->getTouchListener()));
    touch(view, 5, 5, false);
    touch(view, 5, 5, true);
    EXPECT_EQ(layer->journal, (std::vector<std::string>{"touches 1"}));

    layer->journal.clear();
    layer->setTouchEnabled(false);
    EXPECT_FALSE(layer->getTouchListener());
    touch(view, 5, 5, false);
    touch(view, 5, 5, true);
    layer->setKeyboardEnabled(true);
    EventKeyboard key(kBack, true);
    director->getEventDispatcher()->dispatchEvent(&key);
    EXPECT_EQ(layer->journal, (std::vector<std::string>{"key"}));
    layer->setKeypadEnabled(false);
    EXPECT_FALSE(layer->getKeyboardListener());
}

TEST(LayerScriptTest, KeyReleaseReachesTheScriptOnlyForLayersWithAScriptKind)
{
    // A node takes the script kind of the engine installed when it is made.
    Layer* plain = Layer::create();
    auto* engine = new RecordingEngine();
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    {
        plain->onKeyReleased(kBack, nullptr);
        EXPECT_TRUE(engine->types.empty());
        EXPECT_TRUE(plain->onTouchBegan(nullptr, nullptr));

        Layer* scripted = Layer::create();
        scripted->onKeyReleased(kBack, nullptr);
        EXPECT_EQ(engine->types, (std::vector<int>{kKeypadEvent}));
        EXPECT_EQ(engine->keyCodes, (std::vector<int>{static_cast<int>(kBack)}));
        EXPECT_TRUE(scripted->onTouchBegan(nullptr, nullptr)) << "touches stay with the JavaScript host";
    }
    PoolManager::getInstance()->getCurrentPool()->clear();
    ScriptEngineManager::destroyInstance();
}

TEST_F(DirectorGLTest, MultiplexShowsOneLayerAndNeverAnEmptyEntry)
{
    Vector<Layer*> layers;
    Layer* first = Layer::create();
    Layer* second = Layer::create();
    Layer* third = Layer::create();
    layers.pushBack(first);
    layers.pushBack(second);
    LayerMultiplex* multiplex = LayerMultiplex::create(layers);
    multiplex->retain();
    multiplex->addLayer(third);
    multiplex->addLayer(nullptr);
    EXPECT_EQ(multiplex->getLayerCount(), 3u);
    EXPECT_EQ(first->getParent(), multiplex);
    EXPECT_FALSE(third->getParent());

    multiplex->switchTo(2);
    EXPECT_FALSE(first->getParent());
    EXPECT_EQ(third->getParent(), multiplex);

    multiplex->switchTo(0);
    const unsigned held = first->getReferenceCount();
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(first->getReferenceCount(), held - 2) << "given up by the multiplex and by its parent";
    EXPECT_FALSE(multiplex->getLayerAt(0));
    EXPECT_EQ(multiplex->getDescription(), "<LayerMultiplex | Tag = -1, Layers = 3");

    // Neither the empty entry nor an index past the end is shown; the current layer stays.
    multiplex->switchTo(0);
    multiplex->switchTo(3);
    multiplex->switchTo(-1);
    multiplex->switchToAndReleaseMe(1);
    EXPECT_EQ(multiplex->getEnabledLayer(), 1);
    EXPECT_EQ(second->getParent(), multiplex);
    EXPECT_EQ(multiplex->getChildrenCount(), 1);
    multiplex->release();
}

TEST(RGBAProtocolTest, OlderNodesAnswerTheColourInterfaceAsNodesDo)
{
    Node* nodeRGBA = __NodeRGBA::create();
    Node* layerRGBA = __LayerRGBA::create();
    ASSERT_NE(nodeRGBA, nullptr);
    ASSERT_NE(layerRGBA, nullptr);
    for (Node* node : {nodeRGBA, layerRGBA}) {
        auto* rgba = dynamic_cast<__RGBAProtocol*>(node);
        ASSERT_NE(rgba, nullptr);
        Node* child = Node::create();
        node->addChild(child);
        rgba->setCascadeColorEnabled(true);
        rgba->setCascadeOpacityEnabled(true);
        rgba->setColor(Color3B(200, 100, 50));
        rgba->setOpacity(128);
        EXPECT_EQ(node->getColor(), Color3B(200, 100, 50));
        EXPECT_EQ(rgba->getDisplayedOpacity(), 128);
        EXPECT_EQ(child->getDisplayedColor(), Color3B(200, 100, 50));
        EXPECT_EQ(child->getDisplayedOpacity(), 128);
        rgba->setOpacityModifyRGB(true);
        EXPECT_FALSE(rgba->isOpacityModifyRGB());
    }
}
