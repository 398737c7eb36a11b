/*
 * Registers component classes and their fields with the template system, so that a template can
 * name a class in text and give values to its fields. Declare runs the platform's declarations
 * first and then adds the slot components, each as a class name with a table that ties field names
 * to members. The bundle holders go through DeclareHolder, which adds the four source fields they
 * share, and the two effect holders add their timing fields through EffectHolderFields.
 */
#include "slots/engine/SlotEngineTemplates.h"

#include "platform/animator/Animator.h"
#include "platform/engine/templates/EngineClasses.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/skeleton/SkeletonGraphic.h"
#include "slots/engine/bundle/ABSlotData.h"
#include "slots/engine/symbols/ABSlotEffectPrefabs.h"
#include "slots/engine/bundle/ABSlotSound.h"
#include "slots/engine/bundle/ABSlotSprite.h"
#include "slots/engine/bundle/ABSlotSymbolPrefab.h"
#include "slots/engine/symbols/EffectColumnMaskEffect.h"
#include "slots/engine/symbols/EffectColumnMaskEffectManager.h"
#include "slots/engine/GameObjectLink.h"
#include "slots/engine/SlotBgController.h"
#include "slots/engine/SlotReelsController.h"
#include "slots/engine/symbols/SymbolController.h"
#include "slots/engine/symbols/SymbolEffectController.h"
#include "slots/engine/symbols/SymbolEffectExtraController.h"

namespace {

using engine::FieldTable;
using engine::TemplateFields;

// The source fields every bundle holder shares (ABSlotAssetSource).
template <class Holder>
void DeclareHolder(const char* className, void (*more)(FieldTable<Holder>&) = nullptr) {
    // `more` is a plain function pointer captured by value, so the lambda does not depend on the
    // caller's frame. Null means that the holder has just the shared fields.
    TemplateFields::Declare<Holder>(className, [more](FieldTable<Holder>& f) {
        // The members are named through the base class, so a Holder used here has to derive from
        // ABSlotAssetSource.
        f.Field("Bundle", &ABSlotAssetSource::Bundle)
            .Field("BundleVersion", &ABSlotAssetSource::BundleVersion)
            .Field("Resources", &ABSlotAssetSource::Resources)
            .Field("Assets", &ABSlotAssetSource::Assets);
        if (more != nullptr) more(f);
    });
}

// The members are those of ABSlotEffectPrefab, so a Holder passed here has to be that class or
// derive from it.
template <class Holder>
void EffectHolderFields(FieldTable<Holder>& f) {
    f.Field("WildGetEffectTime", &ABSlotEffectPrefab::WildGetEffectTime)
        .Field("ScaterGetEffectTime", &ABSlotEffectPrefab::ScaterGetEffectTime);
}

}  // namespace

void SlotEngineTemplates::Declare() {
    engine::EngineClasses::DeclareOnce();
    skeleton::DeclareTemplateClasses();
    animator::DeclareTemplateClasses();
    // The string is what templates write and nothing ties it to the C++ name: when a class or
    // member is renamed, its string has to stay as it is for existing templates to keep working.
    DeclareHolder<ABSlotData>("ABSlotData");
    DeclareHolder<ABSlotSprite>("ABSlotSprite");
    DeclareHolder<ABSlotSound>("ABSlotSound");
    DeclareHolder<ABSlotSymbolPrefab>("ABSlotSymbolPrefab");
    // Each holder needs its own instance of EffectHolderFields, because the field table is typed
    // by the holder class.
    DeclareHolder<ABSlotEffectPrefab>("ABSlotEffectPrefab", &EffectHolderFields<ABSlotEffectPrefab>);
    DeclareHolder<ABSlotEffectPrefabs>("ABSlotEffectPrefabs", &EffectHolderFields<ABSlotEffectPrefabs>);
    // A member missing from one of these tables cannot be set by name through it, so a new member
    // that templates should fill needs an entry here.
    TemplateFields::Declare<SymbolEffectController>("SymbolEffectController",
                                                    [](FieldTable<SymbolEffectController>& f) {
                                                        f.Field("EffectTime", &SymbolEffectController::EffectTime)
                                                            .Field("EffectPaths", &SymbolEffectController::EffectPaths)
                                                            .Field("EffectNames", &SymbolEffectController::EffectNames);
                                                    });
    // Offers just the time; unlike SymbolEffectController it has no paths or names for a template
    // to set.
    TemplateFields::Declare<SymbolEffectExtraController>(
        "SymbolEffectExtraController", [](FieldTable<SymbolEffectExtraController>& f) {
            f.Field("EffectTime", &SymbolEffectExtraController::EffectTime);
        });
    // The references to parts of the cell, such as Container, SymbolIcon and Btn, stand in the
    // same table as plain settings such as HideSymbolIconTime, so a template states both in one
    // place.
    TemplateFields::Declare<SymbolController>("SymbolController", [](FieldTable<SymbolController>& f) {
        f.Field("Container", &SymbolController::Container)
            .Field("SymbolIcon", &SymbolController::SymbolIcon)
            .Field("SymbolIconRect", &SymbolController::SymbolIconRect)
            .Field("SymbolGroup", &SymbolController::SymbolGroup)
            .Field("CoverIcon", &SymbolController::CoverIcon)
            .Field("CoverIndex", &SymbolController::CoverIndex)
            .Field("CoverDeltaName", &SymbolController::CoverDeltaName)
            .Field("IconMask", &SymbolController::IconMask)
            .Field("HideSymbolIconTime", &SymbolController::HideSymbolIconTime)
            .Field("Btn", &SymbolController::Btn)
            .Field("Img", &SymbolController::Img);
    });
    TemplateFields::Declare<SlotBgController>("SlotBgController", [](FieldTable<SlotBgController>& f) {
        f.Field("Bg_V", &SlotBgController::Bg_V).Field("BgPic", &SlotBgController::BgPic);
    });
    // Declared without a field table: a template can put the component on an object but has no
    // values to give it, so whatever it needs is set in code.
    TemplateFields::Declare<SlotReelsController>("SlotReelsController");
    TemplateFields::Declare<EffectColumnMaskEffect>(
        "EffectColumnMaskEffect", [](FieldTable<EffectColumnMaskEffect>& f) {
            // Start and end are separate fields for width and for height, so a template can give
            // each axis its own range.
            f.Field("Type", &EffectColumnMaskEffect::Type)
                .Field("Width_Start", &EffectColumnMaskEffect::Width_Start)
                .Field("Width_End", &EffectColumnMaskEffect::Width_End)
                .Field("Height_Start", &EffectColumnMaskEffect::Height_Start)
                .Field("Height_End", &EffectColumnMaskEffect::Height_End)
                .Field("Rect_Cur", &EffectColumnMaskEffect::Rect_Cur)
                .Field("Ima_Cur", &EffectColumnMaskEffect::Ima_Cur)
                .Field("Mask_Cur", &EffectColumnMaskEffect::Mask_Cur)
                .Field("EffectTimeSet", &EffectColumnMaskEffect::EffectTimeSet);
        });
    TemplateFields::Declare<EffectColumnMaskEffectManager>("EffectColumnMaskEffectManager");
    TemplateFields::Declare<GameObjectLink>("GameObjectLink");
}
