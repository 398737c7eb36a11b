#pragma once
// An image held by the engine. Headless there is nothing to draw, so a texture keeps its size and the encoded
// image it was loaded from; LoadImage reads the size from a PNG or JPEG image.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Texture2D {
public:
    Texture2D(int width, int height) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    std::string name;

    // Takes the size of a PNG or JPEG image and keeps its bytes; false (the texture unchanged) for anything else.
    bool LoadImage(const std::vector<std::uint8_t>& data);
    const std::vector<std::uint8_t>& encodedImage() const { return encoded_; }

private:
    int width_;
    int height_;
    std::vector<std::uint8_t> encoded_;
};

}  // namespace engine
