#include "GLTestContext.h"

#include "vexel/renderer/VXTexture2D.h"

using namespace vexel;
using Block = RenderState::StateBlock;

namespace {

// Materials, techniques and passes are built elsewhere; this stands for any link of their chain.
class ChainLink : public RenderState {
public:
    explicit ChainLink(ChainLink* parent = nullptr) { _parent = parent; }
};

} // namespace

TEST(RenderStateBlock, TextFormSetsValuesAndBits)
{
    struct Case {
        const char* name;
        const char* value;
        uint64_t bit;
        bool bitSet;
    };
    const Case cases[] = {
        {"blend", "false", Block::RS_BLEND, true},
        {"blend", "true", Block::RS_BLEND, false},
        {"blend", "TRUE", Block::RS_BLEND, true}, // booleans are case-sensitive
        {"blendSrc", "one", Block::RS_BLEND_FUNC, false},
        {"blendSrc", "src_alpha", Block::RS_BLEND_FUNC, true},
        {"blendDst", "nonsense", Block::RS_BLEND_FUNC, false}, // unknown factor means GL_ONE, and dst GL_ONE differs
        {"cullFace", "true", Block::RS_CULL_FACE, true},
        {"cullFaceSide", "front", Block::RS_CULL_FACE_SIDE, true},
        {"cullFaceSide", "sideways", Block::RS_CULL_FACE_SIDE, false},
        {"frontFace", "cw", Block::RS_FRONT_FACE, true},
        {"depthTest", "false", Block::RS_DEPTH_TEST, true},
        {"depthWrite", "true", Block::RS_DEPTH_WRITE, true},
        {"depthFunc", "lequal", Block::RS_DEPTH_FUNC, true},
        {"depthFunc", "sometimes", Block::RS_DEPTH_FUNC, false},
    };
    for (const Case& c : cases) {
        Block* block = Block::create();
        block->setState(c.name, c.value);
        const bool expectSet = c.bitSet;
        if (std::string(c.name) == "blendDst") {
            // (GL_ONE, GL_ONE) is not the default pair.
            EXPECT_EQ(block->getBlendDst(), static_cast<GLenum>(GL_ONE));
            EXPECT_TRUE(block->getBits() & c.bit);
            continue;
        }
        EXPECT_EQ((block->getBits() & c.bit) != 0, expectSet) << c.name << " = " << c.value;
    }

    Block* block = Block::create();
    block->setState("depthFunc", "lequal");
    EXPECT_EQ(block->getDepthFunction(), static_cast<GLenum>(GL_LEQUAL));
    block->setState("depthFunc", "sometimes");
    EXPECT_EQ(block->getDepthFunction(), static_cast<GLenum>(GL_LESS));
    block->setState("blend", "false");
    block->setState("blend", "true");
    EXPECT_TRUE(block->isBlend());
    block->setState("unknown", "true");
    EXPECT_EQ(block->getBits(), 0u);
    EXPECT_EQ(block->getHash(), 0x12345678u);
}

using RenderStateTest = GLTest;

TEST_F(RenderStateTest, RestoreResetsWhatTheNextPassDoesNotSet)
{
    ChainLink* writer = new ChainLink();
    writer->getStateBlock()->setDepthWrite(true);
    writer->getStateBlock()->setCullFace(true);
    ChainLink* plain = new ChainLink();

    writer->bind(nullptr);
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_TRUE);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));

    plain->bind(nullptr);
    EXPECT_EQ(integer(GL_DEPTH_WRITEMASK), GL_FALSE);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(Block::getDefaultState()->getBits(), 0u);
    writer->release();
    plain->release();
}

TEST_F(RenderStateTest, ADefaultStateMadeAgainOnTheSameContextFindsGLAtTheDefaults)
{
    ChainLink* writer = new ChainLink();
    writer->getStateBlock()->setCullFace(true);
    writer->getStateBlock()->setDepthFunction(GL_GREATER);
    writer->bind(nullptr);
    // A director's restart keeps the context and makes the default state anew.
    RenderState::finalize();
    RenderState::initialize();
    ChainLink* plain = new ChainLink();
    plain->bind(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_LESS);
    writer->release();
    plain->release();
}

TEST_F(RenderStateTest, BindingTheSamePassAgainIssuesNoStateCalls)
{
    ChainLink* pass = new ChainLink();
    pass->getStateBlock()->setCullFace(true);
    pass->getStateBlock()->setDepthFunction(GL_GREATER);
    pass->bind(nullptr);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_GREATER);

    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_ALWAYS);
    pass->bind(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_ALWAYS);
    pass->release();
}

TEST_F(RenderStateTest, InnerLinksOverrideOuterOnesAndInheritTheRest)
{
    ChainLink* material = new ChainLink();
    material->getStateBlock()->setCullFace(true);
    material->getStateBlock()->setDepthFunction(GL_LEQUAL);
    ChainLink* technique = new ChainLink(material);
    ChainLink* pass = new ChainLink(technique);
    pass->getStateBlock()->setDepthFunction(GL_GEQUAL);

    EXPECT_EQ(pass->getTopmost(nullptr), material);
    EXPECT_EQ(pass->getTopmost(material), technique);
    EXPECT_EQ(pass->getTopmost(technique), pass);
    EXPECT_EQ(pass->getTopmost(pass), nullptr);

    pass->bind(nullptr);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(integer(GL_DEPTH_FUNC), GL_GEQUAL);

    ChainLink* copy = new ChainLink();
    pass->cloneInto(copy);
    EXPECT_EQ(copy->getStateBlock()->getDepthFunction(), static_cast<GLenum>(GL_GEQUAL));
    EXPECT_EQ(copy->getTopmost(nullptr), material);
    EXPECT_NE(copy->getStateBlock(), pass->getStateBlock());

    for (ChainLink* link : {copy, pass, technique, material}) link->release();
}

TEST_F(RenderStateTest, RestoringTheBlendFunctionLeavesBlendingOff)
{
    ChainLink* additive = new ChainLink();
    additive->getStateBlock()->setBlendSrc(GL_SRC_ALPHA);
    additive->getStateBlock()->setBlendDst(GL_ONE);
    additive->bind(nullptr);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(integer(GL_BLEND_DST_RGB), GL_ONE);

    ChainLink* plain = new ChainLink();
    plain->bind(nullptr);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(Block::getDefaultState()->isBlend());
    additive->release();
    plain->release();
}

namespace {
vexel::Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b)
{
    auto* texture = new vexel::Texture2D();
    const uint8_t pixel[4] = {r, g, b, 255};
    EXPECT_TRUE(texture->initWithData(pixel, sizeof(pixel), vexel::Texture2D::PixelFormat::RGBA8888, 1, 1,
                                      vexel::Size(1, 1)));
    texture->autorelease();
    return texture;
}
} // namespace

TEST_F(RenderStateTest, OwnTextureIsRetainedClonedAndBoundOnUnitZero)
{
    Texture2D* mine = solidTexture(255, 0, 0);
    Texture2D* parents = solidTexture(0, 255, 0);
    ChainLink parent;
    parent.setTexture(parents);
    ChainLink link(&parent);
    link.setTexture(mine);
    EXPECT_EQ(mine->getReferenceCount(), 2u);
    link.setTexture(mine); // unchanged: no second retain
    EXPECT_EQ(mine->getReferenceCount(), 2u);

    GLStateCache::bindTexture2DN(0, 0);
    link.bind(nullptr);
    GLint bound = 0;
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), mine->getName()); // only its own texture, not the parent's

    ChainLink copy;
    link.cloneInto(&copy);
    EXPECT_EQ(copy.getTexture(), mine);
    EXPECT_EQ(mine->getReferenceCount(), 3u);
    copy.setTexture(nullptr);
    link.setTexture(nullptr);
    parent.setTexture(nullptr);
    EXPECT_EQ(mine->getReferenceCount(), 1u);
}
