#pragma once

#include <map>
#include <string>

#include <rapidjson/document.h>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/math/VXGeometry.h"

namespace vexel {
namespace ui {
class Widget;
}
} // namespace vexel

namespace vexelstudio {

class WidgetReaderProtocol;

// Turns a UI file exported by the editor, in its JSON form (".json", ".exportjson") or its older
// binary form (".vsb"), into a tree of widgets. Remembers the directory of the file being read, so
// that the widget readers find its textures, and the design size of every file it read; hands the
// file's UI actions to the action manager. Main thread only; one load at a time.
class GUIReader : public vexel::Ref {
public:
    // A handler of a custom widget class: called on its target with the class name, the widget
    // and the parsed "customProperty" text of the widget's options.
    using CustomWidgetHandler = void (vexel::Ref::*)(const std::string& className, vexel::ui::Widget* widget,
                                                     const rapidjson::Value& customProperty);

    static GUIReader* getInstance();
    ~GUIReader() override;

    // The root widget (autoreleased), or null when the file yields no tree.
    vexel::ui::Widget* createWidgetFromJsonFile(const std::string& fileName);
    vexel::ui::Widget* createWidgetFromBinaryFile(const std::string& fileName);

    // A version text of four dot-separated numbers a.b.c.d as a × 1000 + b × 100 + c × 10 + d;
    // 0 for a text shorter than 7 characters.
    static int versionToInteger(const std::string& text);

    void storeFileDesignSize(const std::string& fileName, const vexel::Size& size);
    // The design size recorded for a file; 0 by 0 for a file never read.
    vexel::Size getFileDesignSize(const std::string& fileName) const;

    // The class names of older files ("Panel" is a "Layout", and so on); other names stay.
    static std::string legacyClassName(const std::string& name);
    // The object-factory type of the reader of a class: its class name followed by "Reader".
    static std::string readerClassName(const std::string& name);
    // A new widget of the class (legacy names allowed), or null when no widget class has that name.
    vexel::ui::Widget* createWidgetByClassName(const std::string& name) const;
    // The widget reader registered under the type name, or null.
    WidgetReaderProtocol* readerByName(const std::string& typeName) const;
    // The reader type of the nearest known class of a widget ("WidgetReader" for other widgets, the
    // empty text for none).
    static std::string readerNameForWidget(vexel::ui::Widget* widget);

    // The directory of the UI file read last, ending with '/', or empty.
    const std::string& getFilePath() const { return _filePath; }

    // Registers the handler of a custom widget class; the target is retained until it is replaced.
    void registerCustomWidgetHandler(const std::string& className, vexel::Ref* target, CustomWidgetHandler handler);
    // Calls the handler registered for the class, if there is one.
    void callCustomWidgetHandler(const std::string& className, vexel::ui::Widget* widget,
                                 const rapidjson::Value& customProperty) const;

private:
    GUIReader();
    void rememberDirectoryOf(const std::string& fileName);

    std::string _filePath;
    vexel::ValueMap _fileDesignSizes;
    std::map<std::string, CustomWidgetHandler> _customWidgetHandlers;
    std::map<std::string, vexel::Ref*> _customWidgetTargets;
};

} // namespace vexelstudio
