#include "tools/lumora/Transcript.h"

#include <algorithm>

#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

void Transcript::Line(std::string_view text) {
    std::fprintf(out_, "[%7.2f s] %.*s\n", static_cast<double>(engine::Time::unscaledTime()),
                 static_cast<int>(text.size()), text.data());
    std::fflush(out_);
}

void Transcript::Observe() {
    std::vector<std::string> now = engine::SceneManager::LoadedSceneNames();
    for (const std::string& name : now)
        if (std::find(scenes_.begin(), scenes_.end(), name) == scenes_.end()) Line("scene \"" + name + "\" opened");
    for (const std::string& name : scenes_)
        if (std::find(now.begin(), now.end(), name) == now.end()) Line("scene \"" + name + "\" closed");
    scenes_ = std::move(now);
}
