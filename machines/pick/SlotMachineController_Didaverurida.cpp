/*
 * Runs the Didaverurida machine: strips by bet level and spin kind, four jackpot pools, and a
 * jackpot pick that interrupts play. A spin's start clears the previous pick, its reply stores a
 * new one in the shared spin data, and Announce then opens it once through the show-start event.
 * The choosing popup stops game time, the server's bonus reply brings up the end popup, and the
 * show-end event restarts time and shows the coins. Until the pick is gone from the room and the
 * stored spin and both popups are shut, new spins and free-spin dialogs are held back. Popups
 * absent from the scene are replaced by plain ones built here.
 */
#include "machines/pick/SlotMachineController_Didaverurida.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "app/payloads/BetEventData.h"
#include "app/payloads/FeatureGameEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_JackpotBonusEventData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/GoldPaysBar.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/registry/TipPlacing.h"
#include "machines/pick/DidaveruridaJackpotSelectItem.h"
#include "machines/pick/TipChooseJackpot_DidaverUrida.h"
#include "machines/pick/TipEndJackpot_DidaverUrida.h"
#include "machines/pick/TipFreeSpinStartStart_DidaverUrida.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/MachineFeatureReplies.h"
#include "net/NetEvents.h"
#include "platform/engine/objects/FindObjects.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Button.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/Definition.h"
#include "slotdef/pick/Rules_Didaverurida.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/symbols/SymbolController.h"
#include "ui/audio/AudioManager.h"

namespace {

using Machine = SlotMachineController_Didaverurida;

// Gives null when the root, the named child or the component is absent, which is what lets the
// callers fall back to a plain part or leave a field empty.
template <class T>
T* SceneChild(engine::Transform* root, const char* name) {
    engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
    return found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
}

using ChildParts::Plain;
using ChildParts::PlainButton;

TipChooseJackpot_DidaverUrida* PlainChoosePopup(engine::GameObject* parent) {
    auto* object = Plain(Machine::ChooseName, parent);
    auto* popup = object->AddComponent<TipChooseJackpot_DidaverUrida>();
    popup->bgRect = Plain("Bg", object)->GetComponent<engine::RectTransform>();
    // The click handlers keep a Ref and test it before use, so a click after the popup is gone
    // does nothing.
    engine::Ref<TipChooseJackpot_DidaverUrida> owner(popup);
    for (int i = 0; i < Machine::PickItems; ++i) {
        auto* itemObject = Plain("Item" + std::to_string(i), popup->bgRect->gameObject());
        auto* item = itemObject->AddComponent<DidaveruridaJackpotSelectItem>();
        // Items are numbered from 0 here and the number is captured by value, so each button
        // reports its own item and not the loop's last one.
        item->btn = PlainButton("Btn", itemObject, [owner, i] {
            if (owner) owner->OnOk(i);
        });
        item->img = Plain("Img", itemObject)->AddComponent<engine::Image>();
        for (auto& sprite : item->JackpotSprites) sprite = std::make_shared<engine::Sprite>();
        popup->JackpotSelectItems.push_back(item);
    }
    object->SetActive(false);
    return popup;
}

// Built with the same guarded click as the choosing popup and left inactive, because PopupsShown
// takes an active popup for a pick in progress.
TipEndJackpot_DidaverUrida* PlainEndPopup(engine::GameObject* parent) {
    auto* object = Plain(Machine::EndName, parent);
    auto* popup = object->AddComponent<TipEndJackpot_DidaverUrida>();
    popup->bgRect = Plain("Bg", object)->GetComponent<engine::RectTransform>();
    engine::Ref<TipEndJackpot_DidaverUrida> owner(popup);
    popup->bgBtn = PlainButton("BgBtn", popup->bgRect->gameObject(), [owner] {
        if (owner) owner->OnOk();
    });
    popup->CountText = Plain("Count", popup->bgRect->gameObject())->AddComponent<engine::Text>();
    popup->TipImage = Plain("Tier", popup->bgRect->gameObject())->AddComponent<engine::Image>();
    for (auto& sprite : popup->TipSprites) sprite = std::make_shared<engine::Sprite>();
    object->SetActive(false);
    return popup;
}

TipFreeSpinStartStart_DidaverUrida* PlainStartDialog(engine::GameObject* parent) {
    auto* object = Plain(Machine::StartName, parent);
    // Switched off before the component is added, so that the dialog does not wake until it is
    // shown, with its buttons and texts already in place.
    object->SetActive(false);
    auto* dialog = object->AddComponent<TipFreeSpinStartStart_DidaverUrida>();
    dialog->bgRect = Plain("Bg", object)->GetComponent<engine::RectTransform>();
    engine::GameObject* panel = dialog->bgRect->gameObject();
    engine::Ref<TipFreeSpinStartStart_DidaverUrida> owner(dialog);
    // Choices count from 1, unlike the pick's items: the first button sits at index 0 of the lists
    // but calls OnOk(1). TakeFreeSpinType treats a type of 0 as no choice, so a choice must not be
    // 0.
    for (int k = 1; k <= static_cast<int>(TipFreeSpinStartStart_DidaverUrida::Choices); ++k) {
        auto* button = PlainButton("Type" + std::to_string(k), panel, [owner, k] {
            if (owner) owner->OnOk(k);
        });
        dialog->TypeSelectBtns.push_back(button);
        dialog->TypeSelectImgs.push_back(button->gameObject()->GetComponent<engine::Image>());
    }
    // The gold button's animation is the scene's; a plain one has none.
    dialog->Btn5 = Plain("Gold", panel);
    dialog->Tips1 = Plain("Tips1", panel)->AddComponent<engine::Text>();
    dialog->Tips2 = Plain("Tips2", panel)->AddComponent<engine::Text>();
    return dialog;
}

// A plain gold-pays bar beside the reels: two rows of pictures and the guide's, one per bet level.
DidaveruridaGoldpaysBar* PlainGoldPaysBar(engine::GameObject* parent) {
    auto* object = Plain(Machine::GoldPaysName, parent);
    // Its pictures and guide are in place before it wakes.
    object->SetActive(false);
    auto* bar = object->AddComponent<DidaveruridaGoldpaysBar>();
    auto* guide = Plain("Guide", object);
    bar->TableBg() = Plain("TableBg", guide)->GetComponent<engine::RectTransform>();
    guide->SetActive(false);
    // One pass adds one entry to each list, so the same index means the same bet level in the
    // sprites, both rows and the guide's table.
    for (int i = 0; i < Machine::GoldPaysPictures; ++i) {
        bar->NormalSprites.push_back(std::make_shared<engine::Sprite>());
        bar->GoldSprites.push_back(std::make_shared<engine::Sprite>());
        const std::string n = std::to_string(i);
        bar->LeftImgs.push_back(Plain("Left" + n, object)->AddComponent<engine::Image>());
        bar->RightImgs.push_back(Plain("Right" + n, object)->AddComponent<engine::Image>());
        bar->TableImgs().push_back(Plain("Table" + n, bar->TableBg()->gameObject())->AddComponent<engine::Image>());
    }
    object->SetActive(true);
    return bar;
}

// Looks at the object's own switch and not at its parents'; an empty Ref counts as not shown.
bool Shows(const engine::Ref<engine::GameObject>& tip) { return tip && tip->activeSelf(); }

bool CarriesPick(const std::shared_ptr<ProtoMessage::JoinRoomResp>& room) {
    return room && room->deduzeze_jackpot_result != nullptr;
}

// Each link of the chain may be absent, for instance before any spin is stored, and then there is
// no pick.
bool StoredSpinCarriesPick(const std::shared_ptr<Svr_SpinEventData>& stored) {
    return stored && stored->SpinResp_N && stored->SpinResp_N->deduzeze_jackpot_result != nullptr;
}

}  // namespace

SlotMachineController_Didaverurida::SlotMachineController_Didaverurida()
    : SlotMachineController(std::make_unique<OwnGrid>(*this)) {
    // No background effects and no re-spins; the pick's announcement once no spin runs, after the presentation.
    RemoveGameSteps({"BgEffect", "ReSpin"});
    // Its big wins close without an interstitial advert.
    BigWinInterstitial = false;
    // The pick's step goes directly behind ResultEffect. The loop must stop after the insert,
    // which makes its iterator invalid; if there is no step of that name, nothing is added.
    for (auto at = GameProcessSteps.begin(); at != GameProcessSteps.end(); ++at) {
        if (at->Name != "ResultEffect") continue;
        GameProcessSteps.insert(at + 1, GameStep{"JackPot", [this] { JackPotUpdate(); }});
        break;
    }
    // Free spins wait under this named hold for as long as PickHolds is true.
    FreeSpinHolds.Add("JackpotPick", [this] { return PickHolds(); });
    JackpotPools.Ask = [this] {
        // The server may be absent, in which case this request for the pools is simply skipped.
        if (ClientGameSlot* server = Session().Server()) server->AskPools(slotdef::Rules_Didaverurida::JackpotPools);
    };
    JackpotPools.Show = [this](std::size_t tier, double value) { ShowPool(tier, value); };
}

// The base takes its own events first; the pools' handlers and the three events of the pick are
// then added to them.
void SlotMachineController_Didaverurida::Intial() {
    SlotMachineController::Intial();
    TakeEvents(JackpotPools.Handlers(PoolsEvent, "Didaverurida"));
    using Handler = EventResult (SlotMachineController_Didaverurida::*)(EventArg);
    const std::pair<const char*, Handler> handlers[] = {
        {ShowStartEvent, &SlotMachineController_Didaverurida::OnJackpotShowStart},
        {ShowEndEvent, &SlotMachineController_Didaverurida::OnJackpotShowEnd},
        {NetEvents::Svr_JackpotBonusCollect, &SlotMachineController_Didaverurida::OnSvr_JackpotBonusCollect},
    };
    TakeEvents(this, handlers);
}

void SlotMachineController_Didaverurida::GetCurrentBet() {
    const auto& record = Session().Record();
    // A negative recorded index counts as 0, and so does a missing record.
    BetIndex = record ? std::max(0, record->LastBetindex) : 0;
    CurrentBet = 0;
    // The conditional yields a copy of the list, not a reference into the slot data; binding it to
    // a const reference keeps that copy alive to the end of the method.
    const auto& items =
        Grid().CurSlotData && Grid().CurSlotData->BetData ? Grid().CurSlotData->BetData->BetItem : std::nullopt;
    // An index past the end takes the last bet: with 5 items, index 7 reads item 4. Without a list
    // the bet stays 0.
    if (items && !items->empty())
        CurrentBet = (*items)[std::min<std::size_t>(static_cast<std::size_t>(BetIndex), items->size() - 1)];
}

void SlotMachineController_Didaverurida::BuildStripTables() {
    // Both tables are emptied before the checks, so a build without a room or a definition leaves
    // no strips of an earlier one behind.
    AllStripData.clear();
    AllSymbolData.clear();
    const auto& room = Session().Room();
    if (!room || !Grid().CurSlotData || !Grid().CurSlotData->Definition) return;
    const slotdef::Definition& definition = *Grid().CurSlotData->Definition;
    const auto& info = room->strip_info;
    for (std::int32_t level = 0; level < Kinds::BetLevels; ++level) {
        for (std::int32_t kind = 0; kind < Kinds::SpinKinds; ++kind) {
            const auto record = static_cast<std::size_t>(Kinds::StripRecord(level, kind));
            // A set that is missing or null leaves no entry for its level and kind, and
            // GetCurrentSymbolData then keeps the strips already in use.
            if (record >= info.size() || !info[record]) continue;
            const auto& strips = info[record]->strip;
            for (std::int32_t reel = 0; reel < DefaultCount && static_cast<std::size_t>(reel) < strips.size(); ++reel) {
                const std::string& text = strips[static_cast<std::size_t>(reel)];
                // A refused strip costs only its own entry here, as ParseStrip throws before
                // either table is written. The set is then a reel short, though, and
                // GetCurrentSymbolData takes only complete sets: with 4 of 5 reels parsed, the
                // whole set goes unused.
                try {
                    const auto ids = slotdef::ParseStrip(
                        definition, text, "strip set " + std::to_string(record) + " of reel " + std::to_string(reel));
                    AllStripData[level][kind][reel] = text;
                    AllSymbolData[level][kind][reel] = SpinResultDecoding::StoredStrip(*Grid().CurSlotData, ids);
                } catch (const slotdef::DefinitionError& refused) {
                    AppUtilities::Debugger::Warn("Didaverurida: {0}; that strip is left out",
                                                 std::string(refused.what()));
                }
            }
        }
    }
    if (info.size() < static_cast<std::size_t>(Kinds::BetLevels * Kinds::SpinKinds)) {
        AppUtilities::Debugger::Warn(
            "Didaverurida: the room sends {0} strip sets of 25; the missing ones keep the "
            "definition's strips",
            static_cast<std::int64_t>(info.size()));
    }
}

// Chooses strips by bet level and spin kind: kind 0 for the base game, the mode's kind for free
// spins. Passing mode 0 therefore puts the free-spin strips back to kind 1.
void SlotMachineController_Didaverurida::GetCurrentSymbolData(bool isenter_game, std::int32_t featureMode) {
    // Bet indexes above the last level share its strips: with 5 levels, index 6 plays level 4.
    const std::int32_t level = std::clamp(BetIndex, 0, Kinds::BetLevels - 1);
    const auto& room = Session().Room();
    std::int32_t mode = featureMode;
    // On entering, a room with free spins left overrides the caller's mode, so the player resumes
    // on the strips of the kind that was being played.
    if (isenter_game && room && room->left_free_spin_number > 0 && room->feature_mode > 0) mode = room->feature_mode;
    // A mode of no kind (below 1, 5, 10 and more) plays kind 1.
    const std::int32_t kind = std::max(1, Kinds::KindOf(mode));
    const auto levelAt = AllSymbolData.find(level);
    if (levelAt == AllSymbolData.end()) return;
    // A set the room did not send leaves the strips in use as they are.
    const auto set = [&](std::int32_t k, SymbolDic& into) {
        const auto found = levelAt->second.find(k);
        // A set replaces the strips only when it has one for every reel in play, so strips of two
        // sets are never mixed.
        if (found != levelAt->second.end() &&
            static_cast<std::int32_t>(found->second.size()) == Grid().CurReelDataCount) {
            into = found->second;
        }
    };
    set(0, Grid().CurReelSymbolDataListDic);
    set(kind, Grid().CurReelSymbolDataListDic_FreeSpin);
}

// Stores a pick in the spin data and marks it as got but not yet shown, the state Announce looks
// for. False means there was no pick or no spin data, and nothing was changed.
bool SlotMachineController_Didaverurida::GetJackpotResult(
    const std::shared_ptr<ProtoMessage::DeduzezeJackpotResult>& result) {
    if (!result || !SpinEventDataN) return false;
    SpinEventData& spin = *SpinEventDataN;
    spin.JackpotResultTypes = result->types;
    spin.JackpotResultSelected = result->selected;
    spin.IsGotJackpotResult = true;
    spin.IsShownJackpotResult = false;
    return true;
}

bool SlotMachineController_Didaverurida::PopupsShown() const {
    return Shows(JackpotShowStart) || Shows(JackpotShowEnd);
}

// Three checks because the pick lives in different places: in the room for a returning player, in
// the stored spin after a reply, and on screen while a popup is up. Any one of them is enough to
// hold.
bool SlotMachineController_Didaverurida::PickHolds() const {
    return CarriesPick(Session().Room()) || StoredSpinCarriesPick(Session().StoredSpin()) || PopupsShown();
}

void SlotMachineController_Didaverurida::PoolsInit() {
    engine::Transform* root = transform();
    const auto text = [root](const char* name) {
        return engine::Ref<engine::Text>(SceneChild<engine::Text>(root, name));
    };
    // A text the scene lacks leaves its field empty, and ShowPool passes over it.
    MiniValue = text("MiniValue");
    MinorValue = text("MinorValue");
    MajorValue = text("MajorValue");
    GrandValue = text("GrandValue");
    JackpotPools.JackpotInfo = TierPoolTicker::FirstOptionMultiples(Session().Room().get(), "Didaverurida");
}

void SlotMachineController_Didaverurida::ShowPool(std::size_t tier, double value) {
    const engine::Ref<engine::Text>* texts[] = {&MiniValue, &MinorValue, &MajorValue, &GrandValue};
    // Tiers run from 0 for Mini to 3 for Grand; a higher number is ignored instead of reading past
    // the array.
    if (tier < std::size(texts) && *texts[tier]) (*texts[tier])->text = TierPoolTicker::Text(value);
}

void SlotMachineController_Didaverurida::PopupsInit() {
    // Plain popups hang under the tip container, or under the machine itself where there is none.
    engine::GameObject* tips = TipContainer.get() != nullptr ? TipContainer.get() : gameObject();
    auto* choose = SceneChild<TipChooseJackpot_DidaverUrida>(transform(), ChooseName);
    if (choose == nullptr) choose = PlainChoosePopup(tips);
    auto* end = SceneChild<TipEndJackpot_DidaverUrida>(transform(), EndName);
    if (end == nullptr) end = PlainEndPopup(tips);
    TipChooseJackpot_N = choose;
    choose->LinkMachine(*this);
    TipEndJackpot_N = end;
    JackpotShowStart = choose->gameObject();
    JackpotShowEnd = end->gameObject();
    // The search includes inactive objects, so a bar that starts switched off is found and not
    // built a second time.
    auto* bar = gameObject()->GetComponentInChildren<DidaveruridaGoldpaysBar>(true);
    DidaveruridaGoldpaysBar_N = bar != nullptr ? bar : PlainGoldPaysBar(gameObject());
    ChildParts::AdoptStartDialog<TipFreeSpinStartStart_DidaverUrida>(*this);
    // Tried only after the scene's own dialog has had its chance to be adopted; whichever is in
    // place is linked to the machine below.
    if (!FreeSpinStartStartTip) FreeSpinStartStartTip = PlainStartDialog(tips)->gameObject();
    if (auto* start = FreeSpinStartStartTip ? FreeSpinStartStartTip->GetComponent<TipFreeSpinStartStart_DidaverUrida>() : nullptr)
        start->LinkMachine(*this);
}

void SlotMachineController_Didaverurida::BgEffectIntial() {
    if (!BgEffectContainer) {
        if (engine::Transform* own = transform()->Find(BgEffectName)) BgEffectContainer = own->gameObject();
    }
    // Without a container the base set-up is skipped as well.
    if (!BgEffectContainer) return;
    SlotMachineController::BgEffectIntial();
    const auto listed = [this](std::vector<engine::Ref<engine::Transform>>& list, const char* name) {
        // A list that is already filled is kept; only an empty one is gathered from the children
        // of the named holder.
        if (!list.empty()) return;
        engine::Transform* holder = BgEffectContainer->transform()->Find(name);
        if (holder == nullptr) return;
        for (int i = 0; i < holder->childCount(); ++i) list.emplace_back(holder->GetChild(i));
    };
    listed(BgListTransforms, "BgList");
    listed(BgParListTransforms, "BgParList");
    const float r = ConfigSceneModel::RatioScreenOriginal();
    // Multiplies the height a piece already has, so a second run would add to the first: a factor
    // of 1.2 applied twice gives 1.44.
    const auto stretch = [](const std::vector<engine::Ref<engine::Transform>>& list, float factor) {
        for (const auto& piece : list) {
            if (!piece) continue;
            const engine::Vector3 scale = piece->localScale();
            piece->SetLocalScale(engine::Vector3(scale.x, scale.y * factor, 0.0f));
        }
    };
    stretch(BgParListTransforms, r);
    // The stage takes half of the extra height and the lights all of it: at a ratio of 1.2 the
    // stage grows by 1.1 and the lights by 1.2. Below 1 the stage stays as it is while the lights
    // shrink with the ratio.
    const float plain = r > 1.0f ? (r - 1.0f) * 0.5f + 1.0f : 1.0f;
    if (r > 1.0f) stretch(BgListTransforms, plain);
    if (BgListTransforms.empty() && BgParListTransforms.empty()) return;
    const auto pieces = [](std::size_t count, const char* kind, float factor) {
        char scale[16];
        std::snprintf(scale, sizeof scale, " x%.2f", static_cast<double>(factor));
        return std::to_string(count) + " " + kind + (count == 1 ? " piece" : " pieces") + scale;
    };
    // With three stage pieces, one light and a ratio of 1.2 the text reads "3 stage pieces x1.10
    // and 1 light piece x1.20 fit the screen".
    engine::ScreenListener::Get().Shown(ShownBackground, pieces(BgListTransforms.size(), "stage", plain) + " and " +
                                                             pieces(BgParListTransforms.size(), "light", r) +
                                                             " fit the screen");
}

// The order matters: the bet index must be known before strips are chosen by level, the popups
// step must have found or built the gold-pays bar before its guide is shut, and the strip tables
// must be filled before GetCurrentSymbolData reads them.
void SlotMachineController_Didaverurida::SlotMachineIntial() {
    GetCurrentBet();
    PoolsInit();
    PopupsInit();
    BuildStripTables();
    // A player who comes back to a pick or to free spins does not get the first-bet guide.
    const auto& room = Session().Room();
    if (room && (room->deduzeze_jackpot_result || room->left_free_spin_number > 0) && DidaveruridaGoldpaysBar_N) {
        DidaveruridaGoldpaysBar_N->IsNotShowGuide = true;
    }
    SlotMachineController::SlotMachineIntial();
    // The wild lands as a scatter cell too.
    Grid().WildScaterSymbolData = Grid().WildSymbolData;
    GetCurrentSymbolData(true, 0);
    for (const auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        for (const auto& cell : cells) {
            // Cells with these two sprites become the last siblings, so they draw over their
            // neighbours.
            if (cell && (cell->SymbolSpriteName == "16" || cell->SymbolSpriteName == "17"))
                cell->transform()->SetAsLastSibling();
        }
    }
    // A player who left during a pick finds it open on the picks made.
    if (GetJackpotResult(room ? room->deduzeze_jackpot_result : nullptr)) {
        // Marked as shown before the event goes out, since this path opens the popup directly;
        // otherwise Announce would open the same pick again.
        SpinEventDataN->IsShownJackpotResult = true;
        Dispatcher::Dispatch(ShowStartEvent, SpinEventDataN);
    }
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnBet(EventArg data) {
    const auto bet = std::dynamic_pointer_cast<BetEventData>(data);
    if (!bet) return nullptr;
    // A pool timer still at 0 is taken to mean that no bet has come through yet.
    const bool first = JackpotPools.timeRefreshJackPot == 0;
    // The same bet again only renews the record; strips and pools are left alone. The first bet
    // goes on even with an equal index, because the base and the pools have not had it yet.
    if (!first && bet->BetIndex == BetIndex) {
        SetBetRecord(bet);
        return nullptr;
    }
    SlotMachineController::OnBet(data);
    BetIndex = bet->BetIndex;
    const auto& items =
        Grid().CurSlotData && Grid().CurSlotData->BetData ? Grid().CurSlotData->BetData->BetItem : std::nullopt;
    // A negative index keeps the previous bet amount, and one past the end takes the last item.
    if (items && !items->empty() && BetIndex >= 0) {
        CurrentBet = (*items)[std::min<std::size_t>(static_cast<std::size_t>(BetIndex), items->size() - 1)];
    }
    // The first bet keeps the strips of the build, which may be a resumed kind's.
    if (!first) GetCurrentSymbolData(false, 0);
    JackpotPools.OnBetStep(BetIndex, Bet);
    return nullptr;
}

void SlotMachineController_Didaverurida::FixedUpdate() {
    SlotMachineController::FixedUpdate();
    JackpotPools.FixedStep(engine::Time::fixedDeltaTime());
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnSpin(EventArg data) {
    // A spin started during a pick would clear the types and selections the popup is working on,
    // so it is refused until the pick is over.
    if (!SpinEventDataN || SpinEventDataN->IsSpinning || PickHolds()) return nullptr;
    SlotMachineController::OnSpin(std::move(data));
    // The base may decline the spin, so the flag is read again after the call and the bet is noted
    // only for a spin that really started.
    if (SpinEventDataN->IsSpinning) SpinEventDataN->BetBase = CurrentBet;
    return nullptr;
}

void SlotMachineController_Didaverurida::SpinStartIntial() {
    SpinEventData& spin = *SpinEventDataN;
    // The lists are emptied but stay set, which is why later readers test for empty as well as for
    // absent.
    if (spin.JackpotResultSelected) spin.JackpotResultSelected->clear();
    if (spin.JackpotResultTypes) spin.JackpotResultTypes->clear();
    spin.IsGotJackpotResult = false;
    spin.IsShownJackpotResult = false;
    SlotMachineController::SpinStartIntial();
}

void SlotMachineController_Didaverurida::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // A reply without a pick changes nothing here, so the cleared state from SpinStartIntial
    // stands.
    GetJackpotResult(reply.deduzeze_jackpot_result);
}

// Reached from the line effects, the free-spin effect and the JackPot step, whichever comes first.
// The shown flag is set before the delay starts, so the later callers return at once and the popup
// opens once per pick.
void SlotMachineController_Didaverurida::Announce() {
    if (!SpinEventDataN) return;
    SpinEventData& spin = *SpinEventDataN;
    if (!spin.IsGotJackpotResult || spin.IsShownJackpotResult) return;
    if (Session().Sounds() != nullptr) AudioManager::PlayOnShoot(Session().Sounds()->JackpotAu);
    spin.IsShownJackpotResult = true;
    StartCoroutine(ReslutLineJackpot());
}

engine::Routine SlotMachineController_Didaverurida::ReslutLineJackpot() {
    co_await engine::WaitForSecondsRealtime(AnnounceShare * LineEffectDelaySet);
    Dispatcher::Dispatch(ShowStartEvent, SpinEventDataN);
}

void SlotMachineController_Didaverurida::ResultLineFreeSpinEffect() {
    // Announced ahead of the base effect; a JackPot step that comes later finds the pick already
    // shown.
    Announce();
    SlotMachineController::ResultLineFreeSpinEffect();
}

void SlotMachineController_Didaverurida::OwnGrid::ResultLineGroupEffectStart() {
    // Noted before the base call, which may change the list. Without line groups nothing is
    // announced here and the pick is left to the JackPot step.
    const bool groups = !CurLineGroupKeyList.empty();
    ReelGrid::ResultLineGroupEffectStart();
    if (groups) Machine().Announce();
}

void SlotMachineController_Didaverurida::JackPotUpdate() {
    if (!SpinEventDataN) return;
    const SpinEventData& spin = *SpinEventDataN;
    if (spin.IsSpinning) return;
    // An effect holds the pick back only if the spin has it and it is unfinished: a big win
    // flagged but not complete waits, while a spin with no big win passes whatever its complete
    // flag says.
    const auto pending = [](bool flagged, bool complete) { return flagged && !complete; };
    if (pending(spin.IsGiftSymbolData, spin.IsGiftSymbolEffectComplete) ||
        pending(spin.IsFreeSpinData, spin.IsFreeSpinEffectComplete) ||
        pending(spin.IsLineBigData, spin.IsLineBigEffectComplete) ||
        pending(spin.IsBigWinData, spin.IsBigWinEffectComplete) ||
        pending(spin.IsLevelUpData, spin.IsLevelUpEffectComplete)) {
        return;
    }
    Announce();
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnJackpotShowStart(EventArg) {
    // Game time stands still from here until OnJackpotShowEnd sets it back to 1, so waits during
    // the pick have to run on real time.
    engine::Time::SetTimeScale(0.0f);
    TipPlacing::Front(JackpotShowStart.get(), FrontContainer.get() != nullptr ? FrontContainer.get() : gameObject());
    if (auto* choose = TipChooseJackpot_N.get()) choose->Show(SpinEventDataN);
    AudioManager::PlayOnShoot(JackpotShowStartClip);
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnSvr_JackpotBonusCollect(EventArg data) {
    StartCoroutine(DelayShowJackpotShowEnd(std::move(data)));
    return nullptr;
}

// The event is taken by value, so the coroutine keeps its own hold on it through the wait.
engine::Routine SlotMachineController_Didaverurida::DelayShowJackpotShowEnd(EventArg eventData) {
    // Game time is still stopped by the choosing popup, and a wait on scaled time would not end.
    co_await engine::WaitForSecondsRealtime(PrizeSeconds);
    engine::Time::SetTimeScale(0.0f);
    TipPlacing::Front(JackpotShowEnd.get(), FrontContainer.get() != nullptr ? FrontContainer.get() : gameObject());
    const auto& types = SpinEventDataN ? SpinEventDataN->JackpotResultTypes : std::nullopt;
    // The last of the stored types is the one the end popup shows; with no types there is nothing
    // to pass and Show is not called.
    if (auto* end = TipEndJackpot_N.get(); end != nullptr && types && !types->empty())
        end->Show(eventData, types->back());
    AudioManager::PlayOnShoot(JackpotShowEndClip);
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnJackpotShowEnd(EventArg data) {
    engine::Time::SetTimeScale(1.0f);
    engine::GameObject* tips = TipContainer.get() != nullptr ? TipContainer.get() : gameObject();
    // The choosing popup finishes first, then both are parked back under the tip container, from
    // which the show events bring them to the front.
    if (auto* choose = TipChooseJackpot_N.get()) choose->ShowEnd();
    TipPlacing::Park(JackpotShowStart.get(), tips);
    TipPlacing::Park(JackpotShowEnd.get(), tips);
    // With this cleared, neither the JackPot step nor a line effect can announce the finished pick
    // again.
    if (SpinEventDataN) SpinEventDataN->IsGotJackpotResult = false;
    const auto reward = std::dynamic_pointer_cast<Svr_JackpotBonusEventData>(data);
    // An event without a reward or a coin update still closes the popups and restarts time; only
    // the coins are left as they are.
    if (reward && reward->Svr_ChipsUpdateEventData_N) {
        Session().ShowCoins(reward->Svr_ChipsUpdateEventData_N);
        // A series' end shows the spin's stored update again, which predates the prize.
        if (reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N)
            MachineFeatureReplies::CarryToStoredSpin(Session().StoredSpin().get(),
                                                     *reward->Svr_ChipsUpdateEventData_N->UpdateChipsResp_N);
    }
    return nullptr;
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnFreeSpinStart(EventArg data) {
    // Free spins won during free spins go the base's way; only the start of a new series waits for
    // the pick here.
    if (!SpinEventDataN || SpinEventDataN->IsFreeSpin) return SlotMachineController::OnFreeSpinStart(std::move(data));
    FreeSpinsBegin();
    StartCoroutine(DelayShowTips());
    return nullptr;
}

engine::Routine SlotMachineController_Didaverurida::DelayShowTips() {
    while (StoredSpinCarriesPick(Session().StoredSpin())) co_await engine::WaitForSecondsRealtime(PollSeconds);
    while (PopupsShown()) co_await engine::WaitForSecondsRealtime(PollSeconds);
    // Runs after both waits above: the stored pick can be gone while a popup is still up, so each
    // is polled by itself. This pause follows even when there was no pick.
    co_await engine::WaitForSecondsRealtime(AfterPickSeconds);
    Dispatcher::Dispatch(SlotEvents::SpinFreeStartStartTip, SpinEventDataN);
}

SlotMachineController::EventResult SlotMachineController_Didaverurida::OnFreeSpinStartStartTip(EventArg data) {
    StartCoroutine(OnFreeSpinStartStartTipDelay(std::move(data)));
    return nullptr;
}

engine::Routine SlotMachineController_Didaverurida::OnFreeSpinStartStartTipDelay(EventArg data) {
    // Unlike DelayShowTips this also waits for the room's pick, which a player entering the
    // machine may bring along. With nothing to wait for, the base's dialog follows without a
    // pause.
    if (CarriesPick(Session().Room()) || StoredSpinCarriesPick(Session().StoredSpin()) || PopupsShown()) {
        // A player entering with a pick and free spins left: the guide stays shut as for the pick.
        while (CarriesPick(Session().Room())) co_await engine::WaitForSecondsRealtime(PollSeconds);
        while (StoredSpinCarriesPick(Session().StoredSpin())) co_await engine::WaitForSecondsRealtime(PollSeconds);
        while (PopupsShown()) co_await engine::WaitForSecondsRealtime(PollSeconds);
    }
    SlotMachineController::OnFreeSpinStartStartTip(std::move(data));
}

// Takes a chosen type once. Type 3 is copied to InFreeSpinType, its strips are loaded unless the
// series is being continued, and the choice goes back to 0; a second call then finds no choice and
// leaves InFreeSpinType at 3.
void SlotMachineController_Didaverurida::TakeFreeSpinType(SpinEventData& spin) {
    if (spin.FreeSpinType > 0) {
        spin.InFreeSpinType = spin.FreeSpinType;
        if (!spin.IsFreeSpinContinue) GetCurrentSymbolData(false, spin.FreeSpinType);
    }
    spin.FreeSpinType = 0;
}
