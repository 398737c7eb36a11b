/*
 * Turns a band of chip symbols into a weighted table, and works out what a chip is worth and how a
 * cell shows it. Build fills the inherited chip list and then refreshes the running sums that the
 * draws search, so draws and lookups come after it. FeedDraw picks a chip and may swap a locked
 * one, Value counts its coins, and Label packs a name or coins into a ChipLabel, which ends as
 * text or on a widget.
 */
#include "machines/kit/hold/HoldChipTable.h"

#include <algorithm>
#include <utility>

#include "app/player/XmlValue.h"
#include "app/text/Extension.h"
#include "app/text/NumberFormatter.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/core/Random.h"
#include "slotdef/ChipTable.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

HoldChipTable::HoldChipTable(Layout layout) : layout_(std::move(layout)) {
    if (layout_.LockedStandIns.empty() && layout_.JackpotChips.size() > 1) {
        layout_.LockedStandIns.assign(layout_.JackpotChips.begin(), layout_.JackpotChips.end() - 1);
    }
    // An id of 0 counts as not set.
    if (layout_.LockedChip == 0 && !layout_.JackpotChips.empty()) layout_.LockedChip = layout_.JackpotChips.back();
}

void HoldChipTable::Build(const SlotData& slotData) {
    Intial();
    for (std::int32_t id = layout_.FirstChip; id <= layout_.LastChip; ++id) Add(slotData.SymbolDataGet_Id(id));
    // Runs last, as the sums are taken over the chips just added.
    Refresh();
}

void HoldChipTable::IntialData() {
    ChipSymbolStatistics::IntialData();
    ProbabilitySum2 = 0;
    ProbabilityList2.clear();
}

bool HoldChipTable::ReadNumbers(const std::vector<std::string_view>& parts, ChipSymbolData& chip) const {
    if (layout_.Decimals && !layout_.SecondWeight) return ChipSymbolStatistics::ReadNumbers(parts, chip);
    // Too few parts is no failure: true is returned and the chip keeps the numbers it came with.
    if (parts.size() < (layout_.SecondWeight ? 4u : 3u)) return true;
    if (layout_.Decimals) {
        // A fraction with a second weight.
        return ChipSymbolStatistics::ReadNumbers(parts, chip) && XmlText::ToInt32(parts[3], chip.Probability2);
    }
    if (!XmlText::ToInt64(parts[1], chip.Multiplier) || !XmlText::ToInt32(parts[2], chip.Probability)) return false;
    if (layout_.SecondWeight && !XmlText::ToInt32(parts[3], chip.Probability2)) return false;
    // Value hands MultiplierD to Layout::Coins even for whole multipliers, so it is filled here
    // too.
    chip.MultiplierD = static_cast<double>(chip.Multiplier);
    return true;
}

void HoldChipTable::Refresh() {
    ChipSymbolStatistics::Refresh();
    // A position found in this list indexes ChipSymbolDatas directly, so the two must stay in
    // step.
    ProbabilitySum2 = RunningSums(ChipSymbolDatas, &ChipSymbolData::Probability2, ProbabilityList2);
}

bool HoldChipTable::IsJackpotChip(std::int32_t id) const {
    return std::find(layout_.JackpotChips.begin(), layout_.JackpotChips.end(), id) != layout_.JackpotChips.end();
}

std::shared_ptr<ChipSymbolData> HoldChipTable::ChipSymbolData_Random2() const {
    if (ChipSymbolDatas.empty()) return nullptr;
    std::size_t position = DrawPosition(ProbabilityList2, ProbabilitySum2);
    // A position past the end falls back to the first chip.
    if (position >= ChipSymbolDatas.size()) position = 0;
    return ChipSymbolDatas[position];
}

std::shared_ptr<ChipSymbolData> HoldChipTable::ChipSymbolData_RandomByReel(bool isProbabillity2) const {
    return isProbabillity2 ? ChipSymbolData_Random2() : ChipSymbolData_Random();
}

std::shared_ptr<ChipSymbolData> HoldChipTable::FeedDraw(bool topTierLocked, bool isProbabillity2) const {
    auto chip = ChipSymbolData_RandomByReel(isProbabillity2);
    if (!chip || !topTierLocked || chip->Id != layout_.LockedChip || layout_.LockedStandIns.empty()) return chip;
    const auto count = static_cast<int>(layout_.LockedStandIns.size());
    const int pick = engine::Random::Range(0, 100) * count / 100;
    // A stand-in missing from the definition leaves the drawn chip as it is.
    auto standIn = ChipSymbolData_Id(layout_.LockedStandIns[static_cast<std::size_t>(pick)]);
    return standIn ? standIn : chip;
}

std::int64_t HoldChipTable::Value(const ChipSymbolData& chip, std::int64_t bet) const {
    if (IsJackpotChip(chip.Id)) return 0;
    // The machine's own count goes before both built-in ones; without it a decimal 0.5 at bet 25
    // is 12.5, paid as 12.
    if (layout_.Coins) return layout_.Coins(chip.MultiplierD, bet);
    return layout_.Decimals ? slotdef::ChipTable::Coins(chip.MultiplierD, bet) : chip.Multiplier * bet;
}

HoldChipTable::ChipLabel HoldChipTable::Label(const ChipSymbolData& chip, std::int64_t bet) const {
    ChipLabel label;
    const auto& named = layout_.NamedValueChips;
    label.IsJackpot = IsJackpotChip(chip.Id) || std::find(named.begin(), named.end(), chip.Id) != named.end();
    if (label.IsJackpot) {
        // Value stays 0 here even for a NamedValueChips chip that pays, since a positive one would
        // make the label combined; its coins come from HoldChipTable::Value.
        label.JackpotName = chip.Name;
    } else {
        label.Value = Value(chip, bet);
        label.Short = layout_.ShortLabels;
    }
    return label;
}

std::string HoldChipTable::ChipLabel::ShortText(std::int64_t value) {
    // The pattern prints nothing for 0: a chip rounded down to no coin still shows its 0.
    return value == 0 ? std::string("0") : Extension::ToString_3(value, std::string("##,#.##"));
}

HoldChipTable::ChipLabel HoldChipTable::ChipLabel::Mark(std::int64_t value, std::string jackpotName) {
    ChipLabel label;
    // Tested before the move below, after which the name's content can't be relied on.
    label.IsJackpot = !jackpotName.empty();
    label.JackpotName = std::move(jackpotName);
    label.Value = value > 0 ? value : 0;
    return label;
}

std::string HoldChipTable::ChipLabel::Text() const {
    // A value of 0 or less gives no coin text, whichever form Short asks for.
    const std::string coins = Value <= 0 ? std::string() : Short ? ShortText(Value) : NumberFormatter::Format(Value, "N0");
    if (IsCombined()) return coins + " " + JackpotName;
    return IsJackpot ? JackpotName : coins;
}

std::string HoldChipTable::CellText(const SymbolData& symbol, std::int64_t bet) const {
    const auto chip = ChipSymbolData_Id(symbol.Id);
    return chip ? Label(*chip, bet).Text() : std::string();
}

bool HoldChipTable::LabelCell(SymbolController& cell, std::int64_t bet, std::int32_t faceId,
                              const std::string& labelName) const {
    return LabelCell(cell, bet, std::to_string(faceId), labelName);
}

bool HoldChipTable::LabelCell(SymbolController& cell, std::int64_t bet, const std::string& faceSprite,
                              const std::string& labelName) const {
    // Cleared before the chip check, so a cell that now shows another symbol doesn't keep an old
    // label.
    cell.SymbolIcon_ClearChildren();
    const auto& symbol = cell.CurSymbolData;
    const auto chip = symbol ? ChipSymbolData_Id(symbol->Id) : nullptr;
    if (!chip) return false;
    // Every chip cell shows the chip face's picture under its label.
    cell.SymbolSpriteNameSet = faceSprite;
    cell.SetSymbolIcon(cell.SymbolSpriteNameSet, false);
    const auto& bare = layout_.Unlabelled;
    // Still true: the cell shows a chip of the table, only without a label.
    if (std::find(bare.begin(), bare.end(), chip->Id) != bare.end()) return true;
    auto* label = engine::GameObject::Create(labelName);
    auto* widget = label->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(label);
    Label(*chip, bet).ApplyTo(*widget, 0.0f);
    return true;
}

void HoldChipTable::ChipLabel::ApplyTo(IconNumberAuto& icon, float jackpotY) const {
    // Tested first because a combined label has IsJackpot set as well and would otherwise lose its
    // value.
    if (IsCombined()) {
        icon.CombineSet(Value, JackpotName, jackpotY, CombinedScale);
    } else if (IsJackpot) {
        icon.JackpotSet(JackpotName, jackpotY);
    } else if (Short) {
        icon.StringSet(ShortText(Value), 1.0f);
        // The short text is rounded (12,345 shows as 12.35K), so the widget is given the whole
        // value separately.
        icon.SetNum(Value);
    } else {
        icon.NumberSet(Value, false);
    }
}
