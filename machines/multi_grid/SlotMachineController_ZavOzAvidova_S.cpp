#include "machines/multi_grid/SlotMachineController_ZavOzAvidova_S.h"

#include <string>
#include <utility>

#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/GraphicTweens.h"
#include "platform/tween/TransformTweens.h"
#include "slotdef/Rules_ZavOzAvidova.h"
#include "slots/engine/ISymbolSprites.h"
#include "slots/engine/SymbolsData.h"

namespace {
// The dimming image's strength while clovers fly, and its fade.
constexpr float DimmingAlpha = 0.6f;
constexpr float DimmingFadeSeconds = 0.2f;

bool Showing(const engine::Image* image) { return image != nullptr && image->gameObject()->activeSelf() && image->color.a > 0.0f; }

void Fade(engine::Image* image, float alpha) {
    if (image == nullptr) return;
    if (alpha > 0.0f) image->gameObject()->SetActive(true);
    tween::FadeTo(image, alpha, DimmingFadeSeconds)->SetUpdate(true);
}
}  // namespace

std::vector<std::pair<std::int32_t, std::int32_t>> SlotMachineController_ZavOzAvidova_S::CloverCells() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> cells;
    for (const auto& [reel, symbols] : CurReelSymbolResultDataListDic) {
        for (std::size_t row = 0; row < symbols.size(); ++row) {
            if (symbols[row] && symbols[row]->Id == slotdef::Rules_ZavOzAvidova::CloverWild)
                cells.emplace_back(reel, static_cast<std::int32_t>(row));
        }
    }
    return cells;
}

void SlotMachineController_ZavOzAvidova_S::SpinStartIntial() {
    if (Plays()) ClearFlights();
    MultiGridGrid::SpinStartIntial();
}

void SlotMachineController_ZavOzAvidova_S::OnDestroy() {
    ClearFlights();
    MultiGridGrid::OnDestroy();
}

void SlotMachineController_ZavOzAvidova_S::ClearFlights() {
    for (engine::GameObject* flight : flights_) engine::Object::Destroy(flight);
    flights_.clear();
}

engine::Routine SlotMachineController_ZavOzAvidova_S::PreStop() {
    const auto cells = CloverCells();
    const bool last = Round && !Round->Playing.empty() && Round->Playing.back() == GridIndex;
    if (cells.empty()) {
        if (last && Showing(Dimming)) Fade(Dimming, 0.0f);
        co_return;
    }
    if (!Showing(Dimming)) Fade(Dimming, DimmingAlpha);
    engine::ScreenListener::Get().Shown(ShownWilds, "grid " + std::to_string(GridIndex + 1) + ": " +
                                                        std::to_string(cells.size()));
    const auto sprite = ServiceSlot<ISymbolSprites>::Get().GetSymbolSprite(
        std::to_string(slotdef::Rules_ZavOzAvidova::CloverWild));
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto [reel, row] = cells[i];
        const auto at = CurSlotReelPosList.find(reel);
        const engine::Vector2 base = at == CurSlotReelPosList.end() ? engine::Vector2(0.0f, 0.0f) : at->second;
        const engine::Vector3 landing(base.x, base.y + static_cast<float>(row) * SymbolHeight(), 0.0f);
        engine::GameObject* flight = engine::GameObject::Create("FlyingWild", gameObject());
        flight->AddComponent<engine::Image>()->sprite = sprite;
        flight->transform()->SetLocalPosition(engine::Vector3(landing.x, landing.y + FlightRise, 0.0f));
        tween::LocalMoveTo(flight->transform(), landing, FlightSeconds)->SetUpdate(true);
        flights_.push_back(flight);
        if (i + 1 < cells.size()) co_await engine::WaitForSecondsRealtime(FlightStagger);
    }
    co_await engine::WaitForSecondsRealtime(FlightSeconds);
    if (last) Fade(Dimming, 0.0f);
}
