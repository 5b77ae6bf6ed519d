#pragma once

#include <string>
#include <vector>

#include "vexel/renderer/VXTexture2D.h"

namespace vexel {

// A GL cube map built from six image files (positive X, negative X, positive Y, negative Y,
// positive Z, negative Z). It derives from Texture2D only for the GL name and its lifetime.
class TextureCube : public Texture2D {
public:
    static TextureCube* create(const std::string& positiveX, const std::string& negativeX,
                               const std::string& positiveY, const std::string& negativeY,
                               const std::string& positiveZ, const std::string& negativeZ);

    TextureCube();
    ~TextureCube() override;

    // Binds the cube map on unit 0, sets the four parameters and unbinds it.
    void setTexParameters(const TexParams& params);
    // Builds the cube map again from the stored paths, for a context that lost its objects.
    bool reloadTexture();

    const std::vector<std::string>& getFacePaths() const { return _imgPath; }

private:
    bool init(const std::string& positiveX, const std::string& negativeX, const std::string& positiveY,
              const std::string& negativeY, const std::string& positiveZ, const std::string& negativeZ);
    GLuint createCubeMap() const;

    std::vector<std::string> _imgPath;
};

} // namespace vexel
