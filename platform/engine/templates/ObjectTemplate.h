#pragma once
// An object tree described in JSON: objects with their components and field values, built into the scene on
// demand. One object is
//
//   { "name": "Machine", "active": true, "layer": "Default",
//     "position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1],           (all optional but the name)
//     "components": [ { "class": "Reel", "enabled": true,
//                       "fields": { "speed": 2.5, "home": { "object": "Reels/Top" },
//                                   "label": { "object": "Title", "component": "Text" } } } ],
//     "children": [ ...objects... ] }
//
// Components are created through the ComponentRegistry and their fields set by the names their class declared
// with TemplateFields. A reference names another object of the same template by its path from the template's
// top object ("" is the top object itself, "Reels/Top" a grandchild; the first of equally named siblings), and
// with "component" the first component of that class on it.
//
// A bad template (malformed JSON, unknown key, component class or field, a value of the wrong type, a reference to
// a path or component the template does not have) is logged through engine::Debug with its source and the object,
// component and field concerned; Instantiate then returns null and has created nothing. The whole template is
// checked before the first object is made, and Awake of the new components runs once every field is set.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class Transform;

class ObjectTemplate {
public:
    // A built-in resource ("SlotMachines/Zoredi", "Audios/Reels"); nothing (logged) when missing or malformed.
    static std::optional<ObjectTemplate> Load(std::string_view resourcePath);
    // Text handed in (by a bundle, say); `source` names it in errors.
    static std::optional<ObjectTemplate> FromText(std::string source, std::string_view text);

    const std::string& source() const { return source_; }

    // A copy under `parent` (a root object when null), named as copies are: "<name>(Clone)", its descendants
    // keeping their names. Null (logged) for a bad template.
    GameObject* Instantiate(Transform* parent = nullptr) const;

private:
    struct Checked;
    ObjectTemplate(std::string source, std::shared_ptr<const nlohmann::json> root);
    // The template checked against the classes and fields declared now: done once and kept (shared by copies)
    // until a class or field is declared again, so a template instantiated often is not checked each time.
    const Checked& Check() const;

    std::string source_;
    std::shared_ptr<const nlohmann::json> root_;
    std::shared_ptr<Checked> checked_;
};

}  // namespace engine
