#include "vexel/scene/VXMenuItem.h"

#include <new>

#include "vexel/actions/VXActionTransform.h"
#include "vexel/core/VXLimits.h"
#include "vexel/core/VXLog.h"
#include "vexel/core/VXRefLink.h"
#include "vexel/core/VXScriptEngineManager.h"
#include "vexel/core/VXScriptEngineProtocol.h"
#include "vexel/core/VXStringUtils.h"
#include "vexel/scene/VXProtocols.h"
#include "vexel/scene/VXSprite.h"
#include "vexel/text/VXLabel.h"
#include "vexel/text/VXLabelAtlas.h"

namespace vexel {

namespace menu_item_detail {

// Tags the zoom of label items and the shown sub-item of toggles; they wrap to negative ints.
const int kZoomActionTag = static_cast<int>(0xc0c05002u);
const int kCurrentItemTag = static_cast<int>(0xc0c05001u);
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
constexpr float kZoomTime = 0.1f;
constexpr float kZoomFactor = 1.2f;

int s_fontSize = 32;
std::string& fontName()
{
    static std::string name = "Marker Felt";
    return name;
}

// Swaps one of a sprite item's images: the new one becomes a child with its tag, the old one goes.
void replaceImage(MenuItemSprite* item, Node*& slot, Node* image, int tag)
{
    if (image == slot) return;
    if (image) {
        // The item holds its images only as children: one addChild refuses (it has a parent, the
        // item's other image among them) is not kept. addChild logs why.
        const bool hadParent = image->getParent() != nullptr;
        item->addChild(image, 0, tag);
        if (hadParent || image->getParent() != item) return;
        image->setAnchorPoint(Vec2(0, 0));
    }
    if (slot) item->removeChild(slot, true);
    slot = image;
}

} // namespace menu_item_detail

namespace mid = menu_item_detail;

// ---- MenuItem

MenuItem* MenuItem::create()
{
    return create(MenuCallback());
}

MenuItem* MenuItem::create(const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItem(),
                              [&](MenuItem* item) { return item->initWithCallback(callback); });
}

bool MenuItem::initWithCallback(const MenuCallback& callback)
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate()
{
    if (!_enabled) return;
    // The callback may let go of the item, or give it another callback: the item is held and the
    // running callback is a copy.
    CallOutScope hold(this);
    if (MenuCallback callback = _callback) callback(this);
    if (_scriptType == 0) return;
    ScriptEngineManager* manager = ScriptEngineManager::getInstanceIfCreated();
    ScriptEngineProtocol* engine = manager ? manager->getScriptEngine() : nullptr;
    if (!engine) return;
    BasicScriptData data(this, nullptr);
    ScriptEvent event(kMenuClickedEvent, &data);
    engine->handleScriptEvent(&event);
}

void MenuItem::selected()
{
    _selected = true;
}

void MenuItem::unselected()
{
    _selected = false;
}

Rect MenuItem::rect() const
{
    return Rect(_position.x - _contentSize.width * _anchorPoint.x, _position.y - _contentSize.height * _anchorPoint.y,
                _contentSize.width, _contentSize.height);
}

std::string MenuItem::getDescription() const
{
    return StringUtils::format("<MenuItem | tag = %d>", _tag);
}

// ---- MenuItemLabel

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItemLabel(),
                              [&](MenuItemLabel* item) { return item->initWithLabel(label, callback); });
}

MenuItemLabel* MenuItemLabel::create(Node* label)
{
    return create(label, MenuCallback());
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback)
{
    initWithCallback(callback);
    _originalScale = 1.0f;
    _colorBackup = Color3B::WHITE;
    _disabledColor = Color3B(126, 126, 126);
    setLabel(label);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemLabel::setLabel(Node* label)
{
    if (label) {
        label->setAnchorPoint(Vec2(0, 0));
        setContentSize(label->getContentSize());
        addChild(label);
    }
    if (_label) removeChild(_label, true);
    _label = label;
}

void MenuItemLabel::setString(const std::string& text)
{
    auto* protocol = dynamic_cast<LabelProtocol*>(_label);
    if (!protocol) {
        log("MenuItemLabel: the item has no label that shows text");
        return;
    }
    protocol->setString(text);
    setContentSize(_label->getContentSize());
}

void MenuItemLabel::activate()
{
    if (!_enabled) return;
    stopAllActions();
    setScale(_originalScale);
    MenuItem::activate();
}

void MenuItemLabel::selected()
{
    if (!_enabled) return;
    MenuItem::selected();
    if (Action* zoom = getActionByTag(mid::kZoomActionTag)) stopAction(zoom);
    else _originalScale = getScale();
    Action* zoomIn = ScaleTo::create(mid::kZoomTime, _originalScale * mid::kZoomFactor);
    zoomIn->setTag(mid::kZoomActionTag);
    runAction(zoomIn);
}

void MenuItemLabel::unselected()
{
    if (!_enabled) return;
    MenuItem::unselected();
    stopActionByTag(mid::kZoomActionTag);
    Action* zoomOut = ScaleTo::create(mid::kZoomTime, _originalScale);
    zoomOut->setTag(mid::kZoomActionTag);
    runAction(zoomOut);
}

void MenuItemLabel::setEnabled(bool enabled)
{
    if (_enabled != enabled) {
        if (!enabled) {
            _colorBackup = getColor();
            setColor(_disabledColor);
        } else {
            setColor(_colorBackup);
        }
    }
    MenuItem::setEnabled(enabled);
}

// ---- MenuItemAtlasFont

MenuItemAtlasFont* MenuItemAtlasFont::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap)
{
    return create(text, charMapFile, itemWidth, itemHeight, startCharMap, MenuCallback());
}

MenuItemAtlasFont* MenuItemAtlasFont::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                             int itemHeight, char startCharMap, const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItemAtlasFont(), [&](MenuItemAtlasFont* item) {
        return item->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap, callback);
    });
}

bool MenuItemAtlasFont::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                       int itemHeight, char startCharMap, const MenuCallback& callback)
{
    LabelAtlas* label = LabelAtlas::create();
    if (!label || !label->initWithString(text, charMapFile, itemWidth, itemHeight, startCharMap)) {
        log("MenuItemAtlasFont: no character map label from \"%s\"", charMapFile.c_str());
        return false;
    }
    return initWithLabel(label, callback);
}

// ---- MenuItemFont

MenuItemFont* MenuItemFont::create(const std::string& text)
{
    return create(text, MenuCallback());
}

MenuItemFont* MenuItemFont::create(const std::string& text, const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItemFont(),
                              [&](MenuItemFont* item) { return item->initWithString(text, callback); });
}

void MenuItemFont::setFontSize(int size)
{
    if (!limits::withinLimit("MenuItemFont", "font size", size, limits::kMaxFontSize)) return;
    mid::s_fontSize = size;
}

int MenuItemFont::getFontSize()
{
    return mid::s_fontSize;
}

void MenuItemFont::setFontName(const std::string& name)
{
    mid::fontName() = name;
}

const std::string& MenuItemFont::getFontName()
{
    return mid::fontName();
}

bool MenuItemFont::initWithString(const std::string& text, const MenuCallback& callback)
{
    _fontName = mid::fontName();
    _fontSize = mid::s_fontSize;
    Label* label = Label::createWithSystemFont(text, _fontName, static_cast<float>(_fontSize), Size::ZERO,
                                               TextHAlignment::LEFT, TextVAlignment::TOP);
    if (!label) {
        log("MenuItemFont: no label in the font \"%s\"", _fontName.c_str());
        return false;
    }
    return initWithLabel(label, callback);
}

void MenuItemFont::setFontSizeObj(int size)
{
    if (!limits::withinLimit("MenuItemFont", "font size", size, limits::kMaxFontSize)) return;
    _fontSize = size;
    auto* label = dynamic_cast<Label*>(_label);
    if (!label) return;
    label->setSystemFontSize(static_cast<float>(size));
    setContentSize(label->getContentSize());
}

void MenuItemFont::setFontNameObj(const std::string& name)
{
    _fontName = name;
    auto* label = dynamic_cast<Label*>(_label);
    if (!label) return;
    label->setSystemFontName(name);
    setContentSize(label->getContentSize());
}

// ---- MenuItemSprite

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite)
{
    return create(normalSprite, selectedSprite, disabledSprite, MenuCallback());
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, const MenuCallback& callback)
{
    return create(normalSprite, selectedSprite, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                       const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItemSprite(), [&](MenuItemSprite* item) {
        return item->initWithNormalSprite(normalSprite, selectedSprite, disabledSprite, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normalSprite, Node* selectedSprite, Node* disabledSprite,
                                          const MenuCallback& callback)
{
    initWithCallback(callback);
    setNormalImage(normalSprite);
    setSelectedImage(selectedSprite);
    setDisabledImage(disabledSprite);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemSprite::setNormalImage(Node* image)
{
    if (image == _normalImage) return;
    // The item's size and what it shows come from its normal image; it keeps the one it has.
    if (!image && _normalImage) {
        log("MenuItemSprite: the normal image cannot be taken away");
        return;
    }
    mid::replaceImage(this, _normalImage, image, mid::kNormalTag);
    if (_normalImage) setContentSize(_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    if (image == _normalImage) return;
    mid::replaceImage(this, _selectedImage, image, mid::kSelectedTag);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    if (image == _normalImage) return;
    mid::replaceImage(this, _disabledImage, image, mid::kDisabledTag);
    updateImagesVisibility();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    if (!_normalImage) return;
    if (_disabledImage) _disabledImage->setVisible(false);
    if (_selectedImage) {
        _normalImage->setVisible(false);
        _selectedImage->setVisible(true);
    } else {
        _normalImage->setVisible(true);
    }
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    if (!_normalImage) return;
    _normalImage->setVisible(true);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(false);
}

void MenuItemSprite::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    const bool showDisabled = !_enabled && _disabledImage;
    if (_normalImage) _normalImage->setVisible(!showDisabled);
    if (_selectedImage) _selectedImage->setVisible(false);
    if (_disabledImage) _disabledImage->setVisible(showDisabled);
}

// ---- MenuItemImage

namespace menu_item_detail {

Node* spriteOrNull(const std::string& file)
{
    return file.empty() ? nullptr : Sprite::create(file);
}

} // namespace menu_item_detail

MenuItemImage* MenuItemImage::create()
{
    return createAutoreleased(new (std::nothrow) MenuItemImage(), [](MenuItemImage* item) { return item->init(); });
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage)
{
    return create(normalImage, selectedImage, disabledImage, MenuCallback());
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const MenuCallback& callback)
{
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const MenuCallback& callback)
{
    return createAutoreleased(new (std::nothrow) MenuItemImage(), [&](MenuItemImage* item) {
        return item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemImage::init()
{
    return initWithNormalImage("", "", "", MenuCallback());
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const MenuCallback& callback)
{
    return initWithNormalSprite(mid::spriteOrNull(normalImage), mid::spriteOrNull(selectedImage),
                                mid::spriteOrNull(disabledImage), callback);
}

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    setNormalImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame)
{
    setSelectedImage(Sprite::createWithSpriteFrame(frame));
}

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame)
{
    setDisabledImage(Sprite::createWithSpriteFrame(frame));
}

// ---- MenuItemToggle

MenuItemToggle* MenuItemToggle::create()
{
    return create(nullptr);
}

MenuItemToggle* MenuItemToggle::create(MenuItem* item)
{
    return createAutoreleased(new (std::nothrow) MenuItemToggle(),
                              [&](MenuItemToggle* toggle) { return toggle->initWithItem(item); });
}

MenuItemToggle::~MenuItemToggle()
{
    for (MenuItem* item : _subItems) item->cleanup();
}

bool MenuItemToggle::initWithItem(MenuItem* item)
{
    initWithCallback(MenuCallback());
    if (item) _subItems.pushBack(item);
    // No index is shown yet, so that the first selection below always takes effect.
    _selectedIndex = UINT32_MAX;
    setSelectedIndex(0);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

void MenuItemToggle::addSubItem(MenuItem* item)
{
    if (item) _subItems.pushBack(item);
}

void MenuItemToggle::setSubItems(const Vector<MenuItem*>& items)
{
    _subItems = items;
}

void MenuItemToggle::setSelectedIndex(unsigned int index)
{
    if (index == _selectedIndex || _subItems.empty()) return;
    if (index >= static_cast<unsigned int>(_subItems.size())) {
        log("MenuItemToggle: index %u is past the %d sub-items", index, static_cast<int>(_subItems.size()));
        return;
    }
    _selectedIndex = index;
    removeChildByTag(mid::kCurrentItemTag, false);
    MenuItem* item = _subItems.at(index);
    addChild(item, 0, mid::kCurrentItemTag);
    const Size& size = item->getContentSize();
    setContentSize(size);
    item->setPosition(size.width / 2, size.height / 2);
}

MenuItem* MenuItemToggle::getSelectedItem()
{
    MenuItem* item = _subItems.at(static_cast<ssize_t>(_selectedIndex));
    if (!item) log("MenuItemToggle: no sub-item at index %u", _selectedIndex);
    return item;
}

void MenuItemToggle::activate()
{
    if (!_enabled) return;
    if (_subItems.empty()) {
        log("MenuItemToggle: a toggle without sub-items has nothing to switch to");
    } else {
        setSelectedIndex((_selectedIndex + 1) % static_cast<unsigned int>(_subItems.size()));
    }
    MenuItem::activate();
}

void MenuItemToggle::selected()
{
    MenuItem::selected();
    if (MenuItem* item = getSelectedItem()) item->selected();
}

void MenuItemToggle::unselected()
{
    MenuItem::unselected();
    if (MenuItem* item = getSelectedItem()) item->unselected();
}

void MenuItemToggle::setEnabled(bool enabled)
{
    if (_enabled == enabled) return;
    MenuItem::setEnabled(enabled);
    for (MenuItem* item : _subItems) item->setEnabled(enabled);
}

} // namespace vexel
