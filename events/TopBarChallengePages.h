#pragma once
// The events layer's answer to the top bar's challenge bars (ITopBarChallengePages): the page components of
// the three challenge pages (LumoraEventSpinCollectChallenge, LumoraEventLuckyEggsChallenge,
// LumoraEventLumoraChallenge), their IsHide flag, the events scene's page type, and the opening of a page over
// the scene's class-wide statics (LumoraEventsControllers): the page's configuration entry and player record,
// LumoraEventType and LumoraEventArgs, then "LumoraEvents". The pages carry no bar art yet, so the bars keep
// their own. The jackpot event art is read from its LumoraEventJackpot. Install() puts the one shared instance in place at the program's start. Main thread only.

#include "ui/topbar/ITopBarChallengePages.h"

class TopBarChallengePages : public ITopBarChallengePages {
public:
    static TopBarChallengePages& Shared();
    static void Install();

    engine::Component* PageOf(const std::string& type, engine::GameObject& made) override;
    std::optional<JackpotArt> JackpotArtOf(engine::GameObject& made) override;
    void SetHide(engine::Component* page) override;
    std::string LumoraEventType() const override;
    void OpenPage(const Opening& opening) override;
};
