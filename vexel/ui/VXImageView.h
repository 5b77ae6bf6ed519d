#pragma once

#include <string>

#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace ui {

class Scale9Sprite;

// One picture stretched plainly or as nine slices to the widget's size, or at its natural size
// while the widget ignores its custom size. Takes no touches.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& imageFileName, TextureResType texType = TextureResType::FILE);
    static Ref* createInstance();

    bool init() override;
    virtual bool init(const std::string& imageFileName, TextureResType texType = TextureResType::FILE);

    void loadTexture(const std::string& fileName, TextureResType texType = TextureResType::FILE);
    void setTextureRect(const Rect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9Enabled; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return _capInsets; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Node* getVirtualRenderer() override;
    Size getVirtualRendererSize() const override { return _imageTextureSize; }
    std::string getDescription() const override { return "ImageView"; }

protected:
    ImageView() = default;

    void initRenderer() override;
    void onSizeChanged() override;
    void adaptRenderers() override;
    Widget* createCloneInstance() override;
    void copySpecialProperties(Widget* model) override;

    void applyImageTexture();
    void imageTextureScaleChangedWithSize();

    bool _scale9Enabled = false;
    bool _prevIgnoreSize = true;
    Rect _capInsets;
    Scale9Sprite* _imageRenderer = nullptr;
    TextureResType _imageTexType = TextureResType::FILE;
    Size _imageTextureSize;
    bool _imageRendererAdaptDirty = true;
};

} // namespace ui
} // namespace vexel
