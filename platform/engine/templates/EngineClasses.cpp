/*
 * Registers the engine's UI classes with TemplateFields, tying each field name a template may
 * write to a member of the class. DeclareOnce is the entry; it runs DeclareAll a single time, and
 * DeclareUnlessTaken leaves a class name alone when it is already declared.
 */
#include "platform/engine/templates/EngineClasses.h"

#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Mask.h"
#include "platform/engine/ui/Text.h"

namespace engine {
namespace {

template <class T>
void DeclareUnlessTaken(const char* className, const std::function<void(FieldTable<T>&)>& describe) {
    // The lookup comes first so that an earlier declaration under the same name stays in force.
    // This holds only for names declared before DeclareOnce first runs, since the lookup is not
    // repeated later.
    if (TemplateFields::Find(className) == nullptr) TemplateFields::Declare<T>(className, describe);
}

void DeclareAll() {
    // T is written out at every call because it cannot be deduced from a lambda passed as a
    // std::function. The quoted names are the keys read from a template's "fields", so renaming
    // one breaks the templates that use it, while renaming the C++ member does not.
    DeclareUnlessTaken<Image>("Image", [](FieldTable<Image>& f) {
        f.Field("color", &Image::color).Field("raycastTarget", &Image::raycastTarget);
    });
    DeclareUnlessTaken<Text>("Text", [](FieldTable<Text>& f) {
        f.Field("text", &Text::text)
            .Field("fontSize", &Text::fontSize)
            .Field("color", &Text::color)
            .Field("raycastTarget", &Text::raycastTarget);
    });
    DeclareUnlessTaken<Button>("Button", [](FieldTable<Button>& f) { f.Field("interactable", &Button::interactable); });
    DeclareUnlessTaken<CanvasGroup>("CanvasGroup", [](FieldTable<CanvasGroup>& f) {
        f.Field("interactable", &CanvasGroup::interactable)
            .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
            .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    });
    DeclareUnlessTaken<Mask>("Mask", [](FieldTable<Mask>& f) { f.Field("showMaskGraphic", &Mask::showMaskGraphic); });
    DeclareUnlessTaken<LayoutElement>("LayoutElement", [](FieldTable<LayoutElement>& f) {
        f.Field("ignoreLayout", &LayoutElement::ignoreLayout)
            .Field("preferredWidth", &LayoutElement::preferredWidth)
            .Field("preferredHeight", &LayoutElement::preferredHeight);
    });
    DeclareUnlessTaken<HorizontalLayoutGroup>("HorizontalLayoutGroup", [](FieldTable<HorizontalLayoutGroup>& f) {
        f.Field("spacing", &HorizontalLayoutGroup::spacing)
            .Field("paddingLeft", &HorizontalLayoutGroup::paddingLeft)
            .Field("paddingRight", &HorizontalLayoutGroup::paddingRight);
    });
    DeclareUnlessTaken<Canvas>("Canvas", [](FieldTable<Canvas>& f) { f.Field("sortingOrder", &Canvas::sortingOrder); });
    DeclareUnlessTaken<RectTransform>("RectTransform", [](FieldTable<RectTransform>& f) {
        f.Field("anchorMin", &RectTransform::anchorMin)
            .Field("anchorMax", &RectTransform::anchorMax)
            .Field("anchoredPosition", &RectTransform::anchoredPosition)
            .Field("sizeDelta", &RectTransform::sizeDelta)
            .Field("pivot", &RectTransform::pivot);
    });
}

}  // namespace

void EngineClasses::DeclareOnce() {
    // The initializer of a local static runs on the first call only, and the comma operator gives
    // it a value once DeclareAll has returned. Later calls do nothing.
    static const bool declared = (DeclareAll(), true);
    (void)declared;
}

}  // namespace engine
