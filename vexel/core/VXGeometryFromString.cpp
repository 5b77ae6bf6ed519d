#include "vexel/core/VXGeometryFromString.h"

#include "vexel/core/VXNumberUtils.h"

namespace vexel {

namespace geometry_from_string {

float number(const std::string& piece)
{
    return static_cast<float>(atofTruncated(piece.c_str()));
}

} // namespace geometry_from_string

bool splitWithForm(const std::string& text, std::vector<std::string>& pieces)
{
    pieces.clear();
    if (text.empty()) return false;
    const size_t open = text.find('{');
    const size_t close = text.find('}');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    const std::string content = text.substr(open + 1, close - open - 1);
    if (content.empty() || content.find('{') != std::string::npos) return false;

    size_t start = 0;
    for (;;) {
        const size_t comma = content.find(',', start);
        pieces.push_back(content.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) {
        pieces.clear();
        return false;
    }
    return true;
}

Vec2 PointFromString(const std::string& text)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces)) return Vec2::ZERO;
    return Vec2(geometry_from_string::number(pieces[0]), geometry_from_string::number(pieces[1]));
}

Size SizeFromString(const std::string& text)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(text, pieces)) return Size::ZERO;
    return Size(geometry_from_string::number(pieces[0]), geometry_from_string::number(pieces[1]));
}

Rect RectFromString(const std::string& text)
{
    if (text.empty()) return Rect::ZERO;
    const size_t open = text.find('{');
    size_t close = text.find('}');
    for (int i = 1; i < 3 && close != std::string::npos; ++i) close = text.find('}', close + 1);
    if (open == std::string::npos || close == std::string::npos || close < open) return Rect::ZERO;
    const std::string content = text.substr(open + 1, close - open - 1);

    const size_t pointEnd = content.find('}');
    if (pointEnd == std::string::npos) return Rect::ZERO;
    const size_t comma = content.find(',', pointEnd);
    if (comma == std::string::npos) return Rect::ZERO;

    std::vector<std::string> point;
    std::vector<std::string> size;
    if (!splitWithForm(content.substr(0, comma), point) || !splitWithForm(content.substr(comma + 1), size)) {
        return Rect::ZERO;
    }
    return Rect(geometry_from_string::number(point[0]), geometry_from_string::number(point[1]),
                geometry_from_string::number(size[0]), geometry_from_string::number(size[1]));
}

} // namespace vexel
