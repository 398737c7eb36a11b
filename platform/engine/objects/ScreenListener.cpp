/*
 * Holds the one installed screen listener and hands out a silent default when there is none, so
 * callers need no null check.
 */
#include "platform/engine/objects/ScreenListener.h"

#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {

IScreenListener*& Installed() {
    static IScreenListener* installed = nullptr;
    return installed;
}

}  // namespace

IScreenListener& ScreenListener::Get() {
    static IScreenListener silent;
    return Installed() != nullptr ? *Installed() : silent;
}

void ScreenListener::Install(IScreenListener* listener) {
    if (listener == nullptr) {
        std::fputs("engine::ScreenListener: Install of a null listener (use Uninstall)\n", stderr);
        std::abort();
    }
    // Only the pointer is kept, so the listener must live until it is uninstalled or replaced.
    Installed() = listener;
}

void ScreenListener::Uninstall(const IScreenListener* listener) {
    // A listener that has since been replaced does not remove its successor.
    if (Installed() == listener) Installed() = nullptr;
}

}  // namespace engine
