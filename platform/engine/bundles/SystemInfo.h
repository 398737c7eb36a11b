#pragma once
// What the device's graphics support, as far as bundles care: the compressed texture formats that decide which
// texture folder a bundle comes from. Headless, the device answers as the driver set it; it starts as a device
// with ASTC 4x4 and both ETC2 formats (the phones the game ships for).

namespace engine {

enum class TextureFormat { ASTC_4x4, ETC2_RGBA8, ETC2_RGB };

class SystemInfo {
public:
    static bool SupportsTextureFormat(TextureFormat format);
    // Driver side.
    static void SetTextureFormatSupported(TextureFormat format, bool supported);
    static void Reset();
};

}  // namespace engine
