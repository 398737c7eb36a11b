#pragma once
// What a challenge bar reports to the screen listener: a line per place when its text changes (the bars report
// settled states, not every frame of a fill). Places are "TopBar/<bar>", for example "TopBar/EggBar".

#include <map>
#include <string>

class ChallengeShown {
public:
    static constexpr const char* Page = "TopBar/ChallengePage";
    static constexpr const char* Tip = "TopBar/ChallengeTip";

    void Show(const std::string& where, const std::string& text);
    // Forgets what was reported, so that the next report is written even when it repeats.
    void Forget(const std::string& where) { reported_.erase(where); }

private:
    std::map<std::string, std::string> reported_;
};
