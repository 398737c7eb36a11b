// Fuzzes the reading of a downloaded image: any bytes either leave the texture as it was (false) or give it a
// positive size and keep exactly those bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/engine/resources/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> image(data, data + size);
    engine::Texture2D texture(2, 3);
    if (!texture.LoadImage(image)) {
        if (texture.width() != 2 || texture.height() != 3 || !texture.encodedImage().empty()) std::abort();
        return 0;
    }
    if (texture.width() <= 0 || texture.height() <= 0 || texture.encodedImage() != image) std::abort();
    return 0;
}
