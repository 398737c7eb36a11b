/*
 * Turns a broadcast message into a standing board of symbol cells and reads that board back as
 * text. Lay prepares the data: it empties the reel lists, takes the geometry, deals the symbols
 * over the reels and stores the reel origins. Cells then builds an object for each dealt symbol
 * that is not skipped, DrawOrder raises some of them, and Show switches the area on. The order
 * matters, as the steps pass their results on in shared fields. BoardCell, ReelCells and Rows read
 * the lists Cells filled, where index 0 is the lowest row.
 */
#include "machines/kit/replay/ReplayPicture.h"

#include <algorithm>
#include <charconv>
#include <numeric>

#include "app/log/Debugger.h"
#include "app/payloads/SpinEventData.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/MachineTraits.h"
#include "slots/engine/data/BetData.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/RewardsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "ui/effects/numbers/IconNumberAuto.h"

namespace {

// Both wild types count whatever the flag says; plain scatters count when `scatters` is set.
bool DrawnOver(const SymbolData& symbol, bool scatters) {
    return symbol.Type == SymbolData::kTypeWild || symbol.Type == SymbolData::kTypeWildScatter ||
           (scatters && symbol.Type == SymbolData::kTypeScatter);
}

}  // namespace

// One source shared by all callers, made at the first call and kept for the rest of the run.
engine::RandomSource& ReplayPicture::Draws() {
    static engine::RandomSource draws("broadcast pictures");
    return draws;
}

bool ReplayPicture::IsFreeSpin() const {
    return Message != nullptr && Message->params.size() > 5 && Message->params[4] == "2";
}

// Drops the commas, then takes the text if what is left is a whole number to its last character:
// "1,250" gives 1250, while "12x", " 7", an empty text or a value beyond 64 bits gives the
// fallback with a warning.
std::int64_t ReplayPicture::Number(std::string_view text, std::int64_t fallback) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c != ',') digits.push_back(c);
    }
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [at, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || at != end) {
        AppUtilities::Debugger::Warn("ReplayPicture: \"{0}\" is no whole number", std::string(text));
        return fallback;
    }
    return value;
}

// A missing message or parameter gives the fallback silently; one that is present but unreadable
// goes through Number, which warns.
std::int64_t ReplayPicture::Param(std::size_t at, std::int64_t fallback) const {
    if (Message == nullptr || at >= Message->params.size()) return fallback;
    return Number(Message->params[at], fallback);
}

// Keeps one entry per id, null where the slot data or the symbol is missing, so that index k here
// is still element k of the message when Deal reports its reels.
ReplayPicture::SymbolList ReplayPicture::Symbols(const std::vector<std::int32_t>& ids,
                                                 const std::function<std::int32_t(std::int32_t)>& idOf) const {
    SymbolList symbols;
    symbols.reserve(ids.size());
    for (const std::int32_t id : ids) {
        const std::int32_t shown = idOf ? idOf(id) : id;
        symbols.push_back(CurSlotData != nullptr ? CurSlotData->SymbolDataGet_Id(shown) : nullptr);
    }
    return symbols;
}

ReplayPicture::SymbolList ReplayPicture::Symbols() const {
    return Message != nullptr ? Symbols(Message->elements) : SymbolList{};
}

// Indexing creates an empty list for each reel, so a reel that is dealt no symbol still has its
// entry.
void ReplayPicture::ReelLists() {
    CurReelSymbolResultDataListDic.clear();
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) CurReelSymbolResultDataListDic[reel];
}

// CurSlotData and its reel data must be set before this. The scale goes back to 1, so a scale set
// earlier is lost at each laying out.
void ReplayPicture::Geometry() {
    Xs.clear();
    Ys.clear();
    Counts.clear();
    const auto& reels = CurSlotData->ReelsData;
    SymbolHeight = reels->SymbolHeight;
    for (const auto& reel : *reels->ReelData) {
        Xs.push_back(reel->X);
        Ys.push_back(reel->Y);
        Counts.push_back(reel->Count);
    }
    SymbolScale = engine::Vector3(1.0f, 1.0f, 1.0f);
}

// Starts from the definition's geometry and swaps in a five-reel layout when the symbol count does
// not fit it and is 25 or 20: a machine of 15 cells takes the second layout for 25 symbols, the
// first for 20, and keeps its own for 18.
void ReplayPicture::GeometryByCount(std::size_t count) {
    Geometry();
    std::size_t own = 0;
    for (std::int32_t reel = 0; reel < CurReelDataCount && reel < static_cast<std::int32_t>(Counts.size()); ++reel)
        own += static_cast<std::size_t>(std::max(Counts[reel], 0));
    if (count == own || (count != 25 && count != 20)) return;
    const bool five = count == 25;
    const float* xs = five ? X2 : X1;
    // Reels past the fifth keep the definition's place and count.
    for (std::size_t reel = 0; reel < Xs.size() && reel < 5; ++reel) {
        Xs[reel] = xs[reel];
        Ys[reel] = five ? Y2 : Y1;
        Counts[reel] = five ? Count2 : Count1;
    }
    SymbolHeight = five ? SymbolHeight2 : SymbolHeight1;
    const float own_pitch = CurSlotData->ReelsData->SymbolHeight;
    // The cells shrink or grow with the row pitch: a pitch of 80 in place of the definition's 100
    // gives 0.8.
    const float scale = own_pitch > 0.0f ? SymbolHeight / own_pitch : 1.0f;
    SymbolScale = engine::Vector3(scale, scale, scale);
}

// Hands the symbols out one reel at a time, passing over full reels, and returns the reel each one
// went to. With counts {1, 2, 1}, the symbols a, b, c, d go to reels 0, 1, 2, 1, and reel 1 ends
// as {d, b} after the reversal.
std::vector<std::int32_t> ReplayPicture::Deal(const SymbolList& symbols) {
    std::vector<std::int32_t> reels(symbols.size(), -1);
    const std::int32_t count = std::min<std::int32_t>(CurReelDataCount, static_cast<std::int32_t>(Counts.size()));
    // The window's capacity bounds the dealing loop: with all reels full, the search for a free
    // one would never end. It also keeps `% count` from dividing by zero, since no reels means no
    // room.
    std::size_t room = 0;
    for (std::int32_t reel = 0; reel < count; ++reel) room += static_cast<std::size_t>(std::max(Counts[reel], 0));
    std::int32_t cursor = 0;
    std::size_t dealt = 0;
    for (std::size_t k = 0; k < symbols.size() && dealt < room; ++k) {
        while (static_cast<std::int32_t>(CurReelSymbolResultDataListDic[cursor].size()) >= Counts[cursor])
            cursor = (cursor + 1) % count;
        CurReelSymbolResultDataListDic[cursor].push_back(symbols[k]);
        reels[k] = cursor;
        ++dealt;
        cursor = (cursor + 1) % count;
    }
    Undealt = symbols.size() - dealt;
    if (Undealt > 0)
        AppUtilities::Debugger::Warn("ReplayPicture: {0} symbols beyond the window's cells are left out",
                                     std::to_string(Undealt));
    // Symbols are dealt from the top row down, while position 0 is the lowest row, hence the
    // reversal.
    for (auto& [reel, list] : CurReelSymbolResultDataListDic) std::reverse(list.begin(), list.end());
    for (auto& [reel, list] : CurReelSymbolResultMutiplierDataListDic) std::reverse(list.begin(), list.end());
    return reels;
}

void ReplayPicture::Origins() {
    CurSlotReelPosList.clear();
    for (std::size_t reel = 0; reel < Xs.size(); ++reel) CurSlotReelPosList.emplace_back(Xs[reel], Ys[reel]);
}

// Deal needs the emptied lists and the new Counts, and Origins copies Xs and Ys, so both must
// follow the geometry.
std::vector<std::int32_t> ReplayPicture::Lay(const SymbolList& symbols, bool byCount) {
    ReelLists();
    if (byCount) {
        GeometryByCount(symbols.size());
    } else {
        Geometry();
    }
    std::vector<std::int32_t> reels = Deal(symbols);
    Origins();
    return reels;
}

std::shared_ptr<SpinEventData> ReplayPicture::SpinRecord(bool withBet) const {
    auto record = std::make_shared<SpinEventData>();
    record->IsFreeSpin = IsFreeSpin();
    record->InFreeSpinType = 0;
    if (withBet) record->Bet = Bet;
    return record;
}

// Returns null when there is no factory, no reel area or no controller on the made object; Cells
// stores that null as an empty place. A negative `bindReel` binds the cell to the reel it stands
// on.
SymbolController* ReplayPicture::MakeCell(std::int32_t reel, std::int32_t position,
                                          const std::shared_ptr<SymbolData>& symbol,
                                          const std::shared_ptr<SpinEventData>& record,
                                          const std::function<void(SymbolController&)>& beforeInit,
                                          std::int32_t bindReel, std::int32_t coverId) {
    if (!MakeSymbol || ReelsRect == nullptr) return nullptr;
    engine::GameObject* object = MakeSymbol(ReelsRect->transform());
    SymbolController* cell = object != nullptr ? object->GetComponent<SymbolController>() : nullptr;
    if (cell == nullptr) {
        // An object without a controller would otherwise stay behind under the reel area.
        if (object != nullptr) engine::Object::Destroy(object);
        return nullptr;
    }
    object->SetName("Symbol");
    // Traits, sprite source, place and the caller's step all come before Intial, which binds the
    // symbol.
    cell->Traits = slotdef::MachineTraits::Of(CurSlotData != nullptr ? CurSlotData->Version : 0);
    cell->SpriteSource = Sprites;
    engine::Transform* t = object->transform();
    const engine::Vector2 origin =
        reel < static_cast<std::int32_t>(CurSlotReelPosList.size()) ? CurSlotReelPosList[reel] : engine::Vector2();
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    t->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    // Rows go up from the reel's origin: with an origin y of -200 and a pitch of 100, position 2
    // stands at y 0.
    t->SetLocalPosition(engine::Vector3(origin.x, origin.y + SymbolHeight * static_cast<float>(position), 0.0f));
    t->SetAsLastSibling();
    if (beforeInit) beforeInit(*cell);
    cell->Intial(symbol, nullptr, record, false, bindReel >= 0 ? bindReel : reel, false, nullptr, coverId);
    // An id the definition lacks: an empty place.
    if (symbol == nullptr) cell->SetSymbolIconAlpha(0.0f);
    return cell;
}

void ReplayPicture::Cells() { Cells(CellSteps()); }

// Rebuilds the cell lists from the dealt lists, so that a reel and position mean the same place in
// both.
void ReplayPicture::Cells(const CellSteps& steps) {
    CurReelSymbolResultListDic.clear();
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) CurReelSymbolResultListDic[reel];
    for (std::int32_t reel = 0; reel < CurReelDataCount; ++reel) {
        const SymbolList& symbols = CurReelSymbolResultDataListDic[reel];
        for (std::int32_t position = 0; position < static_cast<std::int32_t>(symbols.size()); ++position) {
            if (steps.Skip && steps.Skip(reel, position)) {
                // A skipped place keeps a null entry, so the cells above it still have their
                // position as index.
                CurReelSymbolResultListDic[reel].emplace_back();
                continue;
            }
            const auto record = steps.Record ? steps.Record() : SpinRecord(false);
            SymbolController* cell = MakeCell(
                reel, position, symbols[position], record,
                [&](SymbolController& c) {
                    if (steps.BeforeInit) steps.BeforeInit(c, reel, position);
                },
                steps.BindReel.value_or(-1), steps.Cover ? steps.Cover(reel, position) : -1);
            if (cell != nullptr) {
                if (steps.AfterInit) steps.AfterInit(*cell, reel, position);
                // Set last: it replaces the scale of 1 from MakeCell and any scale AfterInit gave
                // the cell's own transform.
                cell->transform()->SetLocalScale(steps.Scale ? steps.Scale(reel, position) : SymbolScale);
            }
            CurReelSymbolResultListDic[reel].emplace_back(cell);
        }
    }
}

void ReplayPicture::DrawOrder(const std::function<bool(const SymbolData&)>& also, bool scatters) {
    for (auto& [reel, cells] : CurReelSymbolResultListDic) {
        // Runs from the top row down, moving each chosen cell to the end in turn, so the lowest
        // one of a reel comes last: of positions 2 and 0, 0 ends after 2.
        for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
            SymbolController* cell = it->get();
            if (cell == nullptr || cell->CurSymbolData == nullptr) continue;
            const SymbolData& symbol = *cell->CurSymbolData;
            if (DrawnOver(symbol, scatters) || (also && also(symbol))) cell->transform()->SetAsLastSibling();
        }
    }
}

void ReplayPicture::Show() {
    if (SlotMachineRect != nullptr) SlotMachineRect->SetActive(true);
}

// A rect gets its anchored position first; the local position is then written for any object,
// taking x and y and keeping the depth.
void ReplayPicture::AreaAt(float x, float y) {
    if (SlotMachineRect == nullptr) return;
    if (auto* rect = SlotMachineRect->GetComponent<engine::RectTransform>()) rect->anchoredPosition = engine::Vector2(x, y);
    const engine::Vector3 at = SlotMachineRect->transform()->localPosition();
    SlotMachineRect->transform()->SetLocalPosition(engine::Vector3(x, y, at.z));
}

void ReplayPicture::Common() {
    Lay(Symbols(), false);
    Cells();
    DrawOrder();
    Show();
}

// To be called before Lay, as the reel lists, the dealing and the cells all run up to this count.
// A machine with three reels keeps three.
void ReplayPicture::FiveReels() { CurReelDataCount = std::min<std::int32_t>(CurReelDataCount, 5); }

// Finds the cell of element k on a five-column board counted row by row from the top: with 3 rows,
// k = 7 is reel 2, position 1, while k = 15 falls below the board and gives null.
SymbolController* ReplayPicture::BoardCell(std::size_t k, std::int32_t rows) const {
    const auto reel = static_cast<std::int32_t>(k % 5);
    const std::int32_t position = rows - 1 - static_cast<std::int32_t>(k / 5);
    if (position < 0) return nullptr;
    const CellList& cells = ReelCells(reel);
    return position < static_cast<std::int32_t>(cells.size()) ? cells[static_cast<std::size_t>(position)].get()
                                                               : nullptr;
}

// Each id of 0 or less is drawn separately, so two such places may show different symbols.
ReplayPicture::SymbolList ReplayPicture::SymbolsOrPlain(std::int32_t lastPlain) const {
    if (Message == nullptr) return {};
    return Symbols(Message->elements,
                   [lastPlain](std::int32_t id) { return id > 0 ? id : engine::Random::Range(1, lastPlain + 1); });
}

// The codes pair with the symbols by index, so a list of another length is dropped whole.
std::vector<std::int32_t> ReplayPicture::CellCodes() const {
    if (Message == nullptr || Message->elements1.size() != Message->elements.size()) return {};
    return Message->elements1;
}

// Divides the bet by BaseBet, or by BetLineDefault when BaseBet is 1 and AllLine is off: a bet of
// 500 with a BetLineDefault of 25 then gives 20. The remainder is dropped; missing bet data or a
// zero divisor gives 0.
std::int64_t ReplayPicture::BetMultiplier() const {
    if (CurSlotData == nullptr || CurSlotData->BetData == nullptr) return 0;
    const auto& bets = *CurSlotData->BetData;
    const bool ways = CurSlotData->RewardsData && CurSlotData->RewardsData->AllLine;
    const std::int64_t divisor = ways ? bets.BaseBet : (bets.BaseBet == 1 ? bets.BetLineDefault : bets.BaseBet);
    return divisor == 0 ? 0 : Bet / divisor;
}

const ReplayPicture::CellList& ReplayPicture::ReelCells(std::int32_t reel) const {
    // A lasting empty list lets the method return a reference for an unknown reel without adding
    // an entry for it.
    static const CellList kNone;
    const auto found = CurReelSymbolResultListDic.find(reel);
    return found != CurReelSymbolResultListDic.end() ? found->second : kNone;
}

std::int32_t ReplayPicture::IdOf(const SymbolController* cell) {
    return cell != nullptr && cell->CurSymbolData != nullptr ? cell->CurSymbolData->Id : -1;
}

engine::GameObject* ReplayPicture::Overlay(const engine::GameObject* source, engine::Transform* parent,
                                           const std::string& name, const engine::Vector2& at) {
    if (source == nullptr || parent == nullptr) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(source, parent);
    if (copy == nullptr) return nullptr;
    copy->SetName(name);
    // Switched on explicitly, so the copy does not depend on whether its template is shown.
    copy->SetActive(true);
    engine::Transform* t = copy->transform();
    t->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    t->SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, 0.0f));
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    t->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
    t->SetAsLastSibling();
    return copy;
}

// Copies the frame top that fits the kind of spin; where the machine has none, a new object of the
// same name stands in, so the caller still gets something to build on. Without a frame image the
// result is null.
engine::GameObject* ReplayPicture::FrameTop(const engine::Vector2& at) const {
    if (FrameIma == nullptr) return nullptr;
    const char* name = IsFreeSpin() ? "Frame_Top_Freespin" : "Frame_Top";
    const engine::Transform* from = MachineObject != nullptr ? MachineObject->Find(name) : nullptr;
    if (engine::GameObject* copy = Overlay(from != nullptr ? from->gameObject() : nullptr, FrameIma->transform(),
                                           "Frame_Top", at))
        return copy;
    engine::GameObject* plain = engine::GameObject::Create("Frame_Top", FrameIma->gameObject());
    plain->transform()->SetLocalPosition(engine::Vector3(at.x, at.y, 0.0f));
    plain->transform()->SetAsLastSibling();
    return plain;
}

IconNumberAuto* ReplayPicture::AddLabel(SymbolController& cell, const engine::GameObject* labelTemplate) {
    engine::GameObject* label = labelTemplate != nullptr ? engine::GameObject::Instantiate(labelTemplate)
                                                         : engine::GameObject::Create(LabelName);
    if (label == nullptr) return nullptr;
    label->SetName(LabelName);
    label->SetActive(true);
    auto* widget = label->GetComponent<IconNumberAuto>();
    // A template may bring its own widget; adding one regardless would leave the label with two.
    if (widget == nullptr) widget = label->AddComponent<IconNumberAuto>();
    cell.SymbolIcon_AddChildren(label);
    return widget;
}

// Walks the cell's whole tree depth first with its own stack and joins the texts of the active
// number widgets with spaces.
std::string ReplayPicture::LabelText(const SymbolController& cell) {
    std::string text;
    engine::Transform* top = cell.transform();
    std::vector<engine::Transform*> open{top};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (const auto* widget = t->gameObject()->GetComponent<IconNumberAuto>();
            widget != nullptr && t->gameObject()->activeInHierarchy()) {
            const std::string shown =
                std::accumulate(widget->StringSelect.begin(), widget->StringSelect.end(), std::string());
            if (!shown.empty()) text += (text.empty() ? "" : " ") + shown;
        }
        // Pushed last to first, so that the first child is popped first and the texts keep the
        // order of the hierarchy.
        for (int i = t->childCount() - 1; i >= 0; --i) open.push_back(t->GetChild(i));
    }
    return text;
}

// The group's alpha decides where there is a group, else the icon's; a cell with neither counts as
// opaque. A label with text makes even a transparent cell count as seen, but not one whose
// container is off.
bool ReplayPicture::Seen(const SymbolController& cell) {
    if (!cell.GetContainerActive()) return false;
    const float alpha = cell.SymbolGroup != nullptr ? cell.SymbolGroup->alpha()
                        : cell.SymbolIcon != nullptr ? cell.SymbolIcon->color.a
                                                     : 1.0f;
    return alpha > 0.0f || !LabelText(cell).empty();
}

// Gives one line per row with one text per reel: "-" for no symbol, else the name and its label,
// in round brackets when not seen, then any note from Over in square brackets. An unseen symbol
// "W" with the note "x3" reads "(W) [x3]".
std::vector<std::vector<std::string>> ReplayPicture::Rows() const {
    std::size_t rows = 0;
    for (const auto& [reel, cells] : CurReelSymbolResultListDic) rows = std::max(rows, cells.size());
    std::vector<std::vector<std::string>> picture;
    // Position 0 is the lowest row: rows from the top run from the highest position down.
    for (std::size_t row = rows; row-- > 0;) {
        std::vector<std::string> line;
        for (const auto& [reel, cells] : CurReelSymbolResultListDic) {
            // Reels may differ in height; a shorter one gives "-" in the rows above its top.
            const SymbolController* cell = row < cells.size() ? cells[row].get() : nullptr;
            std::string text = "-";
            if (cell != nullptr && cell->CurSymbolData != nullptr) {
                text = cell->CurSymbolData->Name;
                if (const std::string label = LabelText(*cell); !label.empty()) text += " " + label;
                if (!Seen(*cell)) text = "(" + text + ")";
            }
            if (const auto over = Over.find({reel, static_cast<std::int32_t>(row)}); over != Over.end())
                text += " [" + over->second + "]";
            line.push_back(std::move(text));
        }
        picture.push_back(std::move(line));
    }
    return picture;
}
