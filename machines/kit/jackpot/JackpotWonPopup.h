#pragma once
// The jackpot-won pop-up of the pick machines: the machine sets Type (the prize tier: 0 grand, 1 major, 2 minor,
// 3 mini) and Value (the coins the award's coin update changes), moves it to its front layer, stops the game clock
// and calls OnShow.
//
//   OnShow            the panel pops in (OpenSeconds, out-back), the tier's picture shows (and, where the pop-up has
//                     one, the tier's background; a tier outside 0 to 3 hides the picture), the counter counts
//                     from 0 to Value with OnClose as its only completion callback.
//   JackpotValueToTar a tap once shown and not closing: the count jumps to Value and the pop-up closes.
//   OnClose           once a showing: CloseDelay later the panel shrinks (CloseSeconds, in-back); then the
//                     counter loses its callback and, when the pop-up is still active, "TipJackpotClosed" goes out
//                     without a payload and the pop-up returns under TipContainer, hidden.
// So an untouched pop-up closes CloseDelay + CloseSeconds after the count reaches the prize (a prize of 0 at once
// reached, at every showing), a tapped one CloseDelay + CloseSeconds after the tap. All on real time.
//
// A pop-up with a bonus panel (BonusBg, BonusJackpotValue) shows a doubled prize, when the pick set IsBonus, as two
// halves counted side by side that together make the whole prize paid: the bonus Value / 2 (truncated), the
// jackpot the rest (an odd prize's extra coin), the jackpot's group moved to BonusJackpotPlace; without
// the double the panel is hidden, its number reads 0 and the group stands at JackpotPlace. Only the jackpot's
// counter closes the pop-up; a tap jumps both. The opening is reported to the screen listener at ShownAt with the tier
// and amount. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/core/Vector3.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "ui/effects/numbers/NumberStep.h"

class JackpotWonPopup : public engine::Component {
public:
    static constexpr const char* ShownAt = "JackpotWon";
    static constexpr const char* ClosedEvent = "TipJackpotClosed";
    static constexpr float OpenSeconds = 0.4f;
    static constexpr float CloseDelay = 1.0f;
    static constexpr float CloseSeconds = 0.3f;

    std::int32_t Type = 0;
    std::int64_t Value = 0;
    // What differs on a line machine's pop-up: the event its close sends; per Type the picture of
    // JackpotTypeSprites it shows (-1 hides it; empty: picture Type for the tiers 0 to 3); the tier as the
    // opening report names it (empty: TipJackpotGot::TierName of Type).
    std::string CloseEvent = ClosedEvent;
    std::vector<std::int32_t> TypePictures;
    std::string TierShown;
    std::vector<std::shared_ptr<engine::Sprite>> JackpotTypeSprites;
    // Per-tier backgrounds of BgIma; none leaves the background as it is.
    std::vector<std::shared_ptr<engine::Sprite>> JackpotBgSprites;
    engine::Ref<engine::GameObject> TipContainer;
    engine::Ref<engine::Image> MaskIma;
    engine::Ref<engine::RectTransform> Bg;
    engine::Ref<engine::Image> BgIma;
    engine::Ref<engine::Image> IconIma;
    engine::Ref<NumberStep> JackpotValue;
    bool IsShowComplete = false;
    bool IsClose = false;

    // The doubled prize (set by the pick), and what shows it.
    bool IsBonus = false;
    engine::Ref<engine::RectTransform> JackpotContainer;
    engine::Ref<engine::GameObject> BonusBg;
    engine::Ref<NumberStep> BonusJackpotValue;
    engine::Vector3 JackpotPlace = engine::Vector3(0.0f, -30.0f, 0.0f);
    engine::Vector3 BonusJackpotPlace = engine::Vector3(0.0f, 51.0f, 0.0f);

    void OnShow();
    void JackpotValueToTar();
    void OnClose();

private:
    engine::Routine CloseProcess(int showing);
    void OnCloseComplete();
    // The counters' targets: the bonus half, and the jackpot's the whole prize less the bonus half.
    bool Doubled() const { return IsBonus && BonusJackpotValue != nullptr; }
    std::int64_t BonusTarget() const { return Doubled() ? Value / 2 : 0; }
    std::int64_t JackpotTarget() const { return Value - BonusTarget(); }

    int showing_ = 0;
};
