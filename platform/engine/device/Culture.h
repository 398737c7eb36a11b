#pragma once
// The culture name of the main thread (number and date conventions), "en-US" unless set. The app's own
// formatters follow en-US whatever the device uses; this records what the app asked for.

#include <string>

namespace engine {

class Culture {
public:
    static const std::string& currentCulture();
    static void SetCurrentCulture(std::string name);
};

}  // namespace engine
