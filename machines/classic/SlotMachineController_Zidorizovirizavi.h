#pragma once
// Machine 13, Zidorizovirizavi: see slotdef/classic/Rules_Zidorizovirizavi.h; on the client free spins open with the
// card pick (TipFreeSpinStartStart_Zidorizovirizavi), whose result gives the spin record its free-spin type, and the
// win texts of those free spins show its multiplier. The side tip (TipZidorizovirizavi_Zidorizovirizavi) advertises the
// anywhere pays. Each presentation step shows the first that applies of: the scatter pay with the free-spin trigger,
// the RURUZARO pay, the ZIVURIZU pay, the next win group; each pass over the groups raises again the scatter pay and
// the anywhere pays that the reply listed. The spin sound plays from the spin start to "SpinEnd". No re-spins, no gift
// step. Everything else is the base controller's, on the classic frame.

#include <cstdint>
#include <memory>

#include "machines/classic/TipZidorizovirizavi_Zidorizovirizavi.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "protocol/ProtoMessageFwd.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "slots/engine/SlotMachineController.h"

class TipFreeSpinStartStart_Zidorizovirizavi;

class SlotMachineController_Zidorizovirizavi : public SlotMachineController {
public:
    class OwnGrid;
    static constexpr const char* ClassName = "SlotMachineController_Zidorizovirizavi";
    static constexpr std::int32_t PlatinumId = slotdef::Rules_Zidorizovirizavi::Ruruzaro;
    static constexpr std::int32_t ZivurizuId = slotdef::Rules_Zidorizovirizavi::Zivurizu;
    static constexpr std::int32_t AnyFruitId = slotdef::Rules_Zidorizovirizavi::AnyFruit;
    static constexpr std::int32_t AnyBarId = slotdef::Rules_Zidorizovirizavi::AnyBar;
    static constexpr std::int32_t TypeFinishBase = slotdef::Rules_Zidorizovirizavi::WildFinish;

    CellDic CurReelSymbolResultPLATINUMListDic, CurReelSymbolResultZIVURIZUListDic;
    engine::Ref<TipZidorizovirizavi_Zidorizovirizavi> CurTipZidorizovirizavi_Zidorizovirizavi;
    std::shared_ptr<ScaterData> FreeSpinScaterData;
    engine::Ref<audio::AudioSource> SpinBgAS;
    std::shared_ptr<audio::AudioClip> SpinBgAu;
    std::int32_t PLATINUMCount = 0, ZIVURIZUCount = 0;
    std::shared_ptr<ProtoMessage::LinePay> LinePay_8_PLATINUM, LinePay_11_ZIVURIZU;
    bool IsLineEffectPLATINUM = false, IsLineEffectZIVURIZU = false;

    SlotMachineController_Zidorizovirizavi();

    void Intial() override;
    void SlotMachineIntial() override;
    void SpinStartIntial() override;
    void ApplySpinFeatures(const ProtoMessage::SpinResp& reply) override;
    void ResultPresentationStep() override;
    void ResultLineFreeSpinEffect() override;
    // A scatter or anywhere pay's text: the coins, and with a free-spin type whose multiplier is above 1 that
    // multiplier and the product ("2000 (x3) = 6000").
    std::string PayText(std::int64_t amount) const;
    void OnLineGroupsCircled() override;
    bool ShowFreeSpinStart() override;
    void TakeFreeSpinType(SpinEventData& spin) override;
    EventResult OnFreeSpinEndEndTip(EventArg data) override;

    // The two steps behind the base's: the RURUZARO and the ZIVURIZU pay.
    virtual void ResultLinePLATINUMEffect();
    virtual void ResultLineZIVURIZUEffect();
    EventResult OnSpinEnd(EventArg data);

    // Whether a cell counts in a win paid as `rewardSymbolId`: a wild or wild-scatter always; for 12 a 1, 2 or 3;
    // for 13 a 4 or 5; else that symbol.
    static bool CountsFor(const SymbolData* cell, std::int32_t rewardSymbolId);
    // The multiplier of the running free-spin type (1 outside one).
    std::int64_t TypeMultiplier() const;

private:
    // The multiplier the texts of the spin being shown carry: the free-spin type's when its reply came inside free
    // spins, else 1. Taken with the reply, so the tips of a spin that wins a series keep showing what that spin was
    // paid once the series' type is chosen.
    std::int64_t shownMultiplier_ = 1;
    void AnywherePay(std::int32_t symbolId, std::int32_t count, CellDic& cells);
    static void ClearSlots(CellDic& cells);
};

// The reels SlotMachineController_Zidorizovirizavi plays on, with the steps of its own.
class SlotMachineController_Zidorizovirizavi::OwnGrid : public ReelGrid {
public:
    explicit OwnGrid(SlotMachineController_Zidorizovirizavi& machine) : machine_(machine) {}

    void DecodeSpinReply(const ProtoMessage::SpinResp& reply, SpinResultDecoding::Decoded& decoded) override;
    void SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) override;
    void ResultLineGroupEffectStart() override;
    bool GroupCellCounts(const SymbolData* cell, std::int32_t groupSymbolId) const override;
    void ShowGroupLine(const std::vector<std::shared_ptr<LineRewardData>>& lines,
                       const std::vector<std::int32_t>& indexes, std::int32_t symbolId, std::int64_t product) override;

private:
    SlotMachineController_Zidorizovirizavi& Machine() const { return machine_; }
    SlotMachineController_Zidorizovirizavi& machine_;
};
