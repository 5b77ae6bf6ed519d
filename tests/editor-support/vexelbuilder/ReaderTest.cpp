#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "extensions/gui/VXControlButton.h"
#include "tests/editor-support/vexelbuilder/VXBWriter.h"
#include "tests/renderer/LogCapture.h"
#include "tests/support/DirectorGLTest.h"
#include "tests/support/ScratchFolder.h"
#include "vexel/editor-support/vexelbuilder/VXBAnimationManager.h"
#include "vexel/editor-support/vexelbuilder/VXBFile.h"
#include "vexel/editor-support/vexelbuilder/VXBReader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoader.h"
#include "vexel/editor-support/vexelbuilder/VXNodeLoaderLibrary.h"
#include "vexel/editor-support/vexelbuilder/VXBSequence.h"
#include "vexel/editor-support/vexelbuilder/VXBSequenceProperty.h"
#include "vexel/particles/VXParticleSystemQuad.h"
#include "vexel/platform/VXImage.h"
#include "vexel/scene/VXLayer.h"
#include "vexel/scene/VXMenu.h"
#include "vexel/scene/VXMenuItem.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"

using namespace vexel;
using namespace vexelbuilder;
using vexel_test::VXBWriter;

namespace {

enum : int { kPosition = 0, kSize = 1, kPoint = 2, kScaleLock = 4, kDegrees = 5, kInteger = 6, kFloat = 7,
             kCheck = 9, kSpriteFrame = 10, kByte = 12, kColor3 = 13, kFlip = 15, kText = 18, kFontName = 19,
             kIntegerLabeled = 20, kBlock = 21, kSubFile = 23, kString = 24, kFloatScale = 26, kFloatXY = 27 };

std::shared_ptr<Data> dataOf(const VXBWriter::Bytes& bytes)
{
    auto data = std::make_shared<Data>();
    data->copy(bytes.data(), static_cast<ssize_t>(bytes.size()));
    return data;
}

void writeFile(const std::string& path, const VXBWriter::Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// An opaque image of one colour, for sprite frames taken from image files.
void writeImage(const std::string& path, int size, std::array<uint8_t, 4> colour)
{
    std::vector<unsigned char> pixels;
    for (int i = 0; i < size * size; ++i) pixels.insert(pixels.end(), colour.begin(), colour.end());
    auto* image = new Image();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), static_cast<ssize_t>(pixels.size()), size, size, 8));
    ASSERT_TRUE(image->saveToFile(path, false));
    image->release();
}

// A record with no animated properties: the counts that close it when it has no children either.
void noSequences(VXBWriter& w) { w.uint(0); }
void leaf(VXBWriter& w) { w.uint(0); }

// A layer holding a sprite framed by "red.png", a TTF label, and a menu with one image item; the layer
// carries properties of most kinds.
VXBWriter sceneDocument()
{
    VXBWriter w;
    w.uint(0); // sequences
    w.sint(-1); // no auto-play
    w.node("VXLayer");
    noSequences(w);
    w.uint(7);
    w.uint(0);
    w.property(kPosition, "position"); w.real(10); w.real(20); w.uint(0);
    w.property(kSize, "contentSize"); w.real(50); w.real(50); w.uint(1);
    w.property(kPoint, "anchorPoint"); w.real(0.5f); w.real(0.25f);
    w.property(kInteger, "tag"); w.sint(-3);
    w.property(kInteger, "level"); w.sint(300);
    w.property(kFloat, "opacity"); w.real(0.75f);
    w.property(kDegrees, "rotation"); w.real(30);
    w.uint(3); // children

    w.node("VXSprite", 2, "hero");
    noSequences(w);
    w.uint(4);
    w.uint(0);
    w.property(kSpriteFrame, "displayFrame"); w.str(""); w.str("red.png");
    w.property(kFlip, "flip"); w.byte(1); w.byte(0);
    w.property(kColor3, "color"); w.byte(10); w.byte(20); w.byte(30);
    w.property(kByte, "opacity"); w.byte(128);
    leaf(w);

    w.node("VXLabelTTF");
    noSequences(w);
    w.uint(4);
    w.uint(0);
    w.property(kText, "string"); w.str("Hello");
    w.property(kFontName, "fontName"); w.str("DejaVu Sans");
    w.property(kFloatScale, "fontSize"); w.real(12); w.uint(0);
    w.property(kIntegerLabeled, "horizontalAlignment"); w.sint(2);
    leaf(w);

    w.node("VXMenu");
    noSequences(w);
    w.uint(0);
    w.uint(0);
    w.uint(1);
    w.node("VXMenuItemImage");
    noSequences(w);
    w.uint(3);
    w.uint(0);
    w.property(kSpriteFrame, "normalSpriteFrame"); w.str(""); w.str("red.png");
    w.property(kCheck, "isEnabled"); w.byte(0);
    w.property(kBlock, "block"); w.str("onPlay"); w.uint(1);
    leaf(w);
    return w;
}

// Takes outlets; records who was assigned what.
class Owner : public Ref, public VXBMemberVariableAssigner {
public:
    bool assignMemberVariable(Ref* target, const std::string& name, Node* node) override
    {
        assigned.push_back(name);
        (void)target;
        lastNode = node;
        return true;
    }
    std::vector<std::string> assigned;
    Node* lastNode = nullptr;
};

class VXBReaderTest : public vexel_test::DirectorGLTest {
protected:
    void SetUp() override
    {
        vexel_test::DirectorGLTest::SetUp();
        folder = vexel_test::ownFolder("vxb") + "/";
        writeImage(folder + "red.png", 8, {255, 0, 0, 255});
        reader = new VXBReader(NodeLoaderLibrary::getInstance());
        reader->setVXBRootPath(folder.c_str());
    }
    void TearDown() override
    {
        reader->release();
        VXBReader::setResolutionScale(1.0f);
        vexel_test::DirectorGLTest::TearDown();
    }

    Node* read(const VXBWriter& w, Ref* owner = nullptr, Size parentSize = Size(200, 100))
    {
        return reader->readNodeGraphFromData(dataOf(w.document()), owner, parentSize);
    }

    std::string folder;
    VXBReader* reader = nullptr;
};

} // namespace

TEST(VXBWriterTest, PackedIntegersHaveTheFileFormatsBytes)
{
    const std::vector<std::pair<uint32_t, VXBWriter::Bytes>> unsignedCases = {
        {0, {0x01}}, {1, {0x02}}, {4, {0x14}}, {5, {0x0C}}, {127, {0x80, 0x00}}, {300, {0x00, 0x69, 0x01}}};
    for (const auto& [value, bytes] : unsignedCases) EXPECT_EQ(VXBWriter::unsignedInt(value), bytes) << value;
    const std::vector<std::pair<int, VXBWriter::Bytes>> signedCases = {
        {0, {0x01}}, {1, {0x06}}, {-1, {0x02}}, {5, {0x68}}, {-3, {0x0C}}};
    for (const auto& [value, bytes] : signedCases) EXPECT_EQ(VXBWriter::signedInt(value), bytes) << value;
}

TEST_F(VXBReaderTest, ReadsATreeWithItsPropertiesOutletsAndCustomProperties)
{
    Owner& owner = *new Owner(); // the reader holds it until the fixture releases the reader
    owner.autorelease();
    Node* root = read(sceneDocument(), &owner);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(dynamic_cast<Layer*>(root), nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(10, 20));
    // Size type 1: percent of the 200 x 100 container.
    EXPECT_TRUE((root->getContentSize()).equals(Size(100, 50)));
    EXPECT_EQ(root->getAnchorPoint(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(root->getTag(), -3);
    EXPECT_FLOAT_EQ(root->getRotation(), 30);
    ASSERT_EQ(root->getChildrenCount(), 3);

    auto* sprite = dynamic_cast<Sprite*>(root->getChildren().at(0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE((sprite->getContentSize()).equals(Size(8, 8)));
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_FALSE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(sprite->getOpacity(), 128);
    EXPECT_EQ(owner.assigned, std::vector<std::string>{"hero"});
    EXPECT_EQ(owner.lastNode, sprite);

    auto* label = dynamic_cast<Label*>(root->getChildren().at(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hello");
    EXPECT_EQ(label->getSystemFontName(), "DejaVu Sans");
    EXPECT_FLOAT_EQ(label->getSystemFontSize(), 12);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::RIGHT);

    auto* menu = dynamic_cast<Menu*>(root->getChildren().at(2));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE((menu->getContentSize()).equals(Size::ZERO));
    ASSERT_EQ(menu->getChildrenCount(), 1);
    auto* item = dynamic_cast<MenuItemImage*>(menu->getChildren().at(0));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_NE(item->getNormalImage(), nullptr);

    // The document root carries its manager; no other node has a user object.
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(sprite->getUserObject(), nullptr);
}

TEST_F(VXBReaderTest, PositionsAndSizesFollowTheirTypesInTheContainer)
{
    struct Case {
        int positionType;
        Vec2 stored;
        Vec2 expected;
    };
    for (const Case& c : {Case{0, {20, 10}, {20, 10}}, Case{1, {20, 10}, {20, 90}}, Case{2, {20, 10}, {180, 90}},
                          Case{3, {20, 10}, {180, 10}}, Case{4, {50, 25}, {100, 25}}, Case{5, {3, 4}, {6, 8}},
                          Case{9, {3, 4}, {0, 0}}}) {
        VXBReader::setResolutionScale(2.0f);
        EXPECT_EQ(getAbsolutePosition(c.stored, c.positionType, Size(200, 100), "position"), c.expected)
            << c.positionType;
    }
    EXPECT_TRUE((getAbsoluteSize(50, 50, 1, Size(301, 99))).equals(Size(150, 49)));
    EXPECT_TRUE((getAbsoluteSize(50, 50, 2, Size(301, 99))).equals(Size(251, 49)));
    EXPECT_TRUE((getAbsoluteSize(50, 50, 7, Size(301, 99))).equals(Size(50, 50)));
}

TEST_F(VXBReaderTest, OtherPlatformsStillMoveTheNodeButApplyNothingElse)
{
    VXBWriter w;
    w.uint(0);
    w.sint(-1);
    w.node("VXNode");
    noSequences(w);
    w.uint(3);
    w.uint(0);
    w.property(kPosition, "position", 2); w.real(20); w.real(10); w.uint(2);
    w.property(kPoint, "anchorPoint", 2); w.real(1); w.real(1);
    w.property(kCheck, "visible", 1); w.byte(0);
    leaf(w);
    Node* root = read(w);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(180, 90));
    EXPECT_EQ(root->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(root->isVisible());
}

TEST_F(VXBReaderTest, RefusesBadHeadersAndEveryTruncation)
{
    const VXBWriter::Bytes good = sceneDocument().document();
    ASSERT_NE(reader->readNodeGraphFromData(dataOf(good), nullptr, Size(200, 100)), nullptr);
    for (uint32_t version : {4u, 6u})
        EXPECT_EQ(reader->readNodeGraphFromData(dataOf(sceneDocument().document(version)), nullptr, Size(1, 1)), nullptr);
    VXBWriter::Bytes badMagic = good;
    badMagic[0] = 'x';
    EXPECT_EQ(reader->readNodeGraphFromData(dataOf(badMagic), nullptr, Size(1, 1)), nullptr);
    for (size_t length = 0; length < good.size(); ++length) {
        auto* fresh = new VXBReader(NodeLoaderLibrary::getInstance());
        fresh->setVXBRootPath(folder.c_str());
        VXBWriter::Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(fresh->readNodeGraphFromData(dataOf(cut), nullptr, Size(1, 1)), nullptr) << length;
        fresh->release();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
}

TEST_F(VXBReaderTest, RefusesLyingIndicesCountsAndEndlessIntegers)
{
    // A string index past the cache.
    VXBWriter badIndex;
    badIndex.uint(0);
    badIndex.sint(-1);
    badIndex.uint(5);
    EXPECT_EQ(read(badIndex), nullptr);
    // A child count of two billion with nothing behind it.
    VXBWriter hugeCount;
    hugeCount.uint(0);
    hugeCount.sint(-1);
    hugeCount.node("VXNode");
    noSequences(hugeCount);
    hugeCount.uint(0);
    hugeCount.uint(0);
    hugeCount.uint(2000000000u);
    EXPECT_EQ(read(hugeCount), nullptr);
    // Sixty-four zero bits before any one.
    VXBWriter zeros;
    zeros.raw(VXBWriter::Bytes(9, 0));
    EXPECT_EQ(read(zeros), nullptr);
}

TEST_F(VXBReaderTest, RefusesFileNamesThatLeaveTheRootPath)
{
    for (const std::string name : {"../red.png", "/etc/red.png", "a/../../red.png"}) {
        VXBWriter w;
        w.uint(0);
        w.sint(-1);
        w.node("VXSprite");
        noSequences(w);
        w.uint(1);
        w.uint(0);
        w.property(kSpriteFrame, "displayFrame"); w.str(""); w.str(name);
        leaf(w);
        auto* sprite = dynamic_cast<Sprite*>(read(w));
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_TRUE((sprite->getContentSize()).equals(Size::ZERO)) << name;
    }
}

TEST_F(VXBReaderTest, NestedDocumentsReplaceTheirPlaceholderAndRecursionIsRefused)
{
    // inner.vxbi: a sprite; loop.vxbi: includes itself.
    VXBWriter inner;
    inner.uint(0);
    inner.sint(-1);
    inner.node("VXSprite");
    noSequences(inner);
    inner.uint(1);
    inner.uint(0);
    inner.property(kSpriteFrame, "displayFrame"); inner.str(""); inner.str("red.png");
    leaf(inner);
    writeFile(folder + "inner.vxbi", inner.document());

    auto outer = [](const std::string& nested) {
        VXBWriter w;
        w.uint(0);
        w.sint(-1);
        w.node("VXNode");
        noSequences(w);
        w.uint(1);
        w.uint(0);
        w.property(kSize, "contentSize"); w.real(40); w.real(40); w.uint(0);
        w.uint(1);
        w.node("VXBFile");
        noSequences(w);
        w.uint(2);
        w.uint(0);
        w.property(kSubFile, "vxbFile"); w.str(nested);
        w.property(kPosition, "position"); w.real(5); w.real(6); w.uint(0);
        leaf(w);
        return w;
    };
    Node* root = read(outer("inner.vxbi"));
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1);
    auto* sprite = dynamic_cast<Sprite*>(root->getChildren().at(0));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(5, 6));
    EXPECT_NE(dynamic_cast<VXBAnimationManager*>(sprite->getUserObject()), nullptr);

    // A missing nested file leaves the empty placeholder.
    Node* missing = read(outer("absent.vxbi"));
    ASSERT_NE(missing, nullptr);
    ASSERT_EQ(missing->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<VXBFile*>(missing->getChildren().at(0)), nullptr);

    // A document that includes itself is refused where it would repeat: the placeholder stays empty.
    writeFile(folder + "loop.vxbi", outer("loop.vxbi").document());
    Node* looped = reader->readNodeGraphFromFile((folder + "loop").c_str(), nullptr, Size(100, 100));
    ASSERT_NE(looped, nullptr);
    ASSERT_EQ(looped->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<VXBFile*>(looped->getChildren().at(0)), nullptr);
}

TEST_F(VXBReaderTest, MissingFilesGiveNoSceneRatherThanAnEmptyOne)
{
    EXPECT_EQ(reader->createSceneWithNodeGraphFromFile((folder + "nothing").c_str()), nullptr);
    writeFile(folder + "scene.vxbi", sceneDocument().document());
    Scene* scene = reader->createSceneWithNodeGraphFromFile((folder + "scene").c_str());
    ASSERT_NE(scene, nullptr);
    bool holdsRoot = false;
    for (Node* child : scene->getChildren()) holdsRoot = holdsRoot || dynamic_cast<Layer*>(child);
    EXPECT_TRUE(holdsRoot);
    // The suffix comparison is exact: a capitalised suffix is not taken for one.
    EXPECT_EQ(reader->readNodeGraphFromFile((folder + "scene.VXBI").c_str()), nullptr);
}

TEST_F(VXBReaderTest, JSControlledDocumentsCollectOutletsAndCallbacksInStep)
{
    VXBWriter w(true);
    w.uint(1);
    w.sequence(1, "intro", 0, -1, {{0.5f, "onHalf", 2}});
    w.sint(-1);
    w.node("VXLayer", 1, "root");
    noSequences(w);
    w.uint(0);
    w.uint(0);
    w.uint(2);
    w.node("VXMenuItemImage", 2, "play");
    noSequences(w);
    w.uint(1);
    w.uint(0);
    w.property(kBlock, "block"); w.str("onPlay"); w.uint(2);
    leaf(w);
    w.node("VXControlButton");
    noSequences(w);
    w.uint(1);
    w.uint(0);
    w.property(25, "vxControl"); w.str("onTouch"); w.uint(5); w.uint(32);
    leaf(w);
    Node* root = read(w);
    ASSERT_NE(root, nullptr);
    VXBAnimationManager* manager = reader->getAnimationManager();
    ASSERT_EQ(manager->getKeyframeCallbacks().size(), 1u);
    EXPECT_EQ(manager->getKeyframeCallbacks()[0].asString(), "2:onHalf");
    ASSERT_EQ(manager->getDocumentOutletNames().size(), 1u);
    EXPECT_EQ(manager->getDocumentOutletNodes().at(0), root);
    ASSERT_EQ(reader->getOwnerOutletNames().size(), 1u);
    EXPECT_EQ(reader->getOwnerOutletNames()[0].asString(), "play");
    ASSERT_EQ(reader->getOwnerCallbackNames().size(), 2u);
    EXPECT_EQ(reader->getOwnerCallbackNodes().size(), 2);
    ASSERT_EQ(reader->getOwnerCallbackControlEvents().size(), 2u);
    EXPECT_EQ(reader->getOwnerCallbackControlEvents()[0].asInt(), 1);
    EXPECT_EQ(reader->getOwnerCallbackControlEvents()[1].asInt(), 32);
    // A script-controlled root and its animation manager hold each other (the manager keeps the
    // root among its outlets); the script side lets go of the manager once it has read them.
    root->setUserObject(nullptr);
}

TEST_F(VXBReaderTest, TheSharedLibraryKnowsTheEngineClassesAndKeepsFirstRegistrations)
{
    NodeLoaderLibrary* library = NodeLoaderLibrary::getInstance();
    for (const char* name : {"VXNode", "VXLayer", "VXLayerColor", "VXLayerGradient", "VXSprite", "VXLabelBMFont",
                             "VXLabelTTF", "VXScale9Sprite", "VXScrollView", "VXBFile", "VXMenu", "VXMenuItemImage",
                             "VXControlButton", "VXParticleSystemQuad"})
        EXPECT_NE(library->getNodeLoader(name), nullptr) << name;
    EXPECT_EQ(library->getNodeLoader("VXUnknown"), nullptr);
    NodeLoader* first = library->getNodeLoader("VXSprite");
    library->registerNodeLoader("VXSprite", NodeLoader::create());
    EXPECT_EQ(library->getNodeLoader("VXSprite"), first);
}

TEST_F(VXBReaderTest, ControlButtonTitlesGoToTheirStates)
{
    VXBWriter w;
    w.uint(0);
    w.sint(-1);
    w.node("VXControlButton");
    noSequences(w);
    w.uint(2);
    w.uint(0);
    w.property(kString, "title|3"); w.str("Off");
    w.property(kString, "title|1"); w.str("On");
    leaf(w);
    auto* button = dynamic_cast<extension::ControlButton*>(read(w));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleForState(4), "Off");
    EXPECT_EQ(button->getTitleForState(1), "On");
}

TEST_F(VXBReaderTest, AParticleCountBeyondWhatFilesMayAskForIsRefused)
{
    for (int count : {100, 2000000000}) {
        VXBWriter w;
        w.uint(0);
        w.sint(-1);
        w.node("VXParticleSystemQuad");
        noSequences(w);
        w.uint(1);
        w.uint(0);
        w.property(kInteger, "totalParticles"); w.sint(count);
        leaf(w);
        auto* system = dynamic_cast<ParticleSystemQuad*>(read(w));
        ASSERT_NE(system, nullptr);
        // Refused, the count stays that of a new system.
        EXPECT_EQ(system->getTotalParticles(), count == 100 ? 100 : ParticleSystemQuad::create()->getTotalParticles())
            << count;
    }
}

// A node holding `copies` placeholders of the document `nested` (none: a leaf); `padding` unused
// cached strings of 60,000 bytes make the document itself large.
VXBWriter fanOutDocument(const std::string& nested, int copies, int padding = 0)
{
    VXBWriter w;
    for (int i = 0; i < padding; ++i) w.cacheOnly(std::string(60000, static_cast<char>('a' + i % 26)));
    w.uint(0);
    w.sint(-1);
    w.node("VXNode");
    noSequences(w);
    w.uint(0);
    w.uint(0);
    w.uint(static_cast<uint32_t>(nested.empty() ? 0 : copies));
    for (int i = 0; !nested.empty() && i < copies; ++i) {
        w.node("VXBFile");
        noSequences(w);
        w.uint(1);
        w.uint(0);
        w.property(kSubFile, "vxbFile"); w.str(nested);
        leaf(w);
    }
    return w;
}

TEST_F(VXBReaderTest, ALoadIsBoundedInNodesAndBytesWhateverItsDocumentsInclude)
{
    // Level i includes level i + 1 ten times; the last level is a leaf.
    auto writeChain = [&](const std::string& prefix, int levels, int padding) {
        for (int level = 0; level < levels; ++level) {
            const bool last = level == levels - 1;
            const std::string next = last ? "" : prefix + std::to_string(level + 1) + ".vxbi";
            writeFile(folder + prefix + std::to_string(level) + ".vxbi",
                      fanOutDocument(next, 10, last ? padding : 0).document());
        }
        return folder + prefix + "0";
    };
    struct Case {
        const char* name;
        int levels;
        int padding; // 60,000-byte strings in the leaf document
        const char* logged; // null: the load succeeds
    } cases[] = {
        {"within the limits", 4, 0, nullptr},                   // 1,111 documents, 2,221 nodes
        {"fan-out past the nodes", 6, 0, "nodes in one load"},  // 111,111 documents
        {"large documents", 3, 12, "bytes of documents for one load"}, // 100 copies of 720 KB
    };
    for (const Case& c : cases) {
        const std::string top = writeChain(c.name[0] == 'w' ? "fits" : c.name[0] == 'f' ? "fan" : "big", c.levels,
                                           c.padding);
        LogCapture log;
        Node* root = reader->readNodeGraphFromFile(top.c_str(), nullptr, Size(100, 100));
        if (!c.logged) {
            ASSERT_NE(root, nullptr) << c.name;
            EXPECT_EQ(root->getChildrenCount(), 10) << c.name;
            continue;
        }
        EXPECT_EQ(root, nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
        size_t refusals = 0;
        for (const std::string& line : LogCapture::lines()) refusals += line.find("VXBReader") != std::string::npos;
        EXPECT_EQ(refusals, 1u) << c.name << ": the refusal is logged once";
    }
}

TEST_F(VXBReaderTest, SoundKeyframesNamingFilesOutsideTheDocumentAreDropped)
{
    VXBWriter w;
    w.uint(1); // one sequence
    w.real(1);
    w.str("main");
    w.uint(0);
    w.sint(-1);
    w.uint(0); // no callbacks
    const std::vector<std::string> names = {"sounds/hit.wav", "../secret.wav", "/dev/zero", "a/../../b.wav", "ok.wav"};
    w.uint(static_cast<uint32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        w.real(0.1f * static_cast<float>(i));
        w.str(names[i]);
        w.real(1);
        w.real(0);
        w.real(1);
    }
    w.sint(-1);
    w.node("VXNode");
    noSequences(w);
    w.uint(0);
    w.uint(0);
    leaf(w);
    LogCapture log;
    ASSERT_NE(read(w), nullptr);
    Vector<VXBSequence*>& sequences = reader->getAnimationManager()->getSequences();
    ASSERT_EQ(sequences.size(), 1u);
    VXBSequenceProperty* sounds = sequences.at(0)->getSoundChannel();
    ASSERT_NE(sounds, nullptr);
    std::vector<std::string> kept;
    for (VXBKeyframe* keyframe : sounds->getKeyframes()) kept.push_back(keyframe->getValue().asValueVector()[0].asString());
    EXPECT_EQ(kept, (std::vector<std::string>{"sounds/hit.wav", "ok.wav"}));
    EXPECT_TRUE(log.contains("refused the file name '/dev/zero'"));
}
