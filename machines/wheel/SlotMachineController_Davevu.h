#pragma once
// Machine 86, Davevu: five reels of up to six rows paying ways over the rows they show (slotdef::Rules_Davevu),
// scatter 12, wild 13, mystery 14 (shown as the symbol the server announces, RandIds) and jackpot symbol 15.
//
// Heights: a reel of height h shows its bottom h rows; the rows above lie under the reel's cover (ReelItemTop, local
// y = ReelTableHeight x h). After every base-game result the heights are those of the result (its defined rows
// from the bottom), kept in the player's record (LastResult_ServerData) and the covers move to them one reel after
// the other, 0.1 s apart on game time; the hidden rows show strip symbols. In free spins the heights are the
// free-spin type's layout (FreeSpinReels), in super free spins "66666".
//
// Free spins: each base-game trigger lights one of SuperLimit lamps (GameCount); 2 s later the pick of the type
// opens (FreeSpinLayer_Select_Davevu, with the clock held) or, on the lamp that fills the counter, super free spins
// start. The type the pick hands over sets the heights; the start pop-up then shows the free spins and the ways and
// closes by itself after 3 s (super free spins 5 s) unless the player closes it first. When super free spins end
// the lamps empty. A pick that cannot be shown (its board does not fit the tiles) is logged and skipped: the free
// spins start, the server settles their type, and their covers follow the results. A pick or free spins left unfinished
// resume a second after entering. Reported to the screen listener: ShownCovers, ShownLamps, ShownWays. Main thread
// only.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "machines/kit/MachineRegistry.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Transform.h"
#include "slotdef/Rules_Davevu.h"
#include "slots/engine/SlotMachineController.h"

class FreeSpinLayer_Select_Davevu;

class SlotMachineController_Davevu : public SlotMachineController {
public:
    using Shared = slotdef::Rules_Davevu;
    static constexpr const char* ClassName = "SlotMachineController_Davevu";
    static constexpr const char* ShownCovers = "DavevuCovers";
    static constexpr const char* ShownLamps = "DavevuLamps";
    static constexpr const char* ShownWays = "DavevuWays";
    static constexpr const char* ChooseStartEvent = "SpinFreeChooseStartTip";
    static constexpr std::int32_t SID = Shared::Scatter;
    static constexpr std::int32_t WID = Shared::Wild;
    static constexpr std::int32_t RID = Shared::Mystery;
    static constexpr std::int32_t JID = Shared::JackpotSymbol;
    // Real seconds from a trigger's lamp to the pick or the super free spins, and from start-up to a resume.
    static constexpr float ChooseDelay = 2.0f;
    static constexpr float ResumeDelay = 1.0f;
    // Real seconds after which the free-spin start closes by itself (super free spins: the longer).
    static constexpr float StartClose = 3.0f, SuperStartClose = 5.0f;
    // Game seconds between two covers that move.
    static constexpr float CoverStep = 0.1f;

    static MachineRegistry::Parts RegistryParts();
    // What the machine waits for the player to tap (MachineRegistry::PlayerTap).
    static bool PlayerTap(SlotMachineController& machine);

    float ReelTableHeight = 130.0f;
    std::vector<engine::Ref<engine::Transform>> ReelItemTop;
    std::vector<std::int32_t> RandIds;
    std::array<std::string, Shared::Types> FreeSpinReels{};
    std::array<std::string, Shared::Types> FreeSpinWays{};
    std::string SuperFreeSpinReel;
    std::string SuperFreeSpinWay;
    std::int32_t SuperLimit = Shared::SuperLimit;
    std::int32_t SuperType = Shared::SuperType;
    engine::Ref<FreeSpinLayer_Select_Davevu> FreeSpinChooseLayer;

    SlotMachineController_Davevu();

    engine::Routine IntialSlot() override;
    void OnDestroy() override;
    void SlotMachineIntial() override;
    EventResult OnBet(EventArg data) override;
    void SpinStartIntial() override;
    std::shared_ptr<SymbolData> DrawnSymbol(const std::shared_ptr<SymbolData>& symbol) const override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    EventResult OnFreeSpinStart(EventArg data) override;
    EventResult OnFreeSpinStartStartTip(EventArg data) override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    EventResult OnSpinFreeChooseStartTip(EventArg data);
    EventResult OnSpinFreeChooseEndTip(EventArg data);

    // The recorded heights, one per reel; 3 for every reel when the record does not hold one per reel.
    std::vector<std::int32_t> Heights() const;
    // Places every cover at its recorded height at once.
    void InitialTop();
    // Records the heights of the current result and moves the covers to them.
    void ResultTop();
    std::int32_t GetRandId() const;
    std::shared_ptr<SymbolData> GetRandSymbol() const;
    // The cover heights as the covers stand (local y / ReelTableHeight), for the tests.
    std::vector<float> CoverRows() const;

private:
    void HandlersSet(bool add);
    void LinkScene();
    void RecordHeights(const std::vector<std::int32_t>& heights);
    engine::Routine EffectTop();
    engine::Routine FreeSpinStartDelay();
    engine::Routine ResumeAfterStart();
    engine::Routine StartLayerAutoClose(float seconds);
    bool handlersSet_ = false;
    // The running free spins play a layout of their type (else their covers follow each result).
    bool freeLayoutSet_ = false;
    std::uint64_t startOpening_ = 0;
};
