#pragma once
// The addresses that configuration entries may make the app open. An address from the remote configuration goes
// to the system's URL handler only when its scheme is one the app means to hand over: "https" (a web page) or
// "market" (the platform store's own pages). Anything else (plain "http", "file", "intent", "javascript", a
// custom app scheme, an address without a scheme, an empty one) is refused with a logged warning and nothing is
// opened. Schemes compare without regard to case, as URL schemes do. Main thread only.

#include <string>
#include <string_view>

class AllowedUrl {
public:
    // Whether the address's scheme is on the allow-list.
    static bool IsAllowed(std::string_view url);
    // Opens the address with the system's URL handler when it is allowed; false (logged, nothing opened) otherwise.
    // `what` names the caller in the log.
    static bool Open(const std::string& url, std::string_view what);
};
