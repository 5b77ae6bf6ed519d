#pragma once

#include <array>
#include <string>

#include "vexel/core/VXVector.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"
#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Sprite;
class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

namespace ui {

// One image stretched to any content size while its corners keep their size: the image is cut by
// cap insets into up to nine sprites over one texture, the middle column scaled horizontally and
// the middle row vertically. The slices are not scene-graph children: the node keeps them in its
// own list and visits them with its own transform. With nine-slicing off the source sprite is
// drawn alone, unstretched. ".9.png" images give their cap insets and lose their one-pixel border.
// Image rects (sprite rect, cap insets, cells) use the texture's orientation, y down from the top.
class Scale9Sprite : public Node, public BlendProtocol {
public:
    enum class State { NORMAL = 0, GRAY = 1 };

    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& file, const Rect& rect, const Rect& capInsets);
    static Scale9Sprite* create(const std::string& file, const Rect& rect);
    static Scale9Sprite* create(const Rect& capInsets, const std::string& file);
    static Scale9Sprite* create(const std::string& file);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* spriteFrame);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name);

    ~Scale9Sprite() override;

    bool init() override;
    virtual bool initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets);
    virtual bool initWithFile(const std::string& file, const Rect& rect);
    virtual bool initWithFile(const Rect& capInsets, const std::string& file);
    virtual bool initWithFile(const std::string& file);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets);
    virtual bool initWithSpriteFrame(SpriteFrame* spriteFrame);
    virtual bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, const Rect& capInsets);
    virtual bool init(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize,
                      const Rect& capInsets);
    virtual bool initWithSpriteBatch(SpriteBatchNode* batchNode, const Rect& rect, bool rotated,
                                     const Rect& capInsets);
    virtual bool initWithSpriteBatch(SpriteBatchNode* batchNode, const Rect& rect, const Rect& capInsets);

    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Rect& capInsets);
    virtual bool updateWithSprite(Sprite* sprite, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize, const Rect& capInsets);
    virtual void setSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets = Rect::ZERO);
    virtual void setFlippedX(bool flipped);
    virtual bool isFlippedX() const { return _flippedX; }
    virtual void setFlippedY(bool flipped);
    virtual bool isFlippedY() const { return _flippedY; }
    virtual void sortAllProtectedChildren();

    Scale9Sprite* resizableSpriteWithCapInsets(const Rect& capInsets) const;

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }
    void setInsetLeft(float value);
    void setInsetTop(float value);
    void setInsetRight(float value);
    void setInsetBottom(float value);
    float getInsetLeft() const { return _insetLeft; }
    float getInsetTop() const { return _insetTop; }
    float getInsetRight() const { return _insetRight; }
    float getInsetBottom() const { return _insetBottom; }
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    Sprite* getSprite() const { return _scale9Image; }
    // 0 normal, 1 grey; other values name no program and are ignored.
    void setState(State state);
    State getState() const { return _brightState; }
    const Vector<Node*>& getProtectedChildren() const { return _protectedChildren; }

    // Node.
    std::string getDescription() const override { return "Scale9Sprite"; }
    void setScaleX(float scaleX) override;
    float getScaleX() const override;
    void setScaleY(float scaleY) override;
    float getScaleY() const override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    float getScale() const override { return getScaleX(); }
    void setAnchorPoint(const Vec2& anchorPoint) override;
    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void cleanup() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

protected:
    Scale9Sprite();

    // Slots in data-model order.
    enum Slot { TOP_LEFT, TOP, TOP_RIGHT, LEFT, CENTRE, RIGHT, BOTTOM_LEFT, BOTTOM, BOTTOM_RIGHT, SLOT_COUNT };

    void createSlices();
    void updateSlicePositions();
    void placeSourceSprite();
    void cleanupSlices();
    void clearProtectedChildren();
    void applyBlendFunc();
    void updateBlendFunc(Texture2D* texture);
    void setInsetsFromCapInsets(const Rect& capInsets);
    void applyInsets();
    void visitSourceSprite(Renderer* renderer, uint32_t flags);
    // A cascade or mask passed to the source sprite, unless it came back here through it.
    template <typename Pass>
    void followSourceSprite(Pass pass)
    {
        if (!_scale9Image || _followingSprite) return;
        _followingSprite = true;
        pass(_scale9Image);
        _followingSprite = false;
    }

    Sprite* _scale9Image = nullptr;
    std::array<Sprite*, SLOT_COUNT> _slices{};
    Vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty = false;
    Rect _spriteRect;
    bool _spriteFrameRotated = false;
    Vec2 _offset;
    Size _originalSize;
    Size _preferredSize;
    Rect _capInsets;
    Rect _capInsetsInternal;
    float _insetLeft = 0.0f;
    float _insetTop = 0.0f;
    float _insetRight = 0.0f;
    float _insetBottom = 0.0f;
    Size _topLeftSize;
    Size _centerSize;
    Size _bottomRightSize;
    Vec2 _centerOffset;
    // Before any sprite is applied the node blends as for straight alpha.
    BlendFunc _blendFunc = BlendFunc::STRAIGHT_ALPHA;
    bool _scale9Enabled = true;
    bool _positionsAreDirty = true;
    bool _spritesGenerated = false;
    bool _flippedX = false;
    bool _flippedY = false;
    bool _isPatch9 = false;
    State _brightState = State::NORMAL;
    DrawEdgeGuard _drawGuard;
    bool _followingSprite = false;
};

} // namespace ui
} // namespace vexel
