#pragma once

// The widget option tables (generated from VXWidgetOptions.fbs at build time) and their builders,
// one argument per field in field order. The plain-node readers build their node options with
// the same two functions.
#include "vexel/editor-support/vexelstudio/VXWidgetOptions_generated.h"

namespace vexelstudio {

flatbuffers::Offset<WidgetOptionsTable> createWidgetOptionsTable(
    flatbuffers::FlatBufferBuilder& builder, flatbuffers::Offset<flatbuffers::String> name, int32_t actionTag,
    const OptionsVec2* rotationSkew, int32_t zOrder, bool visible, uint8_t alpha, int32_t tag,
    const OptionsVec2* position, const OptionsVec2* scale, const OptionsVec2* anchorPoint, const OptionsColor* color,
    const OptionsSize* size, bool flipX, bool flipY, bool ignoreSize, bool touchEnabled,
    flatbuffers::Offset<flatbuffers::String> frameEvent, flatbuffers::Offset<flatbuffers::String> customProperty,
    flatbuffers::Offset<flatbuffers::String> callbackType, flatbuffers::Offset<flatbuffers::String> callbackName,
    flatbuffers::Offset<LayoutComponentOptionsTable> layoutComponent);

flatbuffers::Offset<LayoutComponentOptionsTable> createLayoutComponentTable(
    flatbuffers::FlatBufferBuilder& builder, bool positionXPercentEnabled, bool positionYPercentEnabled,
    float positionXPercent, float positionYPercent, bool percentWidthEnabled, bool percentHeightEnabled,
    float percentWidth, float percentHeight, bool stretchWidthEnabled, bool stretchHeightEnabled,
    flatbuffers::Offset<flatbuffers::String> horizontalEdge, flatbuffers::Offset<flatbuffers::String> verticalEdge,
    float leftMargin, float rightMargin, float topMargin, float bottomMargin);

} // namespace vexelstudio
