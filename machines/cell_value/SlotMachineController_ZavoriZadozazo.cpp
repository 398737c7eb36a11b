/*
 * Runs a line machine whose wilds carry coin values, whose scatters carry counts in free spins,
 * and whose marks on one reel let a full line collect. Cells added to a reel get random labels and
 * marks. ApplySpinFeatures keeps the reply's values and marks in the machine record, flags the
 * collecting lines and sums their extra coins. As a reel stops, its cells take their real values
 * from the session's stored reply, which must therefore be in place by then. The line tips reuse
 * those flags and sums, start-up shows the recorded values again, and the end of free spins
 * replaces the cells above the marked reel's window.
 */
#include "machines/cell_value/SlotMachineController_ZavoriZadozazo.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/player/SlotMachineData.h"
#include "app/replies/Svr_SpinEventData.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "net/ClientGameSlot.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/cell_value/Rules_ZavoriZadozazo.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/LineRewardData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

using Self = SlotMachineController_ZavoriZadozazo;
using Rules = slotdef::Rules_ZavoriZadozazo;
// Used both to set the label and to report it, so the screen and the transcript text agree.
constexpr const char* MiniLabel = "Mini";

// The server's cell number of a cell counted from the bottom row.
constexpr std::int32_t CellOf(std::int32_t reel, std::int32_t rowFromBottom) {
    // The grid counts rows upwards and Rules::Cell counts them downwards: row 0 here becomes Rows
    // - 1, and the top row becomes 0.
    return Rules::Cell(reel, Rules::Rows - 1 - rowFromBottom);
}

// Gives null before a reply is stored, so callers must test it. The pointer is borrowed from the
// session and should be used at once, not kept.
const ProtoMessage::SpinResp* StoredReply(const SlotMachineController& machine) {
    const auto& stored = machine.Session().StoredSpin();
    return stored && stored->SpinResp_N ? stored->SpinResp_N.get() : nullptr;
}

bool InFree(const SpinEventData* spin) { return spin != nullptr && spin->IsFreeSpin; }

}  // namespace

// Mini results are kept out of the presented jackpots because this machine pays them inside a
// line's collected sum, through MiniOfLine. Both the pool request and the grid hold on to this
// machine, so neither may outlive it.
SlotMachineController_ZavoriZadozazo::SlotMachineController_ZavoriZadozazo()
    : LineJackpotMachine({.Machine = Machine,
                          .PoolCommand = PoolCommand,
                          .PoolEvent = slotdef::Rules_ZavoriZadozazo::JackpotPools.Event,
                          .PopupName = PopupName,
                          .LineNumberOffset = 0,
                          .Presented = [](const ProtoMessage::JackpotResult& r) { return r.type != Rules::MiniType; },
                          .AskPools =
                              [this] {
                                  // Without a server connection the request is simply dropped.
                                  if (ClientGameSlot* server = Session().Server())
                                      server->AskPools(slotdef::Rules_ZavoriZadozazo::JackpotPools);
                              }},
                         std::make_unique<OwnGrid>(*this)) {}

// ---------------------------------------------------------------------------------------------------------------
// Start-up

engine::GameObject* SlotMachineController_ZavoriZadozazo::MarkTemplate(engine::GameObject& machine) {
    // An object of this name already in the scene wins over a newly made one, so a scene can
    // supply its own mark.
    if (engine::Transform* found = machine.transform()->Find("MarkTagGo")) return found->gameObject();
    // A plain mark picture, kept hidden as the template.
    engine::GameObject* tag = engine::GameObject::Create("MarkTagGo", &machine);
    tag->AddComponent<engine::RectTransform>();
    tag->AddComponent<engine::Image>();
    tag->SetActive(false);
    return tag;
}

// References that are already set are kept. EffectGet_13 may stay empty, in which case landing
// scatters fall back to the base effect in CellLandingEffectStart.
void SlotMachineController_ZavoriZadozazo::LinkScene() {
    LineJackpotMachine::LinkScene();
    engine::Transform* root = transform();
    if (!MarkTagGo) MarkTagGo = MarkTemplate(*gameObject());
    if (!EffectGet_13) {
        if (engine::Transform* found = root->Find("EffectGet_13")) EffectGet_13 = found->gameObject();
    }
}

// The pool floors and background lists are filled before the base start-up, and the cells are
// labelled after it, so that the recorded values replace the random labels SymbolAdd gives.
void SlotMachineController_ZavoriZadozazo::SlotMachineIntial() {
    JackpotPools.MultipleFloors = {JackPotBetMultiple_MiniMinBet, JackPotBetMultiple_MinorMinBet,
                                   JackPotBetMultiple_MajorMinBet, JackPotBetMultiple_GrandMinBet};
    // The list is appended to, so a second start-up without this would hold each piece twice and
    // BgEffectIntial would scale its height twice.
    BgEffectList.clear();
    for (engine::Transform* piece : JackpotPickScene::Children(transform(), "BgEffectList")) {
        if (auto* rect = piece->gameObject()->GetComponent<engine::RectTransform>()) BgEffectList.push_back(rect);
    }
    JackpotBgListTransforms = JackpotPickScene::Children(transform(), "JackpotBgList");
    LineJackpotMachine::SlotMachineIntial();
    // The last result's values and marks, as the machine record keeps them.
    const auto& record = Session().Record();
    // The recorded values count only as a full window of Reels x Rows entries. Otherwise this
    // stays null and the labels below are cleared.
    const std::vector<std::int32_t>* values =
        record && record->LastResult_ServerData &&
                record->LastResult_ServerData->size() == static_cast<std::size_t>(Rules::Reels * Rules::Rows)
            ? &*record->LastResult_ServerData
            : nullptr;
    // Missing marks must become an empty list, not null, because null makes MarkReel4_IsMark look
    // at the stored reply instead.
    const std::vector<std::string> none;
    const std::vector<std::string>* marks = record && record->GameDatas ? &*record->GameDatas : &none;
    // The first cells of each reel's list are its window, from the bottom row.
    for (auto& [reel, cells] : Grid().CurReelSymbolListDic) {
        // A reel's list can be longer than the window, and cells beyond Rows have no recorded
        // value.
        for (std::size_t row = 0; row < cells.size() && row < static_cast<std::size_t>(Rules::Rows); ++row) {
            if (!cells[row]) continue;
            const auto r = static_cast<std::int32_t>(row);
            // Without recorded values the 0 removes the random label. It is tested here because a
            // null list would send WildScaterBonus_Get to the stored reply.
            CellLabel(*cells[row], values ? WildScaterBonus_Get(reel, r, values) : 0);
            // SymbolAdd places no marks during start-up, so the marks seen on entry come from the
            // record alone.
            if (reel == Rules::MarkReel && MarkReel4_IsMark(r, marks)) MarkReel4Intrude(*cells[row], true);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Cell values and marks

std::int32_t SlotMachineController_ZavoriZadozazo::WildScaterBonus_Get(std::int32_t reel, std::int32_t rowFromBottom,
                                                                       const std::vector<std::int32_t>* list) const {
    // A null list means the current spin's reply; start-up passes the recorded list instead.
    if (list == nullptr) {
        const auto* reply = StoredReply(*this);
        list = reply != nullptr ? &reply->sticky_list : nullptr;
    }
    // The row must be checked before it is turned into a cell number, because a row outside the
    // window could land on another cell or below zero.
    if (list == nullptr || rowFromBottom < 0 || rowFromBottom >= Rules::Rows) return 0;
    const auto cell = static_cast<std::size_t>(CellOf(reel, rowFromBottom));
    // A list too short for the cell gives 0, which CellLabel takes as no label.
    return cell < list->size() ? (*list)[cell] : 0;
}

// Draws a number from 0 to total - 1 and looks it up in the weighted table for that side of the
// window. The value is for show on rolling cells; SpinStop puts the reply's value on the result
// cells.
std::int32_t SlotMachineController_ZavoriZadozazo::WildBonus_Random(std::int32_t reel) {
    if (Rules::RightReel(reel)) {
        const auto total = static_cast<int>(Rules::Total(Rules::WildValuesRight));
        return Rules::ValueOf(Rules::WildValuesRight, static_cast<std::uint32_t>(engine::Random::Range(0, total)));
    }
    const auto total = static_cast<int>(Rules::Total(Rules::WildValuesLeft));
    return Rules::ValueOf(Rules::WildValuesLeft, static_cast<std::uint32_t>(engine::Random::Range(0, total)));
}

// Works like WildBonus_Random, with one table of counts for all reels.
std::int32_t SlotMachineController_ZavoriZadozazo::ScaterBonus_Random() {
    const auto total = static_cast<int>(Rules::Total(Rules::ScatterCounts));
    return Rules::ValueOf(Rules::ScatterCounts, static_cast<std::uint32_t>(engine::Random::Range(0, total)));
}

// Marks come in two forms: the record keeps cell numbers as text, the reply as integers. A given
// list is searched as text, and null selects the stored reply.
bool SlotMachineController_ZavoriZadozazo::MarkReel4_IsMark(std::int32_t rowFromBottom,
                                                            const std::vector<std::string>* marks) const {
    const std::int32_t cell = CellOf(Rules::MarkReel, rowFromBottom);
    if (marks != nullptr) return std::find(marks->begin(), marks->end(), std::to_string(cell)) != marks->end();
    const auto* reply = StoredReply(*this);
    // Without a reply no cell is marked.
    if (reply == nullptr) return false;
    return std::find(reply->fire_indexes.begin(), reply->fire_indexes.end(), cell) != reply->fire_indexes.end();
}

// Replaces whatever label the cell had, so it can be called again on the same cell. A value of 0
// or less just clears it.
void SlotMachineController_ZavoriZadozazo::CellLabel(SymbolController& cell, std::int32_t value) {
    cell.SymbolIcon_ClearChildren();
    if (value <= 0 || !cell.CurSymbolData) return;
    const std::int32_t id = cell.CurSymbolData->Id;
    const bool wild = id == Rules::WildId;
    // Type 12 counts as a scatter even under another id, so its count is shown too.
    const bool scatter = id == Rules::ScatterId || cell.CurSymbolData->Type == 12;
    // Scatter counts appear only in free spins, while wild values appear in both games. Other
    // symbols end here with their icon cleared.
    if (!wild && !(scatter && InFree(SpinEventDataN.get()))) return;
    auto* label = engine::GameObject::Create(wild ? ValueLabel : CountLabel);
    auto* widget = label->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(label);
    if (!wild) {
        // MiniValue stands for the line's Mini jackpot and not for a number of bets, so it is
        // shown as a word and is not multiplied.
        widget->NumberSet(value, false);
    } else if (value == Rules::MiniValue) {
        widget->JackpotSet(MiniLabel, 0.0f);
    } else {
        // Before the first spin (the last result shown on entry) the spin record has no multiplier yet: the
        // bet's.
        const std::int64_t spun = SpinEventDataN ? SpinEventDataN->BetMultiplier : 0;
        // A wild value of 5 at a multiplier of 200 shows 1000. The floor of 1 keeps a missing bet
        // from turning the label into 0.
        const std::int64_t multiplier = spun > 0 ? spun : std::max<std::int64_t>(BetMultiplier, 1);
        widget->NumberSet(static_cast<std::int64_t>(value) * multiplier, false);
    }
}

// Reads back the first number label under the icon, and gives empty text for a cell without an
// icon or a label.
std::string SlotMachineController_ZavoriZadozazo::LabelText(const SymbolController& cell) {
    if (!cell.SymbolIcon) return {};
    const engine::Transform* icon = cell.SymbolIcon->transform();
    for (int i = 0; i < icon->childCount(); ++i) {
        const engine::Transform* child = icon->GetChild(i);
        const auto* widget = child ? child->gameObject()->GetComponent<IconNumberAuto>() : nullptr;
        if (widget == nullptr) continue;
        // A Mini label carries no number.
        return widget->Num() > 0 ? IconNumberAuto::NormalNumberString(widget->Num()) : MiniLabel;
    }
    return {};
}

// Forced marks are those from the reply or the record and are placed on whatever symbol is there.
// Unforced ones are chance marks for cells outside the result, and skip scatters and empty cells.
void SlotMachineController_ZavoriZadozazo::MarkReel4Intrude(SymbolController& cell, bool isForce) {
    if (!isForce) {
        if (!cell.CurSymbolData || cell.CurSymbolData->Id == Rules::ScatterId) return;
        // With a probability of 0.3 a draw of 0.2 places a mark and a draw of 0.5 does not. The
        // strict comparison means a probability of 0 places none.
        if (!(MarkReelIntrudeProbability > engine::Random::Range(0.0f, 1.0f))) return;
    }
    cell.TagIcon_Create(MarkTagGo.get(), MarkTagAnchoredPos, -1);
}

// Lets the base grid add the cells first, then labels just the new ones.
void SlotMachineController_ZavoriZadozazo::OwnGrid::SymbolAdd(std::int32_t reelIndex, bool force, float intialAlpha,
                                                              bool isSlotMachineIntial) {
    // The size before the base call tells old cells from new: if the list grows from 4 to 5, only
    // index 4 is labelled. This relies on new cells going to the end of the list.
    const std::size_t before = CurReelSymbolListDic[reelIndex].size();
    ReelGrid::SymbolAdd(reelIndex, force, intialAlpha, isSlotMachineIntial);
    const auto& cells = CurReelSymbolListDic[reelIndex];
    for (std::size_t i = before; i < cells.size(); ++i) {
        if (!cells[i] || !cells[i]->CurSymbolData) continue;
        SymbolController& cell = *cells[i];
        const std::int32_t id = cell.CurSymbolData->Id;
        // Symbols other than wild and scatter pass 0, which clears any label left on the cell.
        Machine().CellLabel(cell, id == Rules::WildId      ? WildBonus_Random(reelIndex)
                                  : id == Rules::ScatterId ? ScaterBonus_Random()
                                                           : 0);
        if (reelIndex == Rules::MarkReel && !isSlotMachineIntial) Machine().MarkReel4Intrude(cell, false);
    }
}

// The order matters: the collecting flags are set before the sums at the end, because
// LineCollected returns 0 for a line without its flag.
void SlotMachineController_ZavoriZadozazo::ApplySpinFeatures(const ProtoMessage::SpinResp& reply) {
    SlotMachineController::ApplySpinFeatures(reply);
    // The machine record keeps the cell values (a full list only) and the marks for the next entry.
    if (Session().Record()) {
        const bool full = reply.sticky_list.size() == static_cast<std::size_t>(Rules::Reels * Rules::Rows);
        // A partial list is stored as an empty one. Start-up then fails its size check and shows
        // no values, instead of putting them on the wrong cells.
        Session().Keep(&SlotMachineData::LastResult_ServerData, full ? reply.sticky_list : std::vector<std::int32_t>{});
        // Stays without a value when the reply has no marks, so marks of an earlier spin are
        // cleared from the record.
        std::optional<std::vector<std::string>> marks;
        if (!reply.fire_indexes.empty()) {
            marks.emplace();
            for (const auto cell : reply.fire_indexes) marks->push_back(std::to_string(cell));
        }
        Session().Keep(&SlotMachineData::GameDatas, std::move(marks));
    }
    // A line collects when five cells counted and its cell on reel 5 is marked. Each record's LinePay::index
    // (PayIndex) names the line's mini among the jackpot results.
    for (auto& [at, line] : Grid().CurLineRewardDataDic) {
        if (!line) continue;
        // Multiplier_NoLine serves here as the collect flag, 1 or 0. It is reset first so that a
        // line which fails the test below is sure not to collect.
        line->Multiplier_NoLine = 0;
        // IndexList holds one row per reel, counted from the bottom, so its entry at MarkReel is
        // the row to test for a mark. The size check comes before that access.
        if (line->RewardSymbolCount == Rules::Reels && line->IndexList &&
            line->IndexList->size() == static_cast<std::size_t>(Rules::Reels) &&
            MarkReel4_IsMark((*line->IndexList)[Rules::MarkReel], nullptr))
            line->Multiplier_NoLine = 1;
    }
    DecodeLineJackpots(reply);
    // What each win line collects beyond its pay, by its line number counted from 1.
    Recorded.LineCollected.clear();
    // Sums are added because two records may share a PayIndex. PayIndex 0 is stored under line
    // number 1, and lines that collect nothing get no entry.
    for (const auto& [at, line] : Grid().CurLineRewardDataDic) {
        const std::int64_t coins = line ? LineCollected(*line) : 0;
        if (coins > 0) Recorded.LineCollected[static_cast<std::int64_t>(line->PayIndex) + 1] += coins;
    }
}

// Once the base grid has placed the result cells, gives them the reply's values and marks in place
// of the random ones.
void SlotMachineController_ZavoriZadozazo::OwnGrid::SpinStop(std::int32_t reelIndex, bool IsToDone, float intialAlpha) {
    ReelGrid::SpinStop(reelIndex, IsToDone, intialAlpha);
    const auto& cells = CurReelSymbolResultListDic[reelIndex];
    for (std::size_t row = 0; row < cells.size() && row < static_cast<std::size_t>(Rules::Rows); ++row) {
        if (!cells[row]) continue;
        const auto r = static_cast<std::int32_t>(row);
        // The null list selects the stored reply. A cell without a value gets 0 and loses any old
        // label.
        Machine().CellLabel(*cells[row], Machine().WildScaterBonus_Get(reelIndex, r, nullptr));
        if (reelIndex == Rules::MarkReel && Machine().MarkReel4_IsMark(r, nullptr))
            Machine().MarkReel4Intrude(*cells[row], true);
    }
    // The report covers the whole window, so it waits for the last reel, when the other reels are
    // expected to have their final labels.
    if (reelIndex == CurReelDataCount - 1) Machine().ReportCells();
}

// Builds one text from the result cells, reading the labels actually on screen and not the reply,
// so it tells what the player sees.
void SlotMachineController_ZavoriZadozazo::ReportCells() {
    std::string text;
    for (const auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (std::size_t row = 0; row < cells.size(); ++row) {
            if (!cells[row]) continue;
            const std::string label = LabelText(*cells[row]);
            const bool mark = cells[row]->TagIcon;
            if (label.empty() && !mark) continue;
            // Rows counted from the top, as the player reads them.
            const auto place = "reel " + std::to_string(reel + 1) + " row " + std::to_string(cells.size() - row);
            // Entries are joined by commas and read like "reel 5 row 1 Mini marked". A part the
            // cell doesn't have is left out.
            text += (text.empty() ? "" : ", ") + place + (label.empty() ? "" : " " + label) + (mark ? " marked" : "");
        }
    }
    // A window with no labels and no marks reports nothing.
    if (!text.empty()) engine::ScreenListener::Get().Shown(ShownCellValues, text);
}

// ---------------------------------------------------------------------------------------------------------------
// Presentation and line jackpots

std::int64_t SlotMachineController_ZavoriZadozazo::MiniOfLine(std::int32_t lineIndex) const {
    if (!SpinEventDataN || !SpinEventDataN->JackpotResultList) return 0;
    std::int64_t mini = 0;
    for (const auto& r : *SpinEventDataN->JackpotResultList) {
        // The index of a jackpot result is matched with the line's PayIndex. If several Mini
        // results name the same line the last one counts, and without a match the result is 0.
        if (r && r->index == lineIndex && r->type == Rules::MiniType) mini = r->value;
    }
    return mini;
}

// Walks the line's cells from the first reel, and adds what Rules::Collected gives for each
// value-bearing cell from its value, the bet multiplier and the line's Mini amount.
std::int64_t SlotMachineController_ZavoriZadozazo::LineCollected(const LineRewardData& line) const {
    // Depends on the flag set in ApplySpinFeatures; an unflagged line collects nothing, whatever
    // values lie on it.
    if (line.Multiplier_NoLine <= 0 || !line.IndexList) return 0;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::int64_t mini = MiniOfLine(line.PayIndex);
    std::int64_t sum = 0;
    for (std::int32_t reel = 0;
         reel < line.RewardSymbolCount && reel < static_cast<std::int32_t>(line.IndexList->size()); ++reel) {
        const auto found = Grid().CurReelSymbolResultDataListDic.find(reel);
        // A reel without result data is skipped, and the line's other cells still count.
        if (found == Grid().CurReelSymbolResultDataListDic.end()) continue;
        const std::int32_t row = (*line.IndexList)[static_cast<std::size_t>(reel)];
        // A negative row must be refused before the cast, since as an unsigned number it would
        // become a huge index.
        if (row < 0 || static_cast<std::size_t>(row) >= found->second.size() ||
            !found->second[static_cast<std::size_t>(row)])
            continue;
        const auto type = found->second[static_cast<std::size_t>(row)]->Type;
        // Only these two symbol types bring a value to the sum; other symbols on the line are
        // passed over.
        if (type != 1 && type != 12) continue;
        sum += Rules::Collected(WildScaterBonus_Get(reel, row, nullptr), multiplier, mini);
    }
    return sum;
}

std::string SlotMachineController_ZavoriZadozazo::GroupText(std::int64_t amount, std::int64_t lineCount,
                                                             std::int64_t collected, bool noLine, bool ways,
                                                             const std::vector<std::int32_t>& indexes) {
    std::string text = std::to_string(amount);
    // Here the line count is ignored and no line numbers follow: 100 with 50 collected gives "100
    // +50 = 150".
    if (noLine) {
        if (collected >= 1) text += " +" + std::to_string(collected) + " = " + std::to_string(amount + collected);
        return text;
    }
    if (lineCount > 1) text += " (x" + std::to_string(lineCount) + ")";
    if (collected > 0) text += " +" + std::to_string(collected);
    if (lineCount > 1 || collected > 0) text += " = " + std::to_string(collected + amount * lineCount);
    // With all ways paying there are no line numbers to name, so the text ends after the sum.
    if (ways) return text;
    text += " (line ";
    for (std::size_t i = 0; i < indexes.size(); ++i) text += (i ? "," : "") + std::to_string(indexes[i] + 1);
    return text + ")";
}

void SlotMachineController_ZavoriZadozazo::OwnGrid::ShowGroupLine(
    const std::vector<std::shared_ptr<LineRewardData>>& lines, const std::vector<std::int32_t>& indexes,
    std::int32_t symbolId, std::int64_t) {
    // The first line stands for the group: its pay and symbol count are shown for all of them, so
    // the lines passed in must share both.
    if (lines.empty() || !lines.front()) return;
    std::int64_t collected = 0;
    for (const auto& line : lines) {
        // Each line collects on its own, so a wild crossed by two collecting lines of the group is
        // counted twice.
        if (line) collected += Machine().LineCollected(*line);
    }
    const LineRewardData& first = *lines.front();
    const auto& rewards = CurSlotData ? CurSlotData->RewardsData : nullptr;
    const std::int64_t multiplier = SpinEventDataN ? SpinEventDataN->BetMultiplier : 1;
    const std::string text = GroupText(static_cast<std::int64_t>(first.RewardBonusAmount) * multiplier,
                                       static_cast<std::int64_t>(lines.size()), collected,
                                       rewards && rewards->IsNoLine, rewards && rewards->AllLine, indexes);
    // The labels move only when something was collected, so an ordinary win leaves them at rest.
    if (collected > 0) Machine().CollectingLabelsGrow(lines);
    ServiceSlot<ISlotMachineStage>::Get().LineTipGroupLine(
        LineRewardTip_N.get(), std::to_string(first.RewardSymbolCount),
        ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(std::to_string(symbolId)), text, SymbolIconScaleSet);
    if (collected > 0) engine::ScreenListener::Get().Shown(ShownCollected, text);
}

// ---------------------------------------------------------------------------------------------------------------
// Label animations, the free spins' ends and the screen's shape

engine::Transform* SlotMachineController_ZavoriZadozazo::ValueLabelOf(const SymbolController& cell) {
    // Finds the label by its number component and not by name, because the labels are named
    // differently for values and counts. Gives null if there is none.
    if (!cell.SymbolIcon) return nullptr;
    engine::Transform* icon = cell.SymbolIcon->transform();
    for (int i = 0; i < icon->childCount(); ++i) {
        engine::Transform* child = icon->GetChild(i);
        if (child != nullptr && child->gameObject()->GetComponent<IconNumberAuto>() != nullptr) return child;
    }
    return nullptr;
}

namespace {

// A label moved and scaled over LabelTweenSeconds of real time, unless it has that size already.
void LabelTo(engine::Transform* label, const engine::Vector3& position, float scale) {
    // Running tweens are stopped first, or an earlier move would pull against the new one.
    tween::TweenManager::Kill(label);
    // Size alone decides: a label within 0.01 of the wanted scale is not moved either, even if its
    // position differs.
    if (std::abs(label->localScale().x - scale) <= 0.01f) return;
    tween::LocalMoveTo(label, position, Self::LabelTweenSeconds)->SetUpdate(true);
    tween::ScaleTo(label, scale, Self::LabelTweenSeconds)->SetUpdate(true);
}

}  // namespace

// Follows the same reels as LineCollected, but enlarges only wild labels. A label shared by two
// lines may be asked for twice; LabelTo stops the first tween and starts it again.
void SlotMachineController_ZavoriZadozazo::CollectingLabelsGrow(
    const std::vector<std::shared_ptr<LineRewardData>>& lines) {
    for (const auto& line : lines) {
        if (!line || line->Multiplier_NoLine <= 0 || !line->IndexList) continue;
        const auto& rows = *line->IndexList;
        for (std::int32_t reel = 0; reel < line->RewardSymbolCount && reel < static_cast<std::int32_t>(rows.size());
             ++reel) {
            const auto found = Grid().CurReelSymbolResultListDic.find(reel);
            if (found == Grid().CurReelSymbolResultListDic.end()) continue;
            // A negative row becomes a very large number in this cast and so fails the bounds test
            // on the next line.
            const auto row = static_cast<std::size_t>(rows[static_cast<std::size_t>(reel)]);
            if (row >= found->second.size() || !found->second[row]) continue;
            const SymbolController& cell = *found->second[row];
            if (!cell.CurSymbolData || cell.CurSymbolData->Id != Rules::WildId) continue;
            if (engine::Transform* label = ValueLabelOf(cell))
                LabelTo(label, {IconNumberAuto_Pos.x, IconNumberAuto_Pos.y, 0.0f}, IconNumberAuto_Scale);
        }
    }
}

// Undoes CollectingLabelsGrow across the whole result, so the next group of lines starts with its
// labels at rest.
void SlotMachineController_ZavoriZadozazo::OwnGrid::ResultLineEffectIntial() {
    ReelGrid::ResultLineEffectIntial();
    // Every wild's label back to its rest below the cell, the longer numbers further right.
    for (const auto& [reel, cells] : CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (!cell || !cell->CurSymbolData || cell->CurSymbolData->Id != Rules::WildId) continue;
            engine::Transform* label = ValueLabelOf(*cell);
            if (label == nullptr) continue;
            const auto* widget = label->gameObject()->GetComponent<IconNumberAuto>();
            // The number's scaled width decides the offset. At a scale of 0.5 a width of 100 gives
            // (175 - 50) * -0.5 = -62.5, and a width of 200 gives -37.5, further right.
            const float x = (175.0f - widget->XCurrent * Machine().IconNumberAuto_NoAward_Scale) * -0.5f;
            LabelTo(label, {x, Machine().IconNumberAuto_NoAward_Pos.y, 0.0f}, Machine().IconNumberAuto_NoAward_Scale);
        }
    }
}

// Adds the scatter counts' pulse to the base effect, one coroutine per scatter. Outside free spins
// scatters have no count label, so there is nothing to animate.
void SlotMachineController_ZavoriZadozazo::ResultLineFreeSpinEffect() {
    LineJackpotMachine::ResultLineFreeSpinEffect();
    if (!InFree(SpinEventDataN.get())) return;
    for (const auto& [reel, cells] : Grid().CurReelSymbolResultListDic) {
        for (const auto& cell : cells) {
            if (cell && cell->CurSymbolData && cell->CurSymbolData->Id == Rules::ScatterId)
                StartCoroutine(SymbolScaterCountEffect(cell));
        }
    }
}

// Takes the cell reference by value, so that the coroutine holds its own copy across the wait.
engine::Routine SlotMachineController_ZavoriZadozazo::SymbolScaterCountEffect(engine::Ref<SymbolController> cell) {
    if (!cell) co_return;
    engine::Transform* label = ValueLabelOf(*cell);
    if (label == nullptr) co_return;
    co_await engine::WaitForSecondsRealtime(ScatterCountWaitSeconds);
    // During the wait the cell may be gone or have been given a new label, leaving the old pointer
    // stale. It is therefore only compared here, and used further down only if the cell still has
    // that label.
    if (!cell || ValueLabelOf(*cell) != label) co_return;
    if (engine::Transform* effect = label->Find("Effect")) {
        // The effect object is switched on before its skeleton is touched. Resetting the pose and
        // the tracks makes the animation start from its beginning, and it plays once without
        // looping.
        effect->gameObject()->SetActive(true);
        if (auto* skel = effect->gameObject()->GetComponent<skeleton::SkeletonGraphic>()) {
            skel->freeze = false;
            skel->SetToSetupPose();
            skel->state().ClearTracks();
            skel->state().SetAnimation(0, "animation", false);
        }
    }
    // Both scale tweens are started together, and the delay on the second lets the label grow
    // before it returns to normal size. Tweens left from before are stopped so they can't disturb
    // the pulse.
    tween::TweenManager::Kill(label);
    tween::ScaleTo(label, ScatterCountPulse, ScatterCountPulseSeconds)->SetEase(tween::Ease::Linear).SetUpdate(true);
    tween::ScaleTo(label, 1.0f, ScatterCountPulseSeconds)
        ->SetEase(tween::Ease::Linear)
        .SetDelay(ScatterCountBackDelaySeconds)
        .SetUpdate(true);
}

// A fixed share of the line effect's delay, so the hand-over follows any change to that setting.
float SlotMachineController_ZavoriZadozazo::FreeSpinHandOverDelay() const {
    return LineEffectDelaySet * FreeSpinHandOverShare;
}

// Puts base-game symbols back into the marked reel's cells above the window, replacing the wilds
// that WildsAboveWindow placed there.
void SlotMachineController_ZavoriZadozazo::RedealReelAboveWindow() {
    const auto strip = Grid().CurReelSymbolDataListDic.find(Rules::MarkReel);
    // An empty strip has to stop here, because the random start and the wrap-around below both
    // need a length above zero.
    if (strip == Grid().CurReelSymbolDataListDic.end() || strip->second.empty()) return;
    const auto found = Grid().CurReelSymbolListDic.find(Rules::MarkReel);
    if (found == Grid().CurReelSymbolListDic.end()) return;
    // Cells are picked by height and not by list index. With the reel at y 0 and symbols 100 high,
    // cells above y 250 are redealt and those at 250 or lower stay.
    const float above = Grid().CurSlotReelPosList[Rules::MarkReel].y + 2.5f * Grid().SymbolHeight();
    const auto length = static_cast<std::int32_t>(strip->second.size());
    // Starts at a random place and then follows the strip in order, wrapping at its end, so the
    // cells keep the strip's own sequence.
    std::int32_t at = engine::Random::Range(0, length);
    int dealt = 0;
    for (const auto& cell : found->second) {
        if (!cell || cell->transform()->localPosition().y <= above) continue;
        const auto& symbol = strip->second[static_cast<std::size_t>(at)];
        at = (at + 1) % length;
        // The strip position has already moved on, so an empty entry leaves this cell unchanged
        // and the next cell gets the following symbol.
        if (!symbol) continue;
        cell->Intial(symbol, nullptr, SpinEventDataN, false, Rules::MarkReel, false, nullptr, -1);
        // Removes the label of the cell's earlier symbol, which an ordinary symbol would otherwise
        // keep, since only wilds and scatters are labelled again below.
        cell->SymbolIcon_ClearChildren();
        cell->SetSymbolIconAlpha(1.0f);
        if (symbol->Id == Rules::WildId) CellLabel(*cell, WildBonus_Random(Rules::MarkReel));
        if (symbol->Id == Rules::ScatterId) {
            CellLabel(*cell, ScaterBonus_Random());
        } else {
            // Cells other than scatters get a chance mark here, as they do in SymbolAdd.
            MarkReel4Intrude(*cell, false);
        }
        ++dealt;
    }
    if (dealt > 0)
        engine::ScreenListener::Get().Shown(ShownCellValues, "reel 5 dealt from its base-game strip above the window");
}

// Uses the same height limit as RedealReelAboveWindow, so the later redeal reaches the same cells
// while they stay in place. The wilds get no value label.
void SlotMachineController_ZavoriZadozazo::WildsAboveWindow() {
    const auto found = Grid().CurReelSymbolListDic.find(Rules::MarkReel);
    if (found == Grid().CurReelSymbolListDic.end() || !Grid().WildSymbolData) return;
    const float above = Grid().CurSlotReelPosList[Rules::MarkReel].y + 2.5f * Grid().SymbolHeight();
    for (const auto& cell : found->second) {
        if (!cell || cell->transform()->localPosition().y <= above) continue;
        cell->Intial(Grid().WildSymbolData, nullptr, SpinEventDataN, false, Rules::MarkReel, false, nullptr, -1);
        cell->SymbolIcon_ClearChildren();
        cell->SetSymbolIconAlpha(1.0f);
    }
}

// The wilds go in before the base step runs and stay until OnFreeSpinEndEndTip deals the strip's
// symbols again. A last spin without a win skips the extra wait.
engine::Routine SlotMachineController_ZavoriZadozazo::OnFreeSpinEndStartTipProcess() {
    // A winning last spin shows 2 s before the end pop-up (the base step waits the last 0.5 s).
    if (SpinEventDataN && SpinEventDataN->SpinResultWin >= 1)
        co_await engine::WaitForSecondsRealtime(FreeSpinEndWinSeconds);
    WildsAboveWindow();
    co_await LineJackpotMachine::OnFreeSpinEndStartTipProcess();
}

SlotMachineController::EventResult SlotMachineController_ZavoriZadozazo::OnFreeSpinEndEndTip(EventArg data) {
    // Runs before the base handler, so the wilds are already replaced when the base goes on with
    // the end of free spins.
    RedealReelAboveWindow();
    return LineJackpotMachine::OnFreeSpinEndEndTip(std::move(data));
}

void SlotMachineController_ZavoriZadozazo::BgEffectIntial() {
    // Without the container even the base step is skipped, and neither pieces nor plaques are
    // moved.
    if (!BgEffectContainer) return;
    LineJackpotMachine::BgEffectIntial();
    const float ratio = ConfigSceneModel::RatioScreenOriginal();
    // Scales the current position in place, so a second call would build on the first and not
    // start again from the scene's layout.
    for (engine::RectTransform* piece : BgEffectList) piece->anchoredPosition.y *= ratio;
    // Plaques move only on screens with a ratio above 1: at 1.2 a plaque at y 300 goes to 360. At
    // 0.9 the background pieces are still scaled, but the plaques stay.
    if (ratio <= 1.0f) return;
    for (engine::Transform* plaque : JackpotBgListTransforms) {
        const engine::Vector3 at = plaque->localPosition();
        plaque->SetLocalPosition({at.x, at.y * ratio, 0.0f});
    }
}

// ---------------------------------------------------------------------------------------------------------------
// Reel stop and landing

void SlotMachineController_ZavoriZadozazo::OwnGrid::AfterReelStop(std::int32_t reelIndex, bool holdsScatter) {
    // The base game leaves the wait to the base grid. In free spins this method sets it alone,
    // turning milliseconds into seconds, so a setting of 200 waits 0.2 s.
    if (!InFree(SpinEventDataN.get())) {
        ReelGrid::AfterReelStop(reelIndex, holdsScatter);
        return;
    }
    // Free spins never anticipate: the next reel after the short wait. The run is left unbroken so that landing
    // scatters still play their effect.
    ReelStopDelay = ReelStopFastDelaySet * 0.001f;
}

void SlotMachineController_ZavoriZadozazo::OwnGrid::CellLandingEffectStart(SymbolController& cell,
                                                                           const SymbolData& symbol) {
    // Other symbols, and scatters when the scene has no EffectGet_13, take the base landing
    // effect, so a missing effect object is not an error.
    if (symbol.Id != Rules::ScatterId || !Machine().EffectGet_13) {
        ReelGrid::CellLandingEffectStart(cell, symbol);
        return;
    }
    // The icon hides while the effect plays and shows again after it.
    cell.EffectOnce(Machine().EffectGet_13.get(), "animation", -1, ScatterLandingSeconds, 1, 0.0f, 0.0f, -1.0f, true,
                    true, nullptr, 0);
}
