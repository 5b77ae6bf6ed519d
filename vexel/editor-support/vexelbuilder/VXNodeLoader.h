#pragma once

#include <array>
#include <string>

#include "vexel/core/VXRef.h"
#include "vexel/core/VXValue.h"
#include "vexel/editor-support/vexelbuilder/VXBCallbacks.h"
#include "vexel/math/VXGeometry.h"
#include "vexel/math/VXTypes.h"

namespace vexel {
class Animation;
class Node;
class SpriteFrame;
class Texture2D;
}

namespace vexelbuilder {

class VXBReader;

// Property types of a node record, as the file numbers them.
enum class PropertyType : int {
    Position = 0, Size, Point, PointLock, ScaleLock, Degrees, Integer, Float, FloatVar, Check, SpriteFrame,
    Texture, Byte, Color3, Color4FVar, Flip, BlendFunc, FontFile, Text, FontName, IntegerLabeled, Block,
    Animation, SubFile, String, BlockControl, FloatScale, FloatXY,
};
constexpr int kPropertyTypeCount = 28;

// A menu callback found for a Block property: the handler and the object it is called on.
struct BlockBinding {
    SEL_MenuHandler handler = nullptr;
    vexel::Ref* target = nullptr;
};

// A control callback found for a BlockControl property, with the control events it answers.
struct BlockControlBinding {
    vexel::extension::ControlHandler handler = nullptr;
    vexel::Ref* target = nullptr;
    int controlEvents = 0;
};

using FloatPair = std::array<float, 2>;
using Color4FPair = std::array<vexel::Color4F, 2>;
using FlipPair = std::array<bool, 2>;

// Stored positions to points by the position type; sizes by the size type; scales by the scale type.
vexel::Vec2 getAbsolutePosition(const vexel::Vec2& point, int positionType, const vexel::Size& containerSize,
                                const std::string& propertyName);
vexel::Size getAbsoluteSize(float width, float height, int sizeType, const vexel::Size& containerSize);
void setRelativeScale(vexel::Node* node, float scaleX, float scaleY, int scaleType, const std::string& propertyName);

// Makes the node of one node class and turns the properties of its record into calls on it. The
// parse operations read a value (and always read all of it, so that the stream stays in step); the
// apply operations set it. Class loaders override the apply operations of their own property names
// and hand every other name to this base, which knows what every node has.
class NodeLoader : public vexel::Ref {
public:
    static NodeLoader* create();

    virtual vexel::Node* loadNode(vexel::Node* parent, VXBReader* reader);
    virtual void parseProperties(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual vexel::ValueMap& getCustomProperties() { return _customProperties; }

protected:
    virtual vexel::Node* createNode(vexel::Node* parent, VXBReader* reader);

    virtual vexel::Vec2 parsePosition(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual vexel::Vec2 parsePoint(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual vexel::Vec2 parsePointLock(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual vexel::Size parseSize(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual FloatPair parseScaleLock(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual float parseFloat(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual float parseDegrees(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual float parseFloatScale(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual int parseInteger(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual int parseIntegerLabeled(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual FloatPair parseFloatVar(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual bool parseCheck(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual vexel::SpriteFrame* parseSpriteFrame(vexel::Node* node, vexel::Node* parent, VXBReader* reader,
                                                 const std::string& name);
    virtual vexel::Animation* parseAnimation(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual vexel::Texture2D* parseTexture(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual unsigned char parseByte(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual vexel::Color3B parseColor3(vexel::Node* node, vexel::Node* parent, VXBReader* reader, const std::string& name);
    virtual Color4FPair parseColor4FVar(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual FlipPair parseFlip(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual vexel::BlendFunc parseBlendFunc(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual std::string parseFontFile(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual std::string parseString(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual std::string parseText(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual std::string parseFontName(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual bool parseBlock(vexel::Node* node, vexel::Node* parent, VXBReader* reader, BlockBinding& binding);
    virtual bool parseBlockControl(vexel::Node* node, vexel::Node* parent, VXBReader* reader,
                                   BlockControlBinding& binding);
    virtual vexel::Node* parseSubFile(vexel::Node* node, vexel::Node* parent, VXBReader* reader);
    virtual FloatPair parseFloatXY(vexel::Node* node, vexel::Node* parent, VXBReader* reader);

    virtual void applyPosition(vexel::Node* node, vexel::Node* parent, const std::string& name, const vexel::Vec2& value,
                               VXBReader* reader);
    virtual void applyPoint(vexel::Node* node, vexel::Node* parent, const std::string& name, const vexel::Vec2& value,
                            VXBReader* reader);
    virtual void applyPointLock(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                const vexel::Vec2& value, VXBReader* reader);
    virtual void applySize(vexel::Node* node, vexel::Node* parent, const std::string& name, const vexel::Size& value,
                           VXBReader* reader);
    virtual void applyScaleLock(vexel::Node* node, vexel::Node* parent, const std::string& name, const FloatPair& value,
                                VXBReader* reader);
    virtual void applyFloat(vexel::Node* node, vexel::Node* parent, const std::string& name, float value,
                            VXBReader* reader);
    virtual void applyDegrees(vexel::Node* node, vexel::Node* parent, const std::string& name, float value,
                              VXBReader* reader);
    virtual void applyFloatScale(vexel::Node* node, vexel::Node* parent, const std::string& name, float value,
                                 VXBReader* reader);
    virtual void applyInteger(vexel::Node* node, vexel::Node* parent, const std::string& name, int value,
                              VXBReader* reader);
    virtual void applyIntegerLabeled(vexel::Node* node, vexel::Node* parent, const std::string& name, int value,
                                     VXBReader* reader);
    virtual void applyFloatVar(vexel::Node* node, vexel::Node* parent, const std::string& name, const FloatPair& value,
                               VXBReader* reader);
    virtual void applyFloatXY(vexel::Node* node, vexel::Node* parent, const std::string& name, const FloatPair& value,
                              VXBReader* reader);
    virtual void applyCheck(vexel::Node* node, vexel::Node* parent, const std::string& name, bool value,
                            VXBReader* reader);
    virtual void applySpriteFrame(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                  vexel::SpriteFrame* value, VXBReader* reader);
    virtual void applyAnimation(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                vexel::Animation* value, VXBReader* reader);
    virtual void applyTexture(vexel::Node* node, vexel::Node* parent, const std::string& name, vexel::Texture2D* value,
                              VXBReader* reader);
    virtual void applyByte(vexel::Node* node, vexel::Node* parent, const std::string& name, unsigned char value,
                           VXBReader* reader);
    virtual void applyColor3(vexel::Node* node, vexel::Node* parent, const std::string& name,
                             const vexel::Color3B& value, VXBReader* reader);
    virtual void applyColor4FVar(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                 const Color4FPair& value, VXBReader* reader);
    virtual void applyFlip(vexel::Node* node, vexel::Node* parent, const std::string& name,
                           const FlipPair& value, VXBReader* reader);
    virtual void applyBlendFunc(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                const vexel::BlendFunc& value, VXBReader* reader);
    virtual void applyFontFile(vexel::Node* node, vexel::Node* parent, const std::string& name,
                               const std::string& value, VXBReader* reader);
    virtual void applyString(vexel::Node* node, vexel::Node* parent, const std::string& name,
                             const std::string& value, VXBReader* reader);
    virtual void applyText(vexel::Node* node, vexel::Node* parent, const std::string& name, const std::string& value,
                           VXBReader* reader);
    virtual void applyFontName(vexel::Node* node, vexel::Node* parent, const std::string& name,
                               const std::string& value, VXBReader* reader);
    // The binding is null when the document names no handler that could be found.
    virtual void applyBlock(vexel::Node* node, vexel::Node* parent, const std::string& name,
                            const BlockBinding* binding, VXBReader* reader);
    virtual void applyBlockControl(vexel::Node* node, vexel::Node* parent, const std::string& name,
                                   const BlockControlBinding& binding, VXBReader* reader);
    virtual void applySubFile(vexel::Node* node, vexel::Node* parent, const std::string& name, vexel::Node* value,
                              VXBReader* reader);

    // The log line of every apply operation for a name it does not know.
    static void unexpectedProperty(const std::string& name);

private:
    // Reads one property's value and, when `apply`, sets it: the dispatch on the property type.
    void parseAndApply(int type, const std::string& name, bool apply, vexel::Node* node, vexel::Node* parent,
                       VXBReader* reader);
    bool isAnimated(VXBReader* reader, const std::string& name) const;
    vexel::Size containerSizeOf(vexel::Node* parent, VXBReader* reader) const;

    vexel::ValueMap _customProperties;
};

} // namespace vexelbuilder
