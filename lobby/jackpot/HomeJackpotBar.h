#pragma once
// The small bar over a lobby tile with the current value of the machine's top jackpot prize, counted up smoothly
// between the server's answers. A tile hosts one as a child object: it adds the component, sets GrandText (and
// the two background sprites when it has them), then either sets JackpotConfig (and IsLink for the linked
// machines 33 and 34) for a machine that the configuration's JackpotsConfig lists, or calls Init with the zone
// reply's MachineInfo for a machine with a timed general jackpot; the bar starts at the next frame.
//
// Two sorts:
//   configured  asks with the machine's own jackpot command (the pool record of its pool name,
//               slotdef::PoolRecord::ForName: the command and the event its answer comes under); values are scaled
//               by BetMultiple, with the answer's base amounts added when it carries them.
//   general     asks with "generalJackpot" for its room and machine and hears the answer under EventName
//               ("GeneralGetJackPot_<room>_<code>"); plain values; it shows the last tier, and destroys itself
//               once ClientBase::JackpotTimeDelta[Key] has run down to 0.
// A pool name no record gives registers nothing and sends nothing: the bar keeps the text it was made with.
//
// Each fixed step: Refresh (self-removal, the 3 s retry until a first answer, the periodic request every
// timeRefreshJackPot s), then the count-up (JackpotPoolTicker). The first answer is shown at once, later ones are
// counted toward over about one period; a lower value is shown at once. Text: the shown tier as "N0" (floored
// first after an answer with fractional values). A refresh period from the configuration that is not above 0 is
// taken as DefaultRefreshSeconds (logged once). Handlers are registered when the bar starts and removed when it is
// destroyed. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "app/configrecords/JackpotConfig.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Text.h"
#include "ui/jackpot/JackpotPoolTicker.h"

class ClientBase;
namespace ProtoMessage {
class MachineInfo;
}

class HomeJackpotBar : public engine::Component {
public:
    static constexpr const char* GeneralName = "general";
    static constexpr const char* GeneralEvent = "GeneralGetJackPot";
    // Seconds between retries until the first answer arrives.
    static constexpr float FirstCheckSeconds = 3.0f;
    // The period used when the configuration gives none above 0.
    static constexpr std::int32_t DefaultRefreshSeconds = 30;
    // The multi-machine general jackpot and the linked machines.
    static constexpr std::int32_t MultiMachineType = 3;

    std::shared_ptr<::JackpotConfig> JackpotConfig;
    std::string JackPotName;
    std::int32_t RoomId = 0;
    std::int32_t MachineCode = 0;
    std::int32_t JackpotType = 0;
    std::string EventName;
    std::string Key;
    bool IsLink = false;
    std::shared_ptr<engine::Sprite> BgSprite_Link;
    std::shared_ptr<engine::Sprite> MulMachineSprite;
    engine::Ref<engine::Text> GrandText;

    std::int32_t timeRefreshJackPot = DefaultRefreshSeconds;
    float firstCheckJackPot = 0.0f;
    bool isCheckJackPot = false;
    // The three lists and the time since the last periodic request.
    JackpotPoolTicker Pools;
    std::int32_t generalCount = 1;
    double BetMultiple = 1.0;
    bool isDouble = false;
    double mul = 0.0;

    // A general bar's room, machine and countdown (before it starts).
    void Init(const ProtoMessage::MachineInfo& machineInfo);
    void RequestJackPot();

    std::shared_ptr<IEventData> OnGetJackPot(const std::shared_ptr<IEventData>& data);
    std::shared_ptr<IEventData> OnGeneralGetJackPot(const std::shared_ptr<IEventData>& data);

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    bool IsGeneral() const { return JackpotConfig == nullptr; }
    std::size_t ShownTier() const;
    // False when the bar destroyed itself.
    bool Refresh(float step);
    void CountUp(float step);
    void Answer(const std::vector<double>& targets, std::size_t size);
    void WriteText();
    void Place();

    std::vector<std::pair<std::string, bool>> registered_;
};
