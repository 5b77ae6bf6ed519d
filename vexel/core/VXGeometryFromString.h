#pragma once

#include <string>
#include <vector>

#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXVec2.h"

namespace vexel {

// Parsers of the brace forms that property lists use. Numbers go through atofTruncated; any
// malformed text gives zero.

// Splits the text between the first "{" and the first "}" at its commas. True only for exactly two
// non-empty pieces; otherwise the list is emptied.
bool splitWithForm(const std::string& text, std::vector<std::string>& pieces);

// {x,y}
Vec2 PointFromString(const std::string& text);
// {w,h}
Size SizeFromString(const std::string& text);
// {{x,y},{w,h}}
Rect RectFromString(const std::string& text);

} // namespace vexel
