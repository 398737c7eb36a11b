#include "machines/intrusion/SlotMachineController_Divididari.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/MachineRegistry.h"
#include "machines/kit/WinGroup.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Button.h"
#include "slotdef/Rules_Divididari.h"
#include "slots/engine/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SymbolController.h"
#include "slots/engine/SymbolsData.h"

namespace {

using Machine = SlotMachineController_Divididari;
using Rules = slotdef::Rules_Divididari;

}  // namespace

Machine::SlotMachineController_Divididari() : Intrusion(*this, [this] {
    ReelIntrusion::Options options;
    options.PerReelThemes = true;
    options.StopRunsEndInTheme = true;
    options.SpinContinues = true;
    options.ReelTheme = [this](std::int32_t reel) {
        const auto* entry = RudevIntrusionMapListCurrentGet(reel);
        return entry != nullptr ? entry->theme : 0;
    };
    return options;
}()) {
    // No background effects and no re-spins: a resumed series is free spins only.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    ResumeTable = FreeSpinsResumePlan;
    // No spin starts without the next map, nor while the grown scatter or a column animation plays.
    SpinHolds.Add("ThemeMapAwaited", [this] { return Intrusion.RefusesSpin(); });
    SpinHolds.Add("BigEffectPlaying", [this] { return IsSpinDisable; });
}

std::optional<Machine::ColumnEffect> Machine::ScanColumns(std::int32_t symbol, const std::vector<ReelCount>& reels) {
    if (symbol > Rules::LastTheme) return std::nullopt;
    std::int32_t col = 0;
    std::int32_t lead = -1;
    for (std::size_t k = 0; k < reels.size(); ++k) {
        const ReelCount& reel = reels[k];
        if (reel.Cells == 0 || reel.Showing == reel.Cells) {
            ++col;
            continue;
        }
        if (reel.Showing == 0) break;
        // A partly filled reel: the count starts again unless three reels are already filled; only reel 0 or 1
        // may lead the run.
        if (col <= 2) col = 0;
        if (k > 1) break;
        lead = static_cast<std::int32_t>(k);
    }
    std::int32_t anchor = -1;
    if (col == 3) anchor = lead + 2;
    if (col == 4 && lead < 1) anchor = lead + 2;
    if (col == 5) anchor = 2;
    if (anchor < 0) return std::nullopt;
    return ColumnEffect{col, lead + 1, anchor};
}

std::vector<std::int32_t> Machine::DecoyThemes(std::int32_t theme, bool coin, std::int32_t c) {
    std::vector<std::int32_t> list;
    for (std::int32_t index = 0; index < Rules::Themes; ++index) list.insert(list.end(), 2, index);
    if (coin) return list;
    const std::int32_t revealed = theme - Rules::FirstTheme;
    const auto found = std::find(list.begin(), list.end(), revealed);
    if (found != list.end()) list.erase(found);
    std::int32_t extra = c;
    if (c == revealed) extra = c == 0 ? Rules::Themes - 1 : c - 1;
    list.push_back(extra);
    std::sort(list.begin(), list.end());
    return list;
}

const ProtoMessage::RudevIntrusionMap* Machine::RudevIntrusionMapListCurrentGet(std::int32_t reel) const {
    if (!RudevIntrusionMapListCurrent) return nullptr;
    for (const auto& entry : *RudevIntrusionMapListCurrent)
        if (entry.strip == reel) return &entry;
    return nullptr;
}

std::string Machine::ThemeName(std::int32_t theme) const {
    const auto symbol = CurSlotData ? CurSlotData->SymbolDataGet_Id(theme) : nullptr;
    return symbol ? symbol->Name : "symbol " + std::to_string(theme);
}

void Machine::PlayThemeClip(std::int32_t theme) const {
    if (!Rules::IsTheme(theme)) return;
    if (const auto clip = ServiceSlot<ISlotMachineBundle>::Get().SymbolEffectAuGet(theme))
        ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(clip, 1.0f);
}

void Machine::TakeMap(const std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>& map) {
    std::vector<ProtoMessage::RudevIntrusionMap> next;
    for (const auto& entry : map)
        if (entry) next.push_back(*entry);
    RudevIntrusionMapListNext = std::move(next);
    // The kit holds the reels the map names; their themes come from the map as the spin starts.
    auto named = std::make_shared<ProtoMessage::RhinoIntrusionResultResp>();
    for (const auto& entry : *RudevIntrusionMapListNext)
        if (std::find(named->reels.begin(), named->reels.end(), entry.strip) == named->reels.end())
            named->reels.push_back(entry.strip);
    Intrusion.RhinoIntrusionResultRespNext = named;
}

void Machine::SlotMachineIntial() {
    SlotMachineController::SlotMachineIntial();
    if (!CurSlotData) return;
    // The scatter and the wild by their ids; no symbol's wins are shown first.
    ScaterSymbolData = CurSlotData->SymbolDataGet_Id(Rules::Scatter);
    WildSymbolData = CurSlotData->SymbolDataGet_Id(Rules::Wild);
    WildScaterSymbolData = nullptr;
    BigEffectSymbolData = nullptr;
    Intrusion.Intial();
    IsSetterClicked = IsSpinDisable = IsBigEffect = false;
    const auto& room = ClientBase::JoinRoomResp_N;
    TakeMap(room ? room->rudev_intrusion_map : std::vector<std::shared_ptr<ProtoMessage::RudevIntrusionMap>>{});
}

void Machine::SpinStartIntial() {
    ++spinsStarted_;
    IsBigEffect = false;
    if (Intrusion.IsReelIntrudeEnable) {
        RudevIntrusionMapListCurrent = std::move(RudevIntrusionMapListNext);
        RudevIntrusionMapListNext.reset();
        Intrusion.SpinStartIntial_ReelIntrude();
        // The reels of each theme, as the transcript reads them.
        std::map<std::int32_t, std::vector<std::int32_t>> byTheme;
        for (const auto& [reel, record] : Intrusion.CurReelIntrudeDataDic)
            if (record.IntrudeTheme > 0) byTheme[record.IntrudeTheme].push_back(reel);
        std::string text;
        for (const auto& [theme, reels] : byTheme)
            text += (text.empty() ? "" : "; ") + ReelIntrusion::Describe(ThemeName(theme), reels);
        if (!text.empty()) engine::ScreenListener::Get().Shown(ReelIntrusion::ShownAt, text);
    }
    SlotMachineController::SpinStartIntial();
}

void Machine::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha, bool isSlotMachineIntial) {
    Intrusion.DrawContinuation(reelIndex, isSlotMachineIntial);
    SlotMachineController::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
}

std::shared_ptr<SymbolData> Machine::DealtSymbol(std::int32_t reelIndex, const std::shared_ptr<SymbolData>& strip,
                                                 bool isSlotMachineIntial) {
    return Intrusion.DealtSymbol(reelIndex, strip, isSlotMachineIntial);
}

std::int32_t Machine::StopReserve(std::int32_t reelIndex) { return Intrusion.StopReserve(reelIndex); }

void Machine::BeforeStopResult(std::int32_t reelIndex) { Intrusion.BeforeStopResult(reelIndex); }

SlotMachineController::EventResult Machine::OnSvr_SpinResult(EventArg data) {
    SlotMachineController::OnSvr_SpinResult(std::move(data));
    const auto& stored = ClientBase::Svr_SpinEventData_N;
    const auto reply = stored ? stored->SpinResp_N : nullptr;
    if (!reply || reply->element.empty()) return nullptr;
    // Free spins come from the reply's count alone, not from the scatters' pay row.
    if (reply->free_spin_num <= 0) IsLineEffectFreeSpinNeed = IsLineEffectFreeSpin = false;
    FreeSpinTheme = reply->rudev_first_theme;
    if (Intrusion.IsReelIntrudeEnable) TakeMap(reply->rudev_intrusion_map);
    return nullptr;
}

void Machine::ForEachScatter(const std::function<void(std::int32_t reel, SymbolController& cell)>& visit) {
    for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
        auto& scatters = CurReelSymbolResultScaterListDic[r];
        for (auto row = static_cast<std::int32_t>(scatters.size()) - 1; row >= 0; --row)
            if (SymbolController* cell = scatters[static_cast<std::size_t>(row)].get()) visit(r, *cell);
    }
}

void Machine::ResultLineFreeSpinEffect() {
    // Free spins won again during free spins are added as the base adds them: their theme is known.
    if (SpinEventDataN && SpinEventDataN->IsFreeSpin) {
        SlotMachineController::ResultLineFreeSpinEffect();
        return;
    }
    // Nothing more to show while a reveal runs, nor once the free spins have been released.
    if (IsSetterClicked || (SpinEventDataN && SpinEventDataN->IsFreeSpinEffect)) {
        IsLineEffectFreeSpin = false;
        return;
    }
    ResultLineScaterHighlight();
    if (!IsBigEffect) {
        IsSpinDisable = IsBigEffect = true;
        StartCoroutine(BigScatter());
        ResultLineScaterPayTip();
    }
    StartCoroutine(RepeatFreeSpinEffect());
}

engine::Routine Machine::BigScatter() {
    ServiceSlot<ISlotMachineStage>::Get().PlayOnShoot(ServiceSlot<ISlotMachineBundle>::Get().Sound("ScaterAu"), 1.0f);
    const std::int64_t spin = spinsStarted_;
    co_await engine::WaitForSecondsRealtime(BigScatterSeconds);
    IsSpinDisable = false;
    // The scatters of that spin's result only.
    if (spin != spinsStarted_) co_return;
    ShowClickTipsUI();
    ForEachScatter([this](std::int32_t, SymbolController& cell) {
        cell.SetClickValid(true);
        if (!cell.Btn) return;
        SymbolController* tapped = &cell;
        cell.Btn->onClick.AddListener([this, tapped] { OnSatterClick(tapped); });
    });
}

engine::Routine Machine::RepeatFreeSpinEffect() {
    co_await engine::WaitForSecondsRealtime(RepeatSeconds);
    if (!IsSetterClicked && SpinEventDataN && SpinEventDataN->IsFreeSpinData && !SpinEventDataN->IsFreeSpinEffect)
        IsLineEffectFreeSpin = true;
}

void Machine::ShowClickTipsUI() {
    engine::GameObject* front = FrontContainer ? FrontContainer.get() : gameObject();
    go_clickTips = Go_ClickTips ? engine::GameObject::Instantiate(Go_ClickTips.get(), front->transform())
                                : engine::GameObject::Create("ClickTips", front);
    if (go_clickTips) go_clickTips->transform()->SetLocalPosition(engine::Vector3(0.0f, 290.0f, 0.0f));
}

void Machine::OnSatterClick(SymbolController* cell) {
    if (IsSetterClicked && !IsLineEffectFreeSpin) return;
    IsLineEffectFreeSpin = false;
    IsSetterClicked = true;
    if (go_clickTips) {
        engine::Object::Destroy(go_clickTips.get());
        go_clickTips = nullptr;
    }
    // The scatters take no further tap.
    ForEachScatter([](std::int32_t, SymbolController& scatter) {
        scatter.SetClickValid(false);
        if (scatter.Btn) scatter.Btn->onClick.RemoveAllListeners();
    });
    if (cell == nullptr || cell->SymbolSpriteName != std::to_string(Rules::Scatter)) {
        // Not a scatter: nothing to reveal, and the free spins are released at once.
        AppUtilities::Debugger::Warn("Divididari: a tap on a cell that shows no scatter; the free spins start");
        ShowFreeSpinUI();
        return;
    }
    // The other scatters show decoys in a random order, the tapped one the free spins' theme. The draws come
    // from the engine's source, so that a seeded session shows the same decoys again.
    const bool coin = engine::Random::Range(0, 200) % 2 == 0;
    std::vector<std::int32_t> order(DecoyCount);
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::int32_t>(k);
    for (std::size_t k = order.size(); k > 1; --k)
        std::swap(order[k - 1], order[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(k)))]);
    const std::int32_t c = engine::Random::Range(0, Rules::Themes);
    const std::vector<std::int32_t> decoys = DecoyThemes(FreeSpinTheme, coin, c);
    std::int32_t tappedReel = -1;
    std::string others;
    std::size_t i = 0;
    ForEachScatter([&](std::int32_t reel, SymbolController& scatter) {
        if (&scatter == cell) {
            tappedReel = reel;
            return;
        }
        if (i >= order.size()) return;
        const std::int32_t decoy = decoys[static_cast<std::size_t>(order[i++])] + Rules::FirstTheme;
        others += (others.empty() ? "" : ", ") + ThemeName(decoy);
    });
    std::string text = "the scatter on reel " + std::to_string(tappedReel + 1) + " shows " + ThemeName(FreeSpinTheme);
    if (!others.empty()) text += "; the others " + others;
    engine::ScreenListener::Get().Shown(ShownReveal, text);
    PlayThemeClip(FreeSpinTheme);
    StartCoroutine(Reveal());
}

engine::Routine Machine::Reveal() {
    co_await engine::WaitForSecondsRealtime(RevealSeconds);
    ShowFreeSpinUI();
}

void Machine::ShowFreeSpinUI() {
    IsSetterClicked = IsBigEffect = false;
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (spin.IsFreeSpinData && !spin.IsFreeSpinEffect) {
        ResultLineFreeSpinTrigger();
        LineEffectDelay = 0.0f;
    }
}

engine::Routine Machine::ResultLineFreeSpin() {
    co_await engine::WaitForSecondsRealtime(0.3f);
    while (SpinEventDataN && SpinEventDataN->IsGotJackpotResult) co_await engine::WaitForSecondsRealtime(0.2f);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStart, SpinEventDataN);
}

void Machine::ResultLineGroupEffectStart() {
    if (!IsBigEffect && !CurReelSymbolResultListDic.empty() && !CurLineGroupKeyList.empty()) {
        IsBigEffect = true;
        const auto group = WinGroup::Current(*this);
        const std::int32_t symbol = group ? group->SymbolId : -1;
        std::vector<ReelCount> reels;
        const std::string shown = std::to_string(symbol);
        for (std::int32_t r = 0; r < CurReelDataCount; ++r) {
            ReelCount count;
            for (const auto& cell : CurReelSymbolResultListDic[r]) {
                if (!cell) continue;
                ++count.Cells;
                if (cell->SymbolSpriteName == shown) ++count.Showing;
            }
            reels.push_back(count);
        }
        if (const auto effect = ScanColumns(symbol, reels)) {
            IsSpinDisable = true;
            engine::ScreenListener::Get().Shown(ShownColumns, ThemeName(symbol) + " over reels " +
                                                                  std::to_string(effect->FirstReel + 1) + " to " +
                                                                  std::to_string(effect->FirstReel + effect->Columns));
            PlayThemeClip(symbol);
            StartCoroutine(ColumnPlay());
        }
    }
    SlotMachineController::ResultLineGroupEffectStart();
}

engine::Routine Machine::ColumnPlay() {
    co_await engine::WaitForSecondsRealtime(ColumnSeconds);
    IsSpinDisable = false;
}

namespace {

// The scatters that wait for a tap to reveal the free spins' theme: one of them tapped at random, after a look.
bool TapScatter(SlotMachineController& machine, MachineRegistry::Player& player, MachineRegistry::TapAt at) {
    auto* divididari = dynamic_cast<SlotMachineController_Divididari*>(&machine);
    if (at != MachineRegistry::TapAt::Frame || divididari == nullptr || divididari->IsSetterClicked) return false;
    std::vector<std::pair<std::int32_t, SymbolController*>> tappable;
    for (std::int32_t r = 0; r < machine.CurReelDataCount; ++r)
        for (const auto& cell : machine.CurReelSymbolResultScaterListDic[r])
            if (cell && cell->Btn && cell->Btn->enabled() && MachineRegistry::Player::Usable(cell->Btn.get()))
                tappable.emplace_back(r, cell.get());
    if (tappable.empty()) return false;
    if (!player.Looked()) return true;
    const auto& [reel, cell] = tappable[player.Choose(tappable.size())];
    player.Say("the player taps the scatter on reel " + std::to_string(reel + 1));
    cell->Btn->Press();
    return true;
}

}  // namespace

LUMORA_MACHINE_ENTRY(Divididari) {
    MachineRegistry::Add<SlotMachineController_Divididari>(
        40, SlotMachineController_Divididari::ClassName,
        {.Transcript = {.Shown = {{SlotMachineController_Divididari::ShownReveal, "free-spin theme: "},
                                  {SlotMachineController_Divididari::ShownColumns, "theme columns: "}}},
         .Tap = TapScatter});
}
