#pragma once
// Machine 46, Duzezare: see slotdef/hold/Rules_Duzezare.h; on the client a hold-and-spin machine of the kit
// (HoldAndSpinMachine) whose chip blank 12 is always shown as a chip drawn from the table; on a board the major and
// grand chips show their names. Its pools are those of "duzEzareJackpot" ("DuzezareGetJackPot"), multiplied by the bet
// over the room's first bet step (in double precision).
//
// Start wheels (TipReSpinWheel_Duzezare, the pop-up under the machine object): a series whose opening board holds the
// unknown chip, before any of its re-spins is played, opens with the unknown-chip wheel (a dark mask over the board
// with the unknown chips above it, WheelLead, its banner, the wheel, the banner of the chip it names), which turns
// every held unknown chip into that chip; WheelEndSeconds later the mask goes and the re-spins start. A spin whose end
// collects a full grid (the last re-spin, or an ordinary spin that lands it) first turns the all-chips wheel
// (WheelLead, its banner, the wheel, the multiplier's banner): the collection then visits every chip as many times as
// the table multiplier of the chip the wheel names; the major or the grand chip shows the jackpot its answer lists in
// the jackpot-won pop-up, and the collection (once) follows its close. Any other result is logged and collects once.
// The server draws both chips and pays the collection; the win shown is the spin reply's. The coin change of its
// feature command, when one comes, is parked in DuzezareFeature. Everything else is the kit's. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/engine/time/Routine.h"
#include "protocol/ProtoMessageFwd.h"

class FeatureGameEventData;
class Svr_ChipsUpdateEventData;
class TipReSpinWheel_Duzezare;

namespace engine {
class Image;
}

class SlotMachineController_Duzezare : public HoldAndSpinMachine {
public:
    static constexpr const char* ClassName = "SlotMachineController_Duzezare";
    // The feature answer's event.
    static constexpr const char* GetFeatureEvent = "DuzezareGetFeature";
    // The banners around the wheels (each with a child "bg" that scales in and out), and their time on screen.
    static constexpr const char* UnknownStartBanner = "ReSpinUnknowStartRect";
    static constexpr const char* UnknownEndBanner = "ReSpinUnknowEndRect";
    static constexpr const char* AllChipsStartBanner = "ReSpinAllChipsStartRect";
    static constexpr const char* AllChipsEndBanner = "ReSpinAllChipsEndRect";
    static constexpr float WheelLead = 1.5f;
    static constexpr float BannerSeconds = 3.0f;
    static constexpr float BannerScaleSeconds = 0.35f;
    // The unknown-chip wheel's mask goes, and the re-spins start, this long after the wheel's last banner (a series
    // without the wheel starts as long after its opening).
    static constexpr float WheelEndSeconds = 1.0f;
    // The dark mask over the board while the unknown-chip wheel decides, the unknown chips shown above it.
    static constexpr const char* WheelMaskName = "WheelMaskImg";
    static constexpr float WheelMaskSize = 2000.0f;
    static constexpr float WheelMaskAlpha = 200.0f / 255.0f;
    // Where the wheels' banners are reported to the screen listener.
    static constexpr const char* ShownWheels = "DuzezareWheels";
    // The coin change of "duzEzareFeature", replaced by a new record.
    static inline std::shared_ptr<Svr_ChipsUpdateEventData> DuzezareFeature;

    // The chip band: 14-32, jackpot chips 29 to 32.
    static HoldChipTable::Layout ChipBand();
    // What the machine's own files give its registry entry: the feature answer, the coin causes, the jackpots
    // its collections pay, the wheels' lines and the player's press of the wheel's spin button.
    static MachineRegistry::Parts RegistryParts();
    static bool PlayerTap(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at);

    // The board cell the server numbers a cell by: reel + reels x (rows - 1 - row), row 0 at the bottom.
    static std::int32_t BoardCell(std::int32_t reel, std::int32_t row);
    // A tally whose every chip is visited `times` times in a row (each visit adding its amount again).
    static HoldCollection::Tally Repeated(const HoldCollection::Tally& tally, std::int64_t times);

    // How many times the collection visits each chip: 1 unless the all-chips wheel named a multiplier.
    std::int64_t RespinAllChipsGetMuti = 1;
    TipReSpinWheel_Duzezare* ReSpinWheel = nullptr;

    SlotMachineController_Duzezare();

    // Landing outside the re-spins: a chip swells (to PulseScale) on reels 1 and 2, on reel 3 with 2 chips or more on
    // reels 1 to 3, on reel 4 with 4 or more on reels 1 to 4, never on reel 5.
    static bool ChipSwells(std::int32_t reelIndex, std::int32_t chipsSoFar);
    static constexpr float PulseScale = 1.15f;
    // A chip joining the sticky layer in a re-spin gets its border (a copy of the machine's BorderEffect named
    // BorderName on its icon, fading in over BorderFadeSeconds after BorderFadeDelay) and plays EffectChip2 (the
    // unknown chip) or EffectChip1 with LandAnimation; the unknown chip's landing sounds ChipGetInWheelAu.
    static constexpr const char* BorderTemplate = "BorderEffect";
    static constexpr const char* BorderName = "borderEffect";
    static constexpr float BorderFadeDelay = 0.35f, BorderFadeSeconds = 0.35f;
    static constexpr const char* LandEffect = "EffectChip1";
    static constexpr const char* UnknownLandEffect = "EffectChip2";
    static constexpr const char* LandAnimation = "animation";
    static constexpr const char* ChipGetInWheelAu = "ChipGetInWheelAu";
    // The collection: each visit lights its chip up with LandEffect ("animation2") and flies a copy of the machine's
    // LineEffect from it to the re-spin tip (LineSeconds, a strong ease-out), whose child "explor" then shows for
    // ExplodeSeconds; the chip counts as the line arrives and the total flashes CountFlashSeconds, and the next chip
    // lights up at once; over the result cells it sounds as it lights up.
    static constexpr const char* LineTemplate = "LineEffect";
    static constexpr const char* LineExplode = "explor";
    static constexpr float LineSeconds = 0.65f, ExplodeSeconds = 0.3f;
    static constexpr double CountFlashSeconds = 0.35;
    static constexpr HoldCollection::Pacing CollectPacing{
        .Lead = LineSeconds, .Gap = 0.0, .Flash = CountFlashSeconds, .Rest = 0.0, .SoundWhenLit = true};
    static constexpr const char* CollectAnimation = "animation2";
    // Flies one line from the world position `from` to the re-spin tip; nothing without the tip or the template.
    engine::Routine PuductEffectLine(engine::Vector3 from);

    void SlotMachineIntial() override;
    void SpinStartIntial() override;

    EventResult OnDuzezareUnknowWheelEnd(EventArg data);
    EventResult OnDuzezareAllChipsWheelEnd(EventArg data);

    // The all-chips wheel is open or its collection is still to come.
    bool AllChipsWheelRuns() const { return allChips_ == AllChips::Turning; }

private:
    enum class AllChips { None, Turning, Done };
    // True while the end of the spin waits for the all-chips wheel, which it starts when the spin's end collects
    // a full grid.
    bool AllChipsWaits();
    engine::Routine UnknownWheelStart();
    void CopyLanded(SymbolController& copy);
    const char* LandingSound(bool reSpin);
    engine::Routine AllChipsWheel();
    // The room's full board, its all-chips wheel left unturned: the board shows, the wheel turns again and the
    // collection counts it, paying nothing more.
    engine::Routine RoomBoardWheel();
    engine::Routine Banner(const char* name, std::string text);
    // The jackpot the all-chips wheel's answer pays for a jackpot chip, or null.
    std::shared_ptr<ProtoMessage::JackpotResult> WheelJackpot(std::int32_t chip) const;
    void ShowWheelMask(const std::vector<HoldCollection::Cell>& unknown);
    void DropWheelMask();
    // Every held unknown chip becomes `chip`, on the loop and on its held copy.
    void Reveal(std::int32_t chip);

    AllChips allChips_ = AllChips::None;
    std::shared_ptr<FeatureGameEventData> wheelResult_;
    engine::Ref<engine::Image> wheelMaskImg;
    bool wheelEnded_ = false;
    // An unknown chip landed since the last landing sound.
    bool unknownLanded_ = false;
    // The collection's flying line has been told to the screen listener.
    bool lineShown_ = false;
};
