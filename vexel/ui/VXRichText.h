#pragma once

#include <string>
#include <vector>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXVector.h"
#include "vexel/math/VXTypes.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace ui {

// One element of a rich text: a run of text, an image or a node, with the colour and opacity
// given to the node made for it.
class RichElement : public Ref {
public:
    enum class Type { TEXT = 0, IMAGE = 1, CUSTOM = 2 };

    RichElement() = default;
    bool init(int tag, const Color3B& color, uint8_t opacity);

    Type _type = static_cast<Type>(-1);
    int _tag = 0;
    Color3B _color = Color3B::WHITE;
    uint8_t _opacity = 255;
};

class RichElementText : public RichElement {
public:
    static RichElementText* create(int tag, const Color3B& color, uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& text, const std::string& fontName,
              float fontSize);

    std::string _text;
    std::string _fontName;
    float _fontSize = 0;
};

class RichElementImage : public RichElement {
public:
    static RichElementImage* create(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);
    bool init(int tag, const Color3B& color, uint8_t opacity, const std::string& filePath);

    std::string _filePath;
};

class RichElementCustomNode : public RichElement {
public:
    static RichElementCustomNode* create(int tag, const Color3B& color, uint8_t opacity, Node* customNode);
    ~RichElementCustomNode() override;
    bool init(int tag, const Color3B& color, uint8_t opacity, Node* customNode);

    Node* _customNode = nullptr;
};

// A block of text runs, images and nodes. Ignoring its custom size (the default) it lays them out
// on one row; otherwise it wraps them into rows of its custom width, stacked down from the top of
// its custom height. Formatting is lazy and runs at the next visit or formatText after a change.
class RichText : public Widget {
public:
    static RichText* create();

    bool init() override;

    void insertElement(RichElement* element, int index);
    void pushBackElement(RichElement* element);
    void removeElement(int index);
    void removeElement(RichElement* element);
    void setVerticalSpace(float space) { _verticalSpace = space; }
    float getVerticalSpace() const { return _verticalSpace; }
    const Vector<RichElement*>& getElements() const { return _richElements; }
    void formatText();

    void ignoreContentAdaptWithSize(bool ignore) override;
    std::string getDescription() const override { return "RichText"; }

protected:
    RichText() = default;

    void initRenderer() override {}
    void adaptRenderers() override;

    void handleTextRenderer(const std::string& text, const std::string& fontName, float fontSize,
                            const Color3B& color, uint8_t opacity);
    void handleImageRenderer(const std::string& filePath);
    void handleCustomRenderer(Node* renderer);
    void pushToContainer(Node* renderer);
    void addNewLine();
    void formatRenderers();

    Vector<RichElement*> _richElements;
    bool _formatTextDirty = true;
    // A layout is under way: its renderers' exits and enters may reach script, which may ask for
    // another; that one waits for the next visit.
    bool _formatting = false;
    std::vector<Vector<Node*>> _elementRenders;
    float _leftSpaceWidth = 0;
    float _verticalSpace = 0;
};

} // namespace ui
} // namespace vexel
