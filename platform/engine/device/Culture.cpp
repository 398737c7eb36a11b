/*
 * Holds one process-wide name, stored as given without checking; setting it changes no locale
 * here.
 */
#include "platform/engine/device/Culture.h"

#include <utility>

namespace engine {
namespace {

std::string& Current() {
    static std::string name = "en-US";
    return name;
}

}  // namespace

const std::string& Culture::currentCulture() { return Current(); }
void Culture::SetCurrentCulture(std::string name) { Current() = std::move(name); }

}  // namespace engine
