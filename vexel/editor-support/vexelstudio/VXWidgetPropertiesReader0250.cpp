// The reader of UI files older than version 0.2.5.0: it knows a fixed list of classes and reads
// each with the older key set itself.
#include <cstdint>
#include <string>

#include "vexel/core/VXDirector.h"
#include "vexel/editor-support/vexelstudio/VXJsonFieldReader.h"
#include "vexel/editor-support/vexelstudio/VXReaderSupport.h"
#include "vexel/editor-support/vexelstudio/VXWidgetPropertiesReader.h"
#include "vexel/editor-support/vexelstudio/VXWidgetReader.h"
#include "vexel/ui/VXButton.h"
#include "vexel/ui/VXCheckBox.h"
#include "vexel/ui/VXImageView.h"
#include "vexel/ui/VXLayout.h"
#include "vexel/ui/VXListView.h"
#include "vexel/ui/VXLoadingBar.h"
#include "vexel/ui/VXScrollView.h"
#include "vexel/ui/VXSlider.h"
#include "vexel/ui/VXText.h"
#include "vexel/ui/VXTextField.h"

using vexel::Color3B;
using vexel::Rect;
using vexel::Size;
using vexel::Vec2;
using vexel::ui::Widget;

namespace vexelstudio {
namespace {

using PropertyOperation = void (WidgetPropertiesReader0250::*)(Widget*, const rapidjson::Value&);

struct OldWidgetClass {
    const char* className;
    Widget* (*create)();
    PropertyOperation read;
};

template <typename T>
Widget* createOldWidget()
{
    return T::create();
}

const OldWidgetClass kOldWidgetClasses[] = {
    {"Button", &createOldWidget<vexel::ui::Button>, &WidgetPropertiesReader0250::readButtonProps},
    {"TextButton", &createOldWidget<vexel::ui::Button>, &WidgetPropertiesReader0250::readButtonProps},
    {"CheckBox", &createOldWidget<vexel::ui::CheckBox>, &WidgetPropertiesReader0250::readCheckBoxProps},
    {"Label", &createOldWidget<vexel::ui::Text>, &WidgetPropertiesReader0250::readLabelProps},
    {"TextArea", &createOldWidget<vexel::ui::Text>, &WidgetPropertiesReader0250::readLabelProps},
    {"LabelAtlas", &createOldWidget<vexel::ui::TextAtlas>, &WidgetPropertiesReader0250::readLabelAtlasProps},
    {"LabelBMFont", &createOldWidget<vexel::ui::TextBMFont>, &WidgetPropertiesReader0250::readLabelBMFontProps},
    {"LoadingBar", &createOldWidget<vexel::ui::LoadingBar>, &WidgetPropertiesReader0250::readLoadingBarProps},
    {"ScrollView", &createOldWidget<vexel::ui::ScrollView>, &WidgetPropertiesReader0250::readScrollViewProps},
    {"DragPanel", &createOldWidget<vexel::ui::ScrollView>, &WidgetPropertiesReader0250::readScrollViewProps},
    {"TextField", &createOldWidget<vexel::ui::TextField>, &WidgetPropertiesReader0250::readTextFieldProps},
    {"ImageView", &createOldWidget<vexel::ui::ImageView>, &WidgetPropertiesReader0250::readImageViewProps},
    {"Panel", &createOldWidget<vexel::ui::Layout>, &WidgetPropertiesReader0250::readPanelProps},
    {"Slider", &createOldWidget<vexel::ui::Slider>, &WidgetPropertiesReader0250::readSliderProps},
};

const JsonFieldReader& oldJson() { return *JsonFieldReader::getInstance(); }

// A colour channel of these files: 255 when the key is absent, its low byte when present.
uint8_t oldChannel(const rapidjson::Value& options, const char* key)
{
    const JsonFieldReader& j = oldJson();
    return static_cast<uint8_t>(j.hasMember(options, key) ? j.getIntValue(options, key, 0) : 255);
}

Color3B oldColor(const rapidjson::Value& options, const char* r, const char* g, const char* b)
{
    return Color3B(static_cast<uint8_t>(oldJson().getIntValue(options, r, 0)),
                   static_cast<uint8_t>(oldJson().getIntValue(options, g, 0)),
                   static_cast<uint8_t>(oldJson().getIntValue(options, b, 0)));
}

Rect oldCapInsets(const rapidjson::Value& options)
{
    const JsonFieldReader& j = oldJson();
    return Rect(j.getFloatValue(options, "capInsetsX", 0), j.getFloatValue(options, "capInsetsY", 0),
                j.getFloatValue(options, "capInsetsWidth", 0), j.getFloatValue(options, "capInsetsHeight", 0));
}

// A text key, the empty text when it is missing or null.
std::string oldText(const rapidjson::Value& options, const char* key)
{
    return oldJson().getStringValue(options, key, "");
}

bool bothPresent(const rapidjson::Value& options, const char* first, const char* second)
{
    return oldJson().hasMember(options, first) && oldJson().hasMember(options, second);
}

} // namespace

Widget* WidgetPropertiesReader0250::widgetFromJson(const rapidjson::Value& node)
{
    const JsonFieldReader& j = oldJson();
    const std::string className = j.getStringValue(node, "classname", "");
    const OldWidgetClass* kind = nullptr;
    for (const OldWidgetClass& candidate : kOldWidgetClasses)
        if (className == candidate.className) kind = &candidate;
    if (!kind) return nullptr;
    Widget* widget = kind->create();
    if (!widget || !enterNode()) return nullptr;
    (this->*(kind->read))(widget, j.getSubDictionary(node, "options"));
    for (int i = 0; i < j.getArrayCount(node, "children", 0); ++i) {
        if (Widget* child = widgetFromJson(j.getArrayItem(node, "children", i))) widget->addChild(child);
    }
    leaveNode();
    return widget;
}

std::string WidgetPropertiesReader0250::textureName(const rapidjson::Value& options, const char* key,
                                                    int* resourceType) const
{
    const std::string name = oldText(options, key);
    if (oldJson().getBoolValue(options, "useMergedTexture", false)) {
        *resourceType = int(Widget::TextureResType::SPRITE_FRAME);
        return name;
    }
    *resourceType = int(Widget::TextureResType::FILE);
    return name.empty() ? std::string() : WidgetReader::fileInUIDirectory(name);
}

void WidgetPropertiesReader0250::readWidgetProps(Widget* widget, const rapidjson::Value& options)
{
    const JsonFieldReader& j = oldJson();
    if (j.hasMember(options, "ignoreSize")) widget->ignoreContentAdaptWithSize(j.getBoolValue(options, "ignoreSize", false));
    widget->setContentSize(Size(j.getFloatValue(options, "width", 0), j.getFloatValue(options, "height", 0)));
    widget->setTag(j.getIntValue(options, "tag", 0));
    widget->setActionTag(j.getIntValue(options, "actiontag", 0));
    widget->setTouchEnabled(j.getBoolValue(options, "touchAble", false));
    widget->setName(j.getStringValue(options, "name", "default"));
    widget->setPosition(Vec2(j.getFloatValue(options, "x", 0), j.getFloatValue(options, "y", 0)));
    if (j.hasMember(options, "scaleX")) widget->setScaleX(j.getFloatValue(options, "scaleX", 0));
    if (j.hasMember(options, "scaleY")) widget->setScaleY(j.getFloatValue(options, "scaleY", 0));
    if (j.hasMember(options, "rotation")) widget->setRotation(j.getFloatValue(options, "rotation", 0));
    if (j.hasMember(options, "visible")) widget->setVisible(j.getBoolValue(options, "visible", false));
    widget->setLocalZOrder(j.getIntValue(options, "ZOrder", 0));
}

// The same keys and rules as the widget readers' colour keys.
void WidgetPropertiesReader0250::readColorProps(Widget* widget, const rapidjson::Value& options)
{
    WidgetReader::getInstance()->setColorPropertiesFromJson(widget, options);
}

void WidgetPropertiesReader0250::readButtonProps(Widget* widget, const rapidjson::Value& options)
{
    auto* button = dynamic_cast<vexel::ui::Button*>(widget);
    if (!button) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    const bool scale9 = j.getBoolValue(options, "scale9Enable", false);
    button->setScale9Enabled(scale9);
    int type = 0;
    const std::string normal = textureName(options, "normal", &type);
    const std::string pressed = textureName(options, "pressed", &type);
    const std::string disabled = textureName(options, "disabled", &type);
    button->loadTextures(normal, pressed, disabled, static_cast<Widget::TextureResType>(type));
    if (scale9) {
        button->setCapInsets(oldCapInsets(options));
        if (bothPresent(options, "scale9Width", "scale9Height"))
            button->setContentSize(Size(j.getFloatValue(options, "scale9Width", 0), j.getFloatValue(options, "scale9Height", 0)));
    }
    if (const char* text = j.getStringValue(options, "text", nullptr)) button->setTitleText(text);
    button->setTitleColor(Color3B(oldChannel(options, "textColorR"), oldChannel(options, "textColorG"),
                                  oldChannel(options, "textColorB")));
    if (j.hasMember(options, "fontSize")) button->setTitleFontSize(static_cast<float>(j.getIntValue(options, "fontSize", 0)));
    if (j.hasMember(options, "fontName")) button->setTitleFontName(WidgetReader::confinedName(oldText(options, "fontName")));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readCheckBoxProps(Widget* widget, const rapidjson::Value& options)
{
    auto* box = dynamic_cast<vexel::ui::CheckBox*>(widget);
    if (!box) return;
    readWidgetProps(widget, options);
    int type = 0;
    const std::string background = textureName(options, "backGroundBox", &type);
    const std::string selected = textureName(options, "backGroundBoxSelected", &type);
    const std::string cross = textureName(options, "frontCross", &type);
    const std::string backgroundDisabled = textureName(options, "backGroundBoxDisabled", &type);
    const std::string crossDisabled = textureName(options, "frontCrossDisabled", &type);
    box->loadTextures(background, selected, cross, backgroundDisabled, crossDisabled,
                      static_cast<Widget::TextureResType>(type));
    box->setSelected(oldJson().getBoolValue(options, "selectedState", false));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readImageViewProps(Widget* widget, const rapidjson::Value& options)
{
    auto* image = dynamic_cast<vexel::ui::ImageView*>(widget);
    if (!image) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    const bool scale9 = j.hasMember(options, "scale9Enable") && j.getBoolValue(options, "scale9Enable", false);
    image->setScale9Enabled(scale9);
    int type = 0;
    const std::string file = textureName(options, "fileName", &type);
    image->loadTexture(file, static_cast<Widget::TextureResType>(type));
    if (scale9) {
        if (bothPresent(options, "scale9Width", "scale9Height"))
            image->setContentSize(Size(j.getFloatValue(options, "scale9Width", 0), j.getFloatValue(options, "scale9Height", 0)));
        image->setCapInsets(oldCapInsets(options));
    }
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readLabelProps(Widget* widget, const rapidjson::Value& options)
{
    auto* text = dynamic_cast<vexel::ui::Text*>(widget);
    if (!text) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    text->setTouchScaleChangeEnabled(j.getBoolValue(options, "touchScaleEnable", false));
    text->setString(oldText(options, "text"));
    if (j.hasMember(options, "fontSize")) text->setFontSize(static_cast<float>(j.getIntValue(options, "fontSize", 0)));
    if (j.hasMember(options, "fontName")) text->setFontName(WidgetReader::confinedName(oldText(options, "fontName")));
    if (bothPresent(options, "areaWidth", "areaHeight"))
        text->setTextAreaSize(Size(j.getFloatValue(options, "areaWidth", 0), j.getFloatValue(options, "areaHeight", 0)));
    if (j.hasMember(options, "hAlignment"))
        text->setTextHorizontalAlignment(static_cast<vexel::TextHAlignment>(j.getIntValue(options, "hAlignment", 0)));
    if (j.hasMember(options, "vAlignment"))
        text->setTextVerticalAlignment(static_cast<vexel::TextVAlignment>(j.getIntValue(options, "vAlignment", 0)));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readLabelAtlasProps(Widget* widget, const rapidjson::Value& options)
{
    auto* atlas = dynamic_cast<vexel::ui::TextAtlas*>(widget);
    if (!atlas) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    const bool complete = j.hasMember(options, "stringValue") && j.hasMember(options, "charMapFile") &&
        j.hasMember(options, "itemWidth") && j.hasMember(options, "itemHeight") && j.hasMember(options, "startCharMap");
    const std::string charMap = oldText(options, "charMapFile");
    if (complete && !charMap.empty()) {
        // Item sizes are given in pixels of the design; the label counts in points.
        float scale = vexel::Director::getInstance()->getContentScaleFactor();
        if (!(scale > 0)) scale = 1;
        const int width = truncateToInt(static_cast<float>(j.getIntValue(options, "itemWidth", 0)) / scale);
        const int height = truncateToInt(static_cast<float>(j.getIntValue(options, "itemHeight", 0)) / scale);
        const std::string file = WidgetReader::fileInUIDirectory(charMap);
        if (!file.empty())
            atlas->setProperty(oldText(options, "stringValue"), file, width, height, oldText(options, "startCharMap"));
    }
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readLabelBMFontProps(Widget* widget, const rapidjson::Value& options)
{
    auto* label = dynamic_cast<vexel::ui::TextBMFont*>(widget);
    if (!label) return;
    readWidgetProps(widget, options);
    const std::string font = oldText(options, "fileName");
    if (!font.empty()) label->setFntFile(WidgetReader::fileInUIDirectory(font));
    label->setString(oldText(options, "text"));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readLoadingBarProps(Widget* widget, const rapidjson::Value& options)
{
    auto* bar = dynamic_cast<vexel::ui::LoadingBar*>(widget);
    if (!bar) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    int type = 0;
    const std::string texture = textureName(options, "texture", &type);
    bar->loadTexture(texture, static_cast<Widget::TextureResType>(type));
    bar->setDirection(static_cast<vexel::ui::LoadingBar::Direction>(j.getIntValue(options, "direction", 0)));
    bar->setPercent(static_cast<float>(j.getIntValue(options, "percent", 0)));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readSliderProps(Widget* widget, const rapidjson::Value& options)
{
    auto* slider = dynamic_cast<vexel::ui::Slider*>(widget);
    if (!slider) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    const bool scale9 = j.getBoolValue(options, "barTextureScale9Enable", false);
    slider->setScale9Enabled(scale9);
    int type = 0;
    if (j.hasMember(options, "barFileName")) {
        const std::string bar = textureName(options, "barFileName", &type);
        slider->loadBarTexture(bar, static_cast<Widget::TextureResType>(type));
        if (scale9) slider->setContentSize(Size(j.getFloatValue(options, "length", 0), slider->getContentSize().height));
    }
    const std::string normal = textureName(options, "ballNormal", &type);
    const std::string pressed = textureName(options, "ballPressed", &type);
    const std::string disabled = textureName(options, "ballDisabled", &type);
    slider->loadSlidBallTextures(normal, pressed, disabled, static_cast<Widget::TextureResType>(type));
    slider->setPercent(j.getIntValue(options, "percent", 0));
    const std::string progress = textureName(options, "progressBarFileName", &type);
    slider->loadProgressBarTexture(progress, static_cast<Widget::TextureResType>(type));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readTextFieldProps(Widget* widget, const rapidjson::Value& options)
{
    auto* field = dynamic_cast<vexel::ui::TextField*>(widget);
    if (!field) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    if (j.hasMember(options, "placeHolder")) field->setPlaceHolder(oldText(options, "placeHolder"));
    field->setString(oldText(options, "text"));
    if (j.hasMember(options, "fontSize")) field->setFontSize(j.getIntValue(options, "fontSize", 0));
    if (j.hasMember(options, "fontName")) field->setFontName(WidgetReader::confinedName(oldText(options, "fontName")));
    if (bothPresent(options, "touchSizeWidth", "touchSizeHeight"))
        field->setTouchSize(Size(j.getFloatValue(options, "touchSizeWidth", 0), j.getFloatValue(options, "touchSizeHeight", 0)));
    const bool limited = j.getBoolValue(options, "maxLengthEnable", false);
    field->setMaxLengthEnabled(limited);
    if (limited) field->setMaxLength(j.getIntValue(options, "maxLength", 0));
    const bool password = j.getBoolValue(options, "passwordEnable", false);
    field->setPasswordEnabled(password);
    if (password) {
        if (const char* style = j.getStringValue(options, "passwordStyleText", nullptr)) field->setPasswordStyleText(style);
    }
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readPanelProps(Widget* widget, const rapidjson::Value& options)
{
    auto* panel = dynamic_cast<vexel::ui::Layout*>(widget);
    if (!panel) return;
    const JsonFieldReader& j = oldJson();
    readWidgetProps(widget, options);
    // Older files leave a scroll view's clipping as the view has it.
    if (!dynamic_cast<vexel::ui::ScrollView*>(widget)) panel->setClippingEnabled(j.getBoolValue(options, "clipAble", false));
    const bool scale9 = j.getBoolValue(options, "backGroundScale9Enable", false);
    panel->setBackGroundImageScale9Enabled(scale9);
    panel->setBackGroundColorVector(Vec2(j.getFloatValue(options, "vectorX", 0), j.getFloatValue(options, "vectorY", 0)));
    panel->setBackGroundColorType(static_cast<vexel::ui::Layout::BackGroundColorType>(j.getIntValue(options, "colorType", 0)));
    panel->setBackGroundColor(oldColor(options, "bgStartColorR", "bgStartColorG", "bgStartColorB"),
                              oldColor(options, "bgEndColorR", "bgEndColorG", "bgEndColorB"));
    panel->setBackGroundColor(oldColor(options, "bgColorR", "bgColorG", "bgColorB"));
    panel->setBackGroundColorOpacity(static_cast<uint8_t>(j.getIntValue(options, "bgColorOpacity", 0)));
    int type = 0;
    const std::string image = textureName(options, "backGroundImage", &type);
    panel->setBackGroundImage(image, static_cast<Widget::TextureResType>(type));
    if (scale9) panel->setBackGroundImageCapInsets(oldCapInsets(options));
    readColorProps(widget, options);
}

void WidgetPropertiesReader0250::readScrollViewProps(Widget* widget, const rapidjson::Value& options)
{
    auto* scroll = dynamic_cast<vexel::ui::ScrollView*>(widget);
    if (!scroll) return;
    const JsonFieldReader& j = oldJson();
    readPanelProps(widget, options);
    scroll->setInnerContainerSize(Size(j.getFloatValue(options, "innerWidth", 0), j.getFloatValue(options, "innerHeight", 0)));
    scroll->setDirection(
        static_cast<vexel::ui::ScrollView::Direction>(truncateToInt(j.getFloatValue(options, "direction", 0))));
    scroll->setBounceEnabled(j.getBoolValue(options, "bounceEnable", false));
}

} // namespace vexelstudio
