#include "slots/engine/SlotEngineTemplates.h"

#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "slots/engine/EffectColumnMaskEffect.h"
#include "slots/engine/EffectColumnMaskEffectManager.h"
#include "slots/engine/GameObjectLink.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/SymbolController.h"

namespace {

using engine::FieldTable;
using engine::TemplateFields;

void DeclareWidgets() {
    if (TemplateFields::Find("Image") == nullptr) {
        TemplateFields::Declare<engine::Image>(
            "Image", [](FieldTable<engine::Image>& f) { f.Field("color", &engine::Image::color); });
    }
    if (TemplateFields::Find("RectTransform") == nullptr) {
        TemplateFields::Declare<engine::RectTransform>("RectTransform", [](FieldTable<engine::RectTransform>& f) {
            f.Field("anchorMin", &engine::RectTransform::anchorMin)
                .Field("anchorMax", &engine::RectTransform::anchorMax)
                .Field("anchoredPosition", &engine::RectTransform::anchoredPosition)
                .Field("sizeDelta", &engine::RectTransform::sizeDelta)
                .Field("pivot", &engine::RectTransform::pivot);
        });
    }
    if (TemplateFields::Find("CanvasGroup") == nullptr) {
        TemplateFields::Declare<engine::CanvasGroup>("CanvasGroup", [](FieldTable<engine::CanvasGroup>& f) {
            f.Field("interactable", &engine::CanvasGroup::interactable)
                .Field("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts);
        });
    }
    if (TemplateFields::Find("Button") == nullptr) {
        TemplateFields::Declare<engine::Button>(
            "Button", [](FieldTable<engine::Button>& f) { f.Field("interactable", &engine::Button::interactable); });
    }
}

}  // namespace

void SlotEngineTemplates::Declare() {
    DeclareWidgets();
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
