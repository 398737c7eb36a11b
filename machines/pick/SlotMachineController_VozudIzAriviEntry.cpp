// VozudIzArivi's registry entry and what of it only the tools use (the live machine is beside it).
#include "machines/pick/SlotMachineController_VozudIzArivi.h"

#include <algorithm>
#include <string>
#include <utility>

#include "app/bus/Dispatcher.h"
#include "app/log/Debugger.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/TweenManager.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/Bezier.h"
#include "app/payloads/SpinEventData.h"
#include "app/services/ServiceSlot.h"
#include "machines/kit/registry/ChildParts.h"
#include "machines/kit/jackpot/JackpotPickScene.h"
#include "machines/kit/reels/OwnReelRecords.h"
#include "net/ClientBase.h"
#include "platform/engine/core/Random.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Image.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/TweenManager.h"
#include "protocol/ProtoMessages.h"
#include "slotdef/pick/Rules_VozudIzArivi.h"
#include "slots/engine/symbols/ABSlotEffectPrefab.h"
#include "slots/engine/bundle/ISlotMachineBundle.h"
#include "slots/engine/ISlotMachineStage.h"
#include "slots/engine/symbols/ISymbolSprites.h"
#include "slots/engine/data/ReelsData.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/SlotEvents.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/data/SymbolsData.h"
#include "slots/engine/WinTipText.h"
#include "slots/scene/Bezier.h"

// Takes the parts the pick machines share, built for this machine's pick command and reply event,
// and then sets the labels of the four texts reported here. The assignment replaces whatever list
// was in Shown. With ShownRows reporting "5 rows, 6 of 15 feathers", the label gives "rows: 5
// rows, 6 of 15 feathers".
MachineRegistry::Parts SlotMachineController_VozudIzArivi::RegistryParts() {
    auto parts = PickRegistryParts(PickCommand, SelectReplyEvent);
    parts.Transcript.Shown = {{ShownRows, "rows: "},
                              {ShownFeather, "feather: "},
                              {ShownAnticipation, "scatter anticipation: "},
                              {ShownWildFlight, "wild flies into the bowl: "}};
    return parts;
}

namespace {

// One bar for each row that can still be locked above the three open ones. DrawReplay compares the
// bar index with rows less Rules::MinRows, so the 3 here and MinRows have to agree.
constexpr std::size_t kBars = SlotMachineController_VozudIzArivi::Rules::MaxRows - 3;

}  // namespace

void SlotMachineController_VozudIzArivi::DrawReplay(ReplayPicture& picture) {
    const bool free = picture.IsFreeSpin();
    // The rows shown follow the message's symbols, at the free spins' pitch or the base game's.
    const ReplayPicture::SymbolList symbols = picture.Symbols();
    // The division drops symbols that do not fill a whole row, and rows beyond MaxRows are cut. An
    // empty message gives 0 rows.
    const auto rows = std::min<std::int32_t>(static_cast<std::int32_t>(symbols.size() / Rules::Reels), Rules::MaxRows);
    picture.ReelLists();
    picture.Geometry();
    // These values go in after Geometry and before Deal, Origins and Cells, which work on the
    // picture as it then stands. The two loops only overwrite entries that Ys and Counts already
    // hold, so both lists must have been filled by now.
    picture.SymbolHeight = free ? ReplayFreePitch : ReplayPitch;
    for (float& y : picture.Ys) y = free ? ReplayFreeY : ReplayY;
    for (std::int32_t& count : picture.Counts) count = rows;
    picture.Deal(symbols);
    picture.Origins();
    const auto record = picture.SpinRecord(false);
    ReplayPicture::CellSteps steps;
    // The one record is captured by value, and every call of the step hands out that same record.
    steps.Record = [record] { return record; };
    // In free spins the symbols 1 to 5 show their free-spin look.
    steps.BeforeInit = [&](SymbolController& cell, std::int32_t reel, std::int32_t position) {
        // Reads the symbols Deal has laid out, so Cells must come after it. Symbol 3 in free spins
        // takes the sprite names of "3-2", while symbol 6 keeps its own. The captures are
        // references, so the steps must not outlive this call.
        const auto& symbol = picture.CurReelSymbolResultDataListDic[reel][static_cast<std::size_t>(position)];
        if (free && symbol != nullptr && symbol->Id >= 1 && symbol->Id <= 5)
            cell.SymbolSpriteNameSet = std::to_string(symbol->Id) + "-2";
    };
    picture.Cells(steps);
    picture.DrawOrder();
    picture.Show();
    // In free spins the meter, its bars over the rows still locked.
    const engine::Transform* meter =
        picture.MachineObject != nullptr ? picture.MachineObject->Find("Feature_Container") : nullptr;
    if (free && meter != nullptr && picture.SlotMachineRect != nullptr) {
        engine::GameObject* copy = ReplayPicture::Overlay(meter->gameObject(), picture.SlotMachineRect->transform(), "TopGo",
                                                          engine::Vector2(0.0f, -100.0f));
        if (copy != nullptr) {
            copy->transform()->SetSiblingIndex(2);
            for (std::size_t i = 0; i < kBars; ++i) {
                engine::Transform* bar = copy->transform()->Find("Bars/Bar" + std::to_string(i));
                // With 5 rows the bars 0 and 1 are hidden and 2 to 4 stay; with 8 rows none is
                // left. A bar the scene lacks is passed over.
                if (bar != nullptr) bar->gameObject()->SetActive(static_cast<std::int32_t>(i) >= rows - Rules::MinRows);
            }
        }
    }
    if (picture.SlotMachineRect != nullptr) {
        // The scale works on the pitch too: three rows of 115 at 1.2 stand 414 units high, eight
        // rows of 92 at 0.6 about 442, so both kinds of picture come out at a similar height.
        const float scale = free ? ReplayFreeScale : ReplayScale;
        const engine::Vector3 at = picture.SlotMachineRect->transform()->localPosition();
        picture.AreaAt(at.x, -40.0f);
        picture.SlotMachineRect->transform()->SetLocalScale(engine::Vector3(scale, scale, scale));
    }
}

// Joins the live machine's parts with the replay drawing and registers them under the machine's
// code and class name. The parts are moved into the registry, so Replay has to be set before Add
// and nothing may read them afterwards.
LUMORA_MACHINE_ENTRY(VozudIzArivi) {
    auto parts = SlotMachineController_VozudIzArivi::RegistryParts();
    parts.Replay = {.Frame = ReplayFrame::Framed(0.0f, 0.0f, 11.0f), .Draw = SlotMachineController_VozudIzArivi::DrawReplay};
    MachineRegistry::Add<SlotMachineController_VozudIzArivi>(
        slotdef::Rules_VozudIzArivi::Code, SlotMachineController_VozudIzArivi::ClassName, std::move(parts));
    JackpotPickScene::DeclareTemplateClasses();
}
