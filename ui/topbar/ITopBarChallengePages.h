#pragma once
// What the challenge bars ask of the events scene's challenge pages: which component of a page copy built from
// its "Promote" bundle is the page (spin-collect, lucky eggs, card challenge), the bar art that page carries, its
// in-machine "collected" animation, hiding a copy from the challenge's events (IsHide), the type of the page the
// events scene holds (LumoraEventsControllers::LumoraEventType), and opening a page: the opener copies the page's
// configuration entry and player record into the events scene's statics and the bar's offers into the page's,
// sets the page type and view, and navigates to "LumoraEvents". The events layer implements it over the scene's class-wide state and installs it
// (ServiceSlot<ITopBarChallengePages>) at the program's start. Main thread only.
//
// The jackpot event art (LumoraEventJackpot at the root of its "Promote" bundle) is read the same way: JackpotArtOf
// gives its eight animation templates.
//
// Without an events layer: no loaded object holds a page (so a timed bar stays hidden) or the jackpot art, pages
// carry no art and no animation, and an opening is kept here (LastOpening, LumoraEventType) and navigates to
// "LumoraEvents".

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/Vector2.h"

class LumoraEventConfig;
class MarketProduct;
namespace ProtoMessage {
class PromoteInfo;
}
class LumoraEventData_LuckyEggsChallenge;
class LumoraEventData_LumoraChallenge;
class LumoraEventData_SpinCollectChallenge;
class WinnerChallengeConfig;
class WinnerChallengeData_NewEvent;
namespace engine {
class Component;
class GameObject;
class RectTransform;
class Sprite;
}  // namespace engine

class ITopBarChallengePages {
public:
    using SpritePtr = std::shared_ptr<engine::Sprite>;

    // The bar art a page carries; a missing sprite is null, a missing list is none.
    struct PageArt {
        // Spin-collect page.
        SpritePtr TopBar_Bg_Area, TopBar_Bg_Area_Off, TopBar_Ico_Diamon_Small, TopBar_Ico_Diamon_Small_Off;
        std::optional<engine::Vector2> TopBar_Ico_Diamon_Small_Pivot;
        // Lucky-eggs page.
        SpritePtr TopBar_EggProcessBgOnSpr, TopBar_EggProcessBgOffSpr, TopBar_EggProcessOnSpr, TopBar_EggProcessOffSpr,
            TopBar_EggProcessFrontSpr;
        std::optional<std::vector<SpritePtr>> TopBar_Ico_Eggs_Small, TopBar_Ico_Eggs_Off_Small;
        // Card page.
        SpritePtr TopBar_LpowerProcessBgOffSpr, TopBar_LpowerProcessBgOnSpr, TopBar_LpowerProcessOffSpr,
            TopBar_LpowerProcessOnSpr, TopBar_LpowerProcessFrontOffSpr, TopBar_LpowerProcessFrontOnSpr,
            TopBar_LpowerProcessFrontCountSpr, TopBar_LpowerTipSpinBgSpr, TopBar_LpowerTipBetBgSpr;
    };

    // The templates of the jackpot event art; a missing one is null. Fires by tier: grand, major, minor, mini.
    struct JackpotArt {
        engine::Component* Holder = nullptr;
        engine::GameObject* HomeJackpotTitleEffect = nullptr;
        engine::GameObject* HomeJackpotBgEffect = nullptr;
        engine::GameObject* JackpotRollItemEffect = nullptr;
        engine::GameObject* JackpotPanelEffect = nullptr;
        std::vector<engine::GameObject*> Fires;
    };

    // One opening of a page: the type ("LumoraEventSpinCollectChallenge", "LumoraEventLuckyEggsChallenge",
    // "LumoraEventLumoraChallenge" or "WinnerChallengeNewEvent"), the view (LumoraEventArgs) and what the page
    // reads; only the records of its own challenge are set.
    struct Opening {
        std::string Type;
        std::int32_t Args = 0;
        std::shared_ptr<LumoraEventConfig> Config;
        std::shared_ptr<LumoraEventData_SpinCollectChallenge> SpinCollectData;
        std::shared_ptr<LumoraEventData_LuckyEggsChallenge> LuckyEggsData;
        std::shared_ptr<LumoraEventData_LumoraChallenge> LumoraData;
        std::shared_ptr<WinnerChallengeConfig> WinnerConfig;
        std::shared_ptr<WinnerChallengeData_NewEvent> WinnerData;
        // The bar's offers and their store products (same index) for the page's offer view.
        std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> Offers;
        std::vector<std::shared_ptr<MarketProduct>> Products;
    };

    virtual ~ITopBarChallengePages() = default;

    // The page component of `made` for the page type, or null when it holds none.
    virtual engine::Component* PageOf(const std::string& /*type*/, engine::GameObject& /*made*/) { return nullptr; }
    virtual PageArt ArtOf(engine::Component* /*page*/) { return {}; }
    // The jackpot event art that `made` carries at its root; none when it carries none.
    virtual std::optional<JackpotArt> JackpotArtOf(engine::GameObject& /*made*/) { return std::nullopt; }
    // The page's "collected" animation rectangle (DiamondGetRect, GetRect), or null.
    virtual engine::RectTransform* CollectedRect(engine::Component* /*page*/) { return nullptr; }
    // Marks a copy as the bar's: it ignores the challenge's events.
    virtual void SetHide(engine::Component* /*page*/) {}

    virtual std::string LumoraEventType() const { return lastOpening_ != nullptr ? lastOpening_->Type : std::string(); }
    virtual void OpenPage(const Opening& opening);

    // The last opening this default made (null before).
    const Opening* LastOpening() const { return lastOpening_.get(); }

private:
    std::shared_ptr<const Opening> lastOpening_;
};
