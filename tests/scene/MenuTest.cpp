#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/core/VXAutoreleasePool.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXCamera.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXScene.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabelAtlas.h"

using namespace vexel;
using vexel_test::DirectorGLTest;

namespace {

// A white RGBA image of the given size in the scratch folder, for image items and character maps.
std::string writeMenuImage(const std::string& name, int width, int height)
{
    std::vector<unsigned char> pixels(static_cast<size_t>(width * height * 4), 255);
    auto* image = new Image();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), width, height, 8));
    const std::string path = vexel_test::ownFolder() + "/menu-" + name + ".png";
    EXPECT_TRUE(image->saveToFile(path, false));
    image->release();
    return path;
}

// A plain item of the given size at a place relative to the menu's centre.
MenuItem* boxItem(std::vector<MenuItem*>* activated, const Vec2& at, float size = 20)
{
    MenuItem* item = MenuItem::create([activated](Ref* sender) { activated->push_back(static_cast<MenuItem*>(sender)); });
    item->setContentSize(Size(size, size));
    item->setPosition(at);
    return item;
}

class MenuTest : public DirectorGLTest {
protected:
    // Runs a scene holding the menu, so that its listener is live.
    Menu* runMenu(Menu* menu)
    {
        Scene* scene = Scene::create();
        scene->addChild(menu);
        director->runWithScene(scene);
        tick();
        return menu;
    }

    // Touches in window points, y up from the bottom as the menu sees them.
    void touch(int phase, float x, float y, intptr_t id = 1)
    {
        float xs[] = {x};
        float ys[] = {static_cast<float>(kViewHeight) - y};
        if (phase == 0) view->handleTouchesBegin(1, &id, xs, ys);
        else if (phase == 1) view->handleTouchesMove(1, &id, xs, ys);
        else view->handleTouchesEnd(1, &id, xs, ys);
    }
    void tap(float x, float y)
    {
        touch(0, x, y);
        touch(2, x, y);
    }

    std::vector<MenuItem*> activated;
};

constexpr float kCentre = 32; // of the 64 x 64 window, where the menu's origin is

} // namespace

TEST_F(MenuTest, RoutesATapToItemsOfEveryKindAndCallsTheirCallbacks)
{
    const std::string image = writeMenuImage("image", 24, 24);
    const std::string digits = writeMenuImage("digits", 80, 16);
    auto record = [this](Ref* sender) { activated.push_back(static_cast<MenuItem*>(sender)); };
    MenuItemFont::setFontSize(12);
    MenuItemToggle* toggle = MenuItemToggle::create(MenuItemFont::create("off"));
    toggle->addSubItem(MenuItemFont::create("on"));
    toggle->setCallback(record);
    const std::vector<std::pair<const char*, MenuItem*>> items = {
        {"label", MenuItemLabel::create(LabelAtlas::create("12", digits, 8, 16, '0'), record)},
        {"atlas font", MenuItemAtlasFont::create("345", digits, 8, 16, '0', record)},
        {"font", MenuItemFont::create("Go", record)},
        {"sprite", MenuItemSprite::create(Sprite::create(image), Sprite::create(image), record)},
        {"image", MenuItemImage::create(image, image, record)},
        {"toggle", toggle},
    };
    MenuItemFont::setFontSize(32);
    // Each frame empties the autorelease pool; the items wait for their turn.
    for (const auto& [name, item] : items) {
        ASSERT_TRUE(item) << name;
        item->retain();
    }
    for (const auto& [name, item] : items) {
        SCOPED_TRACE(name);
        EXPECT_GT(item->getContentSize().width, 0);
        Menu* menu = Menu::createWithItem(item);
        if (director->getRunningScene()) {
            director->getRunningScene()->removeAllChildren();
            director->getRunningScene()->addChild(menu);
            tick();
        } else {
            runMenu(menu);
        }
        activated.clear();
        tap(kCentre, kCentre);
        EXPECT_EQ(activated, std::vector<MenuItem*>{item});
        EXPECT_EQ(menu->getState(), Menu::State::WAITING);
    }
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    for (const auto& entry : items) entry.second->release();
    EXPECT_EQ(MenuItemFont::create("x")->getFontSizeObj(), 32);
    EXPECT_EQ(MenuItemFont::create("x")->getFontNameObj(), "Marker Felt");
}

TEST_F(MenuTest, TheLaterOfOverlappingItemsTakesTheTouch)
{
    MenuItem* first = boxItem(&activated, Vec2::ZERO);
    MenuItem* second = boxItem(&activated, Vec2(5, 5));
    runMenu(Menu::create(first, second, nullptr));
    tap(kCentre + 2, kCentre + 2);
    EXPECT_EQ(activated, std::vector<MenuItem*>{second});
    tap(kCentre - 8, kCentre - 8);
    EXPECT_EQ(activated, (std::vector<MenuItem*>{second, first}));
}

TEST_F(MenuTest, MovingFromOneItemToAnotherActivatesOnlyTheLastAndEndingOffActivatesNothing)
{
    MenuItem* a = boxItem(&activated, Vec2(-15, 0));
    MenuItem* b = boxItem(&activated, Vec2(15, 0));
    Menu* menu = runMenu(Menu::create(a, b, nullptr));
    touch(0, kCentre - 15, kCentre);
    EXPECT_TRUE(a->isSelected());
    EXPECT_EQ(menu->getState(), Menu::State::TRACKING_TOUCH);
    touch(1, kCentre + 15, kCentre);
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    touch(2, kCentre + 15, kCentre);
    EXPECT_EQ(activated, std::vector<MenuItem*>{b});
    EXPECT_FALSE(b->isSelected());

    activated.clear();
    touch(0, kCentre - 15, kCentre);
    touch(1, kCentre, kCentre + 28);
    EXPECT_FALSE(a->isSelected());
    touch(2, kCentre, kCentre + 28);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(menu->getState(), Menu::State::WAITING);
}

TEST_F(MenuTest, TheTrackedItemMayGoWhileTheTouchGoesOn)
{
    // Items taken out with every child (no removal of the menu's own sees them go) while one is
    // tracked: the menu forgets it, and a move, the end or the menu's exit touches nothing freed.
    for (int ending = 0; ending < 3; ++ending) {
        MenuItem* a = boxItem(&activated, Vec2(-15, 0));
        MenuItem* b = boxItem(&activated, Vec2(15, 0));
        Menu* menu = runMenu(Menu::create(a, b, nullptr));
        touch(0, kCentre - 15, kCentre);
        ASSERT_EQ(menu->getSelectedItem(), a);
        menu->removeAllChildrenWithCleanup(true);
        EXPECT_EQ(menu->getSelectedItem(), nullptr);
        if (ending == 0) {
            touch(1, kCentre + 15, kCentre);
            touch(2, kCentre + 15, kCentre);
        } else if (ending == 1) {
            menu->removeFromParent();
            touch(2, kCentre - 15, kCentre);
        } else {
            touch(2, kCentre - 15, kCentre);
        }
        EXPECT_TRUE(activated.empty()) << ending;
        director->getRunningScene()->removeAllChildren();
        tick();
    }
}

TEST_F(MenuTest, ASecondFingerIsRefusedWhileOneTouchIsTracked)
{
    MenuItem* a = boxItem(&activated, Vec2(-15, 0));
    MenuItem* b = boxItem(&activated, Vec2(15, 0));
    runMenu(Menu::create(a, b, nullptr));
    touch(0, kCentre - 15, kCentre, 1);
    touch(0, kCentre + 15, kCentre, 2);
    EXPECT_FALSE(b->isSelected());
    touch(2, kCentre + 15, kCentre, 2);
    EXPECT_TRUE(activated.empty());
    touch(2, kCentre - 15, kCentre, 1);
    EXPECT_EQ(activated, std::vector<MenuItem*>{a});
}

// Touches that begin where the menu cannot take them are never claimed.
TEST_F(MenuTest, DisabledHiddenOrUnderAHiddenParentTheMenuClaimsNothing)
{
    const std::vector<std::pair<const char*, std::function<void(Menu*, MenuItem*, Node*)>>> cases = {
        {"menu disabled", [](Menu* m, MenuItem*, Node*) { m->setEnabled(false); }},
        {"menu hidden", [](Menu* m, MenuItem*, Node*) { m->setVisible(false); }},
        {"parent hidden", [](Menu*, MenuItem*, Node* parent) { parent->setVisible(false); }},
        {"item disabled", [](Menu*, MenuItem* item, Node*) { item->setEnabled(false); }},
        {"item hidden", [](Menu*, MenuItem* item, Node*) { item->setVisible(false); }},
    };
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    for (const auto& [name, spoil] : cases) {
        SCOPED_TRACE(name);
        scene->removeAllChildren();
        Node* parent = Node::create();
        MenuItem* item = boxItem(&activated, Vec2::ZERO);
        Menu* menu = Menu::createWithItem(item);
        parent->addChild(menu);
        scene->addChild(parent);
        tick();
        spoil(menu, item, parent);
        tap(kCentre, kCentre);
        EXPECT_TRUE(activated.empty());
        EXPECT_FALSE(item->isSelected());
    }
}

TEST_F(MenuTest, ALabelItemZoomsWhilePressedAndGreysOutWhileDisabled)
{
    const std::string digits = writeMenuImage("digits-zoom", 80, 16);
    MenuItemLabel* item = MenuItemLabel::create(LabelAtlas::create("1", digits, 8, 16, '0'));
    item->setScale(2);
    runMenu(Menu::createWithItem(item));
    touch(0, kCentre, kCentre);
    tick(8);
    EXPECT_FLOAT_EQ(item->getScale(), 2.4f);
    touch(2, kCentre, kCentre);
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f) << "activation puts the rest scale back at once";
    // Moving off unpresses without activating: the zoom runs back.
    touch(0, kCentre, kCentre);
    tick(8);
    touch(1, 2, 2);
    tick(8);
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
    touch(2, 2, 2);

    item->setColor(Color3B(10, 200, 30));
    item->setEnabled(false);
    EXPECT_EQ(item->getColor(), Color3B(126, 126, 126));
    EXPECT_EQ(item->getLabel()->getDisplayedColor(), Color3B(126, 126, 126)) << "the colour cascades to the label";
    item->selected();
    tick(8);
    EXPECT_FLOAT_EQ(item->getScale(), 2.0f);
    EXPECT_FALSE(item->isSelected());
    item->setEnabled(true);
    EXPECT_EQ(item->getColor(), Color3B(10, 200, 30));
}

TEST_F(MenuTest, AToggleShowsTheNextSubItemBeforeEachCallback)
{
    std::vector<unsigned int> seen;
    MenuItemToggle* toggle = MenuItemToggle::create(boxItem(&activated, Vec2::ZERO, 20));
    toggle->addSubItem(boxItem(&activated, Vec2::ZERO, 24));
    toggle->addSubItem(boxItem(&activated, Vec2::ZERO, 28));
    toggle->setCallback([&seen](Ref* sender) { seen.push_back(static_cast<MenuItemToggle*>(sender)->getSelectedIndex()); });
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    runMenu(Menu::createWithItem(toggle));
    for (int i = 0; i < 3; ++i) tap(kCentre, kCentre);
    EXPECT_EQ(seen, (std::vector<unsigned int>{1, 2, 0}));
    EXPECT_TRUE(activated.empty()) << "the sub-items' own callbacks are not called";
    EXPECT_TRUE(toggle->getContentSize().equals(Size(20, 20)));
    EXPECT_EQ(toggle->getSelectedItem()->getPosition(), Vec2(10, 10));

    // What is refused: an index past the sub-items, and the shown item of a toggle with none.
    toggle->setSelectedIndex(3);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    MenuItemToggle* empty = MenuItemToggle::create();
    empty->selected();
    empty->unselected();
    empty->activate();
    EXPECT_EQ(empty->getSelectedItem(), nullptr);
}

TEST_F(MenuTest, SpriteItemsShowTheImageOfTheirState)
{
    const std::string image = writeMenuImage("state", 16, 16);
    Sprite* normal = Sprite::create(image);
    Sprite* pressed = Sprite::create(image);
    Sprite* disabled = Sprite::create(image);
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    auto shown = [&] {
        return std::vector<bool>{normal->isVisible(), pressed->isVisible(), disabled->isVisible()};
    };
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    item->selected();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, false}));
    item->unselected();
    item->setEnabled(false);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    item->setEnabled(true);
    item->setNormalImage(nullptr);
    EXPECT_EQ(item->getNormalImage(), normal) << "an item keeps its normal image";
    EXPECT_EQ(item->getChildByTag(1), normal);
}

TEST_F(MenuTest, AlignsItemsInLinesColumnsAndRows)
{
    view->setDesignResolutionSize(480, 320, ResolutionPolicy::SHOW_ALL);
    auto positions = [](Menu* menu) {
        std::vector<Vec2> at;
        for (Node* child : menu->getChildren()) at.push_back(child->getPosition());
        return at;
    };
    auto menuOf = [this](float w, float h) {
        Menu* menu = Menu::create();
        for (int i = 0; i < 3; ++i) menu->addChild(boxItem(&activated, Vec2(7, 7)), i);
        for (Node* child : menu->getChildren()) child->setContentSize(Size(w, h));
        return menu;
    };
    Menu* menu = menuOf(40, 20);
    menu->alignItemsVertically();
    EXPECT_EQ(positions(menu), (std::vector<Vec2>{Vec2(0, 25), Vec2(0, 0), Vec2(0, -25)}));
    menu->alignItemsHorizontally();
    EXPECT_EQ(positions(menu), (std::vector<Vec2>{Vec2(-45, 0), Vec2(0, 0), Vec2(45, 0)}));

    menu = menuOf(40, 30);
    menu->alignItemsInColumnsWithArray(ValueVector{Value(2), Value(1)});
    EXPECT_EQ(positions(menu), (std::vector<Vec2>{Vec2(-80, 17), Vec2(80, 17), Vec2(0, -18)}));
    menu->alignItemsInRowsWithArray(ValueVector{Value(2), Value(1)});
    EXPECT_EQ(positions(menu), (std::vector<Vec2>{Vec2(-25, -95), Vec2(-25, -135), Vec2(20, -130)}));

    // Counts that run out before the items do leave every item where it was.
    menu = menuOf(40, 30);
    for (const ValueVector& counts : {ValueVector{Value(2)}, ValueVector{Value(1), Value(0)}, ValueVector{}}) {
        menu->alignItemsInColumnsWithArray(counts);
        menu->alignItemsInRowsWithArray(counts);
        EXPECT_EQ(positions(menu), (std::vector<Vec2>(3, Vec2(7, 7))));
    }
}

TEST_F(MenuTest, ACallbackMayRemoveTheMenu)
{
    Menu* menu = nullptr;
    MenuItem* item = MenuItem::create([&menu](Ref*) { menu->removeFromParent(); });
    item->setContentSize(Size(20, 20));
    menu = runMenu(Menu::createWithItem(item));
    tap(kCentre, kCentre);
    EXPECT_EQ(director->getRunningScene()->getChildrenCount(), 1u) << "only the default camera is left";
    tick();
}

TEST_F(MenuTest, ACallbackCalledDirectlyMayReplaceItselfOrLetGoOfItsItem)
{
    // The callback running is a copy: replacing it there leaves what it holds intact.
    int calls = 0;
    auto weight = std::make_shared<int>(7);
    MenuItem* item = MenuItem::create();
    item->retain();
    item->setCallback([&calls, weight](Ref* sender) {
        static_cast<MenuItem*>(sender)->setCallback(nullptr);
        calls += *weight;
    });
    weight.reset();
    item->activate();
    EXPECT_EQ(calls, 7);
    item->activate();
    EXPECT_EQ(calls, 7);
    // The item lives until its activation returns, though its callback let go of it.
    item->setCallback([](Ref* sender) { sender->release(); });
    item->activate();
}

namespace {

class MenuScriptEngine : public ScriptEngineProtocol {
public:
    int32_t getEngineKind() const override { return kScriptTypeJavascript; }
    void releaseScriptObject(Ref*) override {}
    int32_t handleScriptEvent(ScriptEvent* event) override
    {
        if (event->type == kMenuClickedEvent) clicked.push_back(static_cast<BasicScriptData*>(event->data)->nativeObject);
        if (event->type == kNodeEvent) {
            const int action = static_cast<BasicScriptData*>(event->data)->value ? *static_cast<int*>(static_cast<BasicScriptData*>(event->data)->value) : -1;
            nodeEvents.push_back(action);
            return handleNodeEvents ? 1 : 0;
        }
        return 0;
    }
    void setInScriptCall(bool) override {}
    bool isInScriptCall() const override { return false; }
    std::vector<void*> clicked;
    std::vector<int> nodeEvents;
    bool handleNodeEvents = false;
};

} // namespace

TEST_F(MenuTest, AnItemMadeByAScriptTellsTheScriptWhenActivated)
{
    // A node takes the script kind of the engine installed when it is made.
    MenuItem* plain = MenuItem::create();
    auto* engine = new MenuScriptEngine();
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    plain->activate();
    EXPECT_TRUE(engine->clicked.empty());
    MenuItem* scripted = MenuItem::create();
    scripted->activate();
    EXPECT_EQ(engine->clicked, std::vector<void*>{scripted});
    scripted->setEnabled(false);
    scripted->activate();
    EXPECT_EQ(engine->clicked.size(), 1u);
    PoolManager::getInstance()->getCurrentPool()->clear();
    ScriptEngineManager::destroyInstance();
}

TEST_F(MenuTest, EnterAndExitAreOfferedToTheScriptFirst)
{
    auto* engine = new MenuScriptEngine();
    ScriptEngineManager::getInstance()->setScriptEngine(engine);
    Menu* menu = Menu::create();
    engine->handleNodeEvents = true;
    menu->onEnter();
    EXPECT_FALSE(menu->isRunning()) << "the script took the enter event";
    engine->handleNodeEvents = false;
    menu->onEnter();
    EXPECT_TRUE(menu->isRunning());
    menu->onExit();
    EXPECT_FALSE(menu->isRunning());
    ASSERT_GE(engine->nodeEvents.size(), 3u);
    EXPECT_EQ(engine->nodeEvents[0], kNodeOnEnter);
    PoolManager::getInstance()->getCurrentPool()->clear();
    ScriptEngineManager::destroyInstance();
}

TEST_F(MenuTest, AScreenPointMeetsARectangleAlongTheCamerasRay)
{
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    tick();
    Node* node = Node::create();
    node->setPosition(10, 10);
    scene->addChild(node);
    const Camera* camera = scene->getDefaultCamera();
    const Rect box(0, 0, 20, 20);
    Vec3 hit;
    EXPECT_TRUE(isScreenPointInRect(Vec2(12, 15), camera, node->getWorldToNodeTransform(), box, &hit));
    EXPECT_NEAR(hit.x, 2, 0.1f);
    EXPECT_NEAR(hit.y, 5, 0.1f);
    EXPECT_NEAR(hit.z, 0, 1e-3f);
    // Turned out of the screen's plane, the point met still projects back onto the screen point.
    node->setRotation3D(Vec3(0, 60, 0));
    const Mat4 toNode = node->getWorldToNodeTransform();
    EXPECT_TRUE(isScreenPointInRect(Vec2(12, 15), camera, toNode, box, &hit));
    EXPECT_NEAR(hit.z, 0, 1e-3f) << "the meeting point lies in the rectangle's plane";
    EXPECT_GT(std::fabs(hit.x - 2), 0.3f) << "the turn moves the meeting point along the rectangle";
    Vec3 world;
    node->getNodeToWorldTransform().transformVector(hit.x, hit.y, hit.z, 1, &world);
    const Vec2 back = camera->projectGL(world);
    EXPECT_NEAR(back.x, 12, 0.1f);
    EXPECT_NEAR(back.y, 15, 0.1f);
    EXPECT_FALSE(isScreenPointInRect(Vec2(40, 40), camera, toNode, box, nullptr));
    EXPECT_FALSE(isScreenPointInRect(Vec2(12, 15), nullptr, toNode, box, nullptr));
    EXPECT_FALSE(isScreenPointInRect(Vec2(12, 15), camera, toNode, Rect(0, 0, 0, 20), nullptr));
}

// The item holds its images as children only: an image it could not add is not kept, or it would be
// read after whoever does hold it lets go.
TEST_F(MenuTest, AnImageRefusedAsAChildIsNotKept)
{
    const std::string image = writeMenuImage("shared", 16, 16);
    Sprite* normal = Sprite::create(image);
    Sprite* pressed = Sprite::create(image);
    MenuItemSprite* first = MenuItemSprite::create(Sprite::create(image), Sprite::create(image));
    MenuItemSprite* second = MenuItemSprite::create(normal, pressed);
    Sprite* shared = Sprite::create(image);
    first->setNormalImage(shared);
    second->setNormalImage(shared);
    EXPECT_EQ(second->getNormalImage(), normal);
    EXPECT_EQ(shared->getParent(), first);
    // Its own other image, and the image it has, change nothing.
    second->setDisabledImage(pressed);
    EXPECT_EQ(second->getDisabledImage(), nullptr);
    second->setSelectedImage(pressed);
    EXPECT_EQ(second->getSelectedImage(), pressed);
    EXPECT_EQ(pressed->getParent(), second);
    second->selected();
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
}
