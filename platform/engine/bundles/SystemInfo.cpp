#include "platform/engine/bundles/SystemInfo.h"

#include <array>

namespace engine {

namespace {

std::array<bool, 3>& Supported() {
    static std::array<bool, 3> supported = {true, true, true};
    return supported;
}

}  // namespace

bool SystemInfo::SupportsTextureFormat(TextureFormat format) { return Supported()[static_cast<int>(format)]; }

void SystemInfo::SetTextureFormatSupported(TextureFormat format, bool supported) {
    Supported()[static_cast<int>(format)] = supported;
}

void SystemInfo::Reset() { Supported() = {true, true, true}; }

}  // namespace engine
