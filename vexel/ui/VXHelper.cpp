#include "vexel/ui/VXHelper.h"

#include <vector>

#include "vexel/core/VXDirector.h"
#include "vexel/platform/VXGLView.h"
#include "vexel/scene/VXNode.h"
#include "vexel/ui/VXLayoutComponent.h"
#include "vexel/ui/VXWidget.h"

namespace vexel {
namespace ui {

bool Helper::s_layoutSystemActive = true;

namespace {

// Depth first, each widget before its children, in a loop: a tree of widgets may be as deep as a
// node tree.
template <typename Matches>
Widget* seekWidget(Widget* root, const Matches& matches)
{
    std::vector<Widget*> pending;
    if (root) pending.push_back(root);
    while (!pending.empty()) {
        Widget* widget = pending.back();
        pending.pop_back();
        if (matches(widget)) return widget;
        const Vector<Node*>& children = widget->getChildren();
        for (ssize_t i = children.size(); i-- > 0;)
            if (auto* child = dynamic_cast<Widget*>(children.at(i))) pending.push_back(child);
    }
    return nullptr;
}

// Bytes of the UTF-8 sequence that starts with `lead`; 0 for a byte that cannot start one.
size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

} // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag)
{
    return seekWidget(root, [tag](Widget* w) { return w->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name)
{
    return seekWidget(root, [&name](Widget* w) { return w->getName() == name; });
}

Widget* Helper::seekActionWidgetByActionTag(Widget* root, int tag)
{
    return seekWidget(root, [tag](Widget* w) { return w->getActionTag() == tag; });
}

std::string Helper::getSubStringOfUTF8String(const std::string& str, std::string::size_type start,
                                             std::string::size_type length)
{
    if (length == 0) return std::string();
    const std::string::size_type npos = std::string::npos;
    std::string::size_type begin = npos;
    std::string::size_type end = npos;
    std::string::size_type characters = 0;
    const std::string::size_type last = length == npos || start > npos - length ? npos : start + length;
    size_t offset = 0;
    while (offset < str.size()) {
        const size_t bytes = sequenceLength(static_cast<unsigned char>(str[offset]));
        if (bytes == 0) return std::string();
        if (characters == start) begin = offset;
        if (characters == last) {
            end = offset;
            break;
        }
        offset += bytes;
        ++characters;
    }
    if (begin == npos) return std::string();
    if (end == npos || end > str.size()) end = str.size();
    return str.substr(begin, end - begin);
}

Rect Helper::restrictCapInsetRect(const Rect& capInsets, const Size& textureSize)
{
    float x = capInsets.origin.x;
    float y = capInsets.origin.y;
    float width = capInsets.size.width;
    float height = capInsets.size.height;
    if (textureSize.width < width) {
        x = 0;
        width = 0;
    }
    if (textureSize.height < height) {
        y = 0;
        height = 0;
    }
    return Rect(x, y, width, height);
}

Rect Helper::convertBoundingBoxToScreen(Node* node)
{
    if (!node) return Rect::ZERO;
    Director* director = Director::getInstance();
    GLView* view = director->getOpenGLView();
    if (!view) return Rect::ZERO;
    const Size frame = view->getFrameSize();
    const Size win = director->getWinSize();
    const float sx = view->getScaleX();
    const float sy = view->getScaleY();
    const Size& size = node->getContentSize();
    const Vec2 lb = node->convertToWorldSpace(Vec2::ZERO);
    const Vec2 rt = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(frame.width / 2 + (lb.x - win.width / 2) * sx, frame.height / 2 - (rt.y - win.height / 2) * sy,
                (rt.x - lb.x) * sx, (rt.y - lb.y) * sy);
}

void Helper::doLayout(Node* rootNode)
{
    if (!s_layoutSystemActive || !rootNode) return;
    for (Node* child : rootNode->getChildren()) {
        auto* component = dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::COMPONENT_NAME));
        if (component && child->getParent()) component->refreshLayout();
    }
}

} // namespace ui
} // namespace vexel
