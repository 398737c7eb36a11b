#include "slots/engine/SlotEngineTemplates.h"

#include "platform/engine/templates/EngineClasses.h"
#include "platform/engine/templates/TemplateFields.h"
#include "slots/engine/EffectColumnMaskEffect.h"
#include "slots/engine/EffectColumnMaskEffectManager.h"
#include "slots/engine/GameObjectLink.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SymbolController.h"

namespace {

using engine::FieldTable;
using engine::TemplateFields;

}  // namespace

void SlotEngineTemplates::Declare() {
    engine::EngineClasses::DeclareOnce();
    TemplateFields::Declare<SymbolController>("SymbolController", [](FieldTable<SymbolController>& f) {
        f.Field("Container", &SymbolController::Container)
            .Field("SymbolIcon", &SymbolController::SymbolIcon)
            .Field("SymbolIconRect", &SymbolController::SymbolIconRect)
            .Field("SymbolGroup", &SymbolController::SymbolGroup)
            .Field("CoverIcon", &SymbolController::CoverIcon)
            .Field("CoverIndex", &SymbolController::CoverIndex)
            .Field("CoverDeltaName", &SymbolController::CoverDeltaName)
            .Field("HideSymbolIconTime", &SymbolController::HideSymbolIconTime)
            .Field("Btn", &SymbolController::Btn)
            .Field("Img", &SymbolController::Img);
    });
    TemplateFields::Declare<SlotBgController>("SlotBgController", [](FieldTable<SlotBgController>& f) {
        f.Field("Bg_V", &SlotBgController::Bg_V).Field("BgPic", &SlotBgController::BgPic);
    });
    TemplateFields::Declare<SlotReelsController>("SlotReelsController");
    TemplateFields::Declare<EffectColumnMaskEffect>(
        "EffectColumnMaskEffect", [](FieldTable<EffectColumnMaskEffect>& f) {
            f.Field("Type", &EffectColumnMaskEffect::Type)
                .Field("Width_Start", &EffectColumnMaskEffect::Width_Start)
                .Field("Width_End", &EffectColumnMaskEffect::Width_End)
                .Field("Height_Start", &EffectColumnMaskEffect::Height_Start)
                .Field("Height_End", &EffectColumnMaskEffect::Height_End)
                .Field("Rect_Cur", &EffectColumnMaskEffect::Rect_Cur)
                .Field("Ima_Cur", &EffectColumnMaskEffect::Ima_Cur)
                .Field("EffectTimeSet", &EffectColumnMaskEffect::EffectTimeSet);
        });
    TemplateFields::Declare<EffectColumnMaskEffectManager>("EffectColumnMaskEffectManager");
    TemplateFields::Declare<GameObjectLink>("GameObjectLink");
}
