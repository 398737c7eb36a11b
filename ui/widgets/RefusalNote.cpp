/*
 * Turns a refusal reply into a line on screen. Names tests the event and hands out the server's
 * text, Show maps that text through TextFor and puts the result in a label, and Hide switches the
 * label off. No pointer is kept between calls: the label is found again by its name under the
 * parent.
 */
#include "ui/widgets/RefusalNote.h"

#include <utility>

#include "app/log/Debugger.h"
#include "app/replies/StoreRefusal.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/ScreenListener.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/ui/Text.h"

namespace {

constexpr const char* kLabel = "RefusalNote";

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

// The first match wins, so a text that fits both tests reads StoreFullText. The "already
// collected" match is case-sensitive.
std::string RefusalNote::TextFor(std::string_view serverText) {
    if (StoreRefusal::Names(serverText)) return StoreFullText;
    if (Contains(serverText, "already collected")) return AlreadyText;
    return RefusedText;
}

bool RefusalNote::Names(const std::shared_ptr<IEventData>& data, std::string_view command, std::string* serverText) {
    auto text = StoreRefusal::TextOf(data, command);
    // On false, the caller's string keeps its old value.
    if (!text) return false;
    if (serverText != nullptr) *serverText = std::move(*text);
    return true;
}

engine::Text* RefusalNote::Show(engine::GameObject* parent, std::string_view where, std::string_view serverText) {
    const std::string line = TextFor(serverText);
    // Logged before the parent check, so a refusal leaves a trace even when there is nowhere to
    // show it.
    AppUtilities::Debugger::Warn("{0}: the server refused ({1}); shown: {2}", std::string(where),
                                 std::string(serverText), line);
    if (parent == nullptr) return nullptr;
    engine::Transform* found = parent->transform()->Find(kLabel);
    engine::GameObject* object = found != nullptr ? found->gameObject() : engine::GameObject::Create(kLabel, parent);
    auto* label = object->GetComponent<engine::Text>();
    // Covers both a label just created and an object of that name that has no text component yet.
    if (label == nullptr) label = object->AddComponent<engine::Text>();
    label->text = line;
    // Repeated at each showing, since siblings added after the label was made would otherwise be
    // in front of it.
    object->transform()->SetAsLastSibling();
    object->SetActive(true);
    engine::ScreenListener::Get().Shown(where, line);
    return label;
}

void RefusalNote::Hide(engine::GameObject* parent, std::string_view where) {
    if (parent == nullptr) return;
    // The label is deactivated, not destroyed, so a later Show can reuse it.
    if (engine::Transform* found = parent->transform()->Find(kLabel)) found->gameObject()->SetActive(false);
    if (!where.empty()) engine::ScreenListener::Get().Shown(where, "hidden");
}
