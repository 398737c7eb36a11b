/*
 * Checks an address's scheme against a fixed list before handing it to the system; Open relies on
 * IsAllowed and returns whether the address was passed on.
 */
#include "events/AllowedUrl.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "app/log/Debugger.h"
#include "app/text/LowerCase.h"
#include "platform/engine/device/Application.h"

using AppUtilities::Debugger;

namespace {

constexpr std::array<std::string_view, 2> kSchemes = {"https", "market"};

}  // namespace

bool AllowedUrl::IsAllowed(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = LowerCase(url.substr(0, colon));
    const bool known = std::find(kSchemes.begin(), kSchemes.end(), scheme) != kSchemes.end();
    // Something must follow the scheme: "https:" alone names no page.
    return known && colon + 1 < url.size();
}

bool AllowedUrl::Open(const std::string& url, std::string_view what) {
    if (!IsAllowed(url)) {
        Debugger::Warn("{0}: address refused, its scheme is not one the app opens: {1}", std::string(what), url);
        return false;
    }
    engine::Application::OpenURL(url);
    return true;
}
