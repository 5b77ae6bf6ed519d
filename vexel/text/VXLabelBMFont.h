#pragma once

#include <string>

#include "vexel/scene/VXNode.h"
#include "vexel/scene/VXProtocols.h"
#include "vexel/text/VXFontDefinition.h"

namespace vexel {

class Label;
class LabelLetter;

// The older bitmap-font label: a node whose only built-in child is a Label showing a ".fnt" font,
// its own content size kept equal to the inner label's.
class LabelBMFont : public Node, public LabelProtocol, public BlendProtocol {
public:
    static LabelBMFont* create();
    static LabelBMFont* create(const std::string& str, const std::string& fntFile, float width = 0,
                               TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    bool initWithString(const std::string& str, const std::string& fntFile, float width = 0,
                        TextHAlignment alignment = TextHAlignment::LEFT, const Vec2& imageOffset = Vec2::ZERO);

    void setFntFile(const std::string& fntFile, const Vec2& imageOffset = Vec2::ZERO);
    const std::string& getFntFile() const { return _fntFile; }

    void setString(const std::string& newString) override;
    const std::string& getString() const override;
    virtual void setAlignment(TextHAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override;
    virtual LabelLetter* getLetter(int index);

    std::string getDescription() const override;
    const Size& getContentSize() const override;
    // Tags address the letters of the inner label.
    Node* getChildByTag(int tag) const override;
    Rect getBoundingBox() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifyRGB(bool isOpacityModifyRGB) override;
    bool isOpacityModifyRGB() const override;

    Label* getInnerLabel() const { return _label; }

protected:
    LabelBMFont();
    ~LabelBMFont() override = default;

    void takeInnerContentSize();

    Label* _label = nullptr;
    std::string _fntFile;
};

} // namespace vexel
