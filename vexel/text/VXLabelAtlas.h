#pragma once

#include <string>

#include "vexel/scene/VXAtlasNode.h"
#include "vexel/scene/VXProtocols.h"

namespace vexel {

class Texture2D;

// A text drawn from a character-map image of fixed-size cells, one quad per byte of the text. The
// director's statistics use it.
class LabelAtlas : public AtlasNode, public LabelProtocol {
public:
    // Empty and not initialised.
    static LabelAtlas* create();
    static LabelAtlas* create(const std::string& string, const std::string& charMapFile, int itemWidth,
                              int itemHeight, int startCharMap);
    // Null when the property list or its image cannot be loaded.
    static LabelAtlas* create(const std::string& string, const std::string& fntFile);

    bool initWithString(const std::string& string, const std::string& charMapFile, int itemWidth, int itemHeight,
                        int startCharMap);
    bool initWithString(const std::string& string, Texture2D* texture, int itemWidth, int itemHeight,
                        int startCharMap);
    bool initWithString(const std::string& string, const std::string& fntFile);

    void setString(const std::string& label) override;
    const std::string& getString() const override { return _string; }

    void updateAtlasValues() override;
    void updateColor() override;
    std::string getDescription() const override;

protected:
    LabelAtlas() = default;
    ~LabelAtlas() override = default;

    std::string _string;
    int _mapStartChar = 0;
};

} // namespace vexel
