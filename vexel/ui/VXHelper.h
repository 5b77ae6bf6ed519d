#pragma once

#include <string>

#include "vexel/math/VXGeometry.h"

namespace vexel {

class Node;

namespace ui {

class Widget;

// Class-level helpers of the UI: searches of a widget tree, UTF-8 cutting, cap-inset clamping,
// screen boxes, and the layout pass of the layout components.
class Helper {
public:
    // Depth-first, pre-order, through Widget children only; null when nothing matches.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);

    // The characters [start, start + length) of a UTF-8 string; empty for a malformed lead byte.
    static std::string getSubStringOfUTF8String(const std::string& str, std::string::size_type start,
                                                std::string::size_type length);

    // Cap insets that fit the texture: an axis whose inset extent exceeds the texture becomes 0.
    static Rect restrictCapInsetRect(const Rect& capInsets, const Size& textureSize);

    // The node's box in frame coordinates, y pointing down from the top of the frame.
    static Rect convertBoundingBoxToScreen(Node* node);

    // Refreshes the layout components of the node's children, and so on down.
    static void doLayout(Node* rootNode);
    static void changeLayoutSystemActiveState(bool active) { s_layoutSystemActive = active; }

private:
    static bool s_layoutSystemActive;
};

} // namespace ui
} // namespace vexel
