/*
 * Builds trees of game objects from JSON text. Load and FromText only parse; the first Instantiate
 * has Check walk the tree twice, Collect listing objects and components and Assign matching field
 * values to declared fields, and the result is a Plan or a message. Instantiate then follows the
 * Plan without reading the JSON again. Check keeps its result until the registered classes or
 * declared fields change, so repeated instantiation skips the checking.
 */
#include "platform/engine/templates/ObjectTemplate.h"

#include <array>
#include <climits>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "platform/engine/core/Log.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/templates/EngineClasses.h"
#include "platform/engine/templates/TemplateFields.h"

namespace engine {
namespace {

using nlohmann::json;

// Templates also come from downloaded bundles, and checking them recurses once per level of objects: a deeper
// tree is refused so a hostile text cannot exhaust the stack. Real object trees stay far below this.
constexpr int kMaxDepth = 64;

// The whole set of keys an object may have; Collect refuses others, so a misspelt key is reported
// instead of ignored. A new key must be added here and read in Collect.
constexpr std::array kObjectKeys = {"name",     "active", "layer",      "position",
                                    "rotation", "scale",  "components", "children"};
constexpr std::array kComponentKeys = {"class", "enabled", "fields"};

// One object of the template, in creation order (parents before children), with the values its object is made
// with.
struct Node {
    // Points into the JSON tree that the template keeps in root_, so a node must not outlive it.
    const json* value = nullptr;
    std::string path;  // from the top object, "" for the top object itself
    // Smaller than the node's own index, because a parent is appended before its children.
    int parent = -1;   // index of the parent node, -1 for the top object
    // The position in this list is the component's slot, the same as in the JSON "components"
    // list.
    std::vector<std::string> classes;
    std::vector<bool> enabled;  // per component, as `classes`
    std::string name;
    bool active = true;
    std::optional<std::string> layer;
    std::optional<Vector3> position;
    std::optional<Vector3> rotation;
    std::optional<Vector3> scale;
};

// A field value to set once every object exists; references name their target node (and component slot).
struct Assignment {
    int node = 0;
    int slot = 0;
    // Points into the class's declaration in TemplateFields, not at a copy.
    const TemplateField* field = nullptr;
    FieldValue value;
    // Stays -1 for a plain value.
    int targetNode = -1;
    // Stays -1 unless the field refers to a component.
    int targetSlot = -1;
};

// The nodes are in depth-first order with the top object at 0. A top object with child "Panel",
// which itself has child "Title", gives the paths "", "Panel" and "Panel/Title" with parents -1, 0
// and 1.
struct Plan {
    std::vector<Node> nodes;
    std::vector<Assignment> assignments;
};

std::string At(const std::string& path) { return path.empty() ? "the top object" : "object '" + path + "'"; }

template <std::size_t N>
bool Allowed(const std::array<const char*, N>& keys, const std::string& key) {
    for (const char* k : keys) {
        if (key == k) return true;
    }
    return false;
}

// Both bounds are inclusive: a colour asks for 3 to 4, a vector for exactly 2 or 3.
bool Numbers(const json& v, std::size_t min, std::size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) return false;
    for (const json& n : v) {
        if (!n.is_number()) return false;
    }
    return true;
}

// get<float> throws when the value is not a number, so callers test the type first.
float F(const json& v) { return v.get<float>(); }

std::optional<Vector3> ReadVector3(const json& v) {
    if (!Numbers(v, 3, 3)) return std::nullopt;
    return Vector3(F(v[0]), F(v[1]), F(v[2]));
}

// The value of a plain (not reference) field, or nothing when the JSON value does not fit its kind.
std::optional<FieldValue> ReadPlain(FieldKind kind, const json& v) {
    switch (kind) {
    case FieldKind::Number:
        if (v.is_number()) return FieldValue(F(v));
        break;
    case FieldKind::Integer:
        // The parser stores whole numbers without a minus sign as unsigned, and is_number_integer
        // is true for those too, so the unsigned case is asked first. 3000000000 is above INT_MAX
        // and is refused, -5 takes the signed branch, and 2.0 is a floating-point number and is
        // refused.
        if (v.is_number_unsigned()) {
            if (v.get<unsigned long long>() <= static_cast<unsigned long long>(INT_MAX)) {
                return FieldValue(v.get<int>());
            }
        } else if (v.is_number_integer()) {
            const auto n = v.get<long long>();
            if (n >= INT_MIN && n <= INT_MAX) return FieldValue(static_cast<int>(n));
        }
        break;
    case FieldKind::Bool:
        if (v.is_boolean()) return FieldValue(v.get<bool>());
        break;
    case FieldKind::Text:
        if (v.is_string()) return FieldValue(v.get<std::string>());
        break;
    case FieldKind::Color:
        // Without a fourth number alpha is 1, fully opaque.
        if (Numbers(v, 3, 4)) return FieldValue(Color(F(v[0]), F(v[1]), F(v[2]), v.size() == 4 ? F(v[3]) : 1.0f));
        break;
    case FieldKind::Vector2:
        if (Numbers(v, 2, 2)) return FieldValue(Vector2(F(v[0]), F(v[1])));
        break;
    case FieldKind::Vector3:
        if (auto vec = ReadVector3(v)) return FieldValue(*vec);
        break;
    // References need the list of nodes, so Assign resolves them and never passes these kinds
    // here.
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef: break;
    }
    return std::nullopt;
}

// Completes the "expects ..." message in Assign, so each text must agree with what ReadPlain and
// Assign accept.
const char* Expected(FieldKind kind) {
    switch (kind) {
    case FieldKind::Number: return "a number";
    case FieldKind::Integer: return "a whole number that fits an int";
    case FieldKind::Bool: return "true or false";
    case FieldKind::Text: return "a string";
    case FieldKind::Color: return "a colour [r, g, b] or [r, g, b, a]";
    case FieldKind::Vector2: return "a vector [x, y]";
    case FieldKind::Vector3: return "a vector [x, y, z]";
    case FieldKind::ObjectRef: return "a reference { \"object\": path }";
    case FieldKind::ComponentRef: return "a reference { \"object\": path, \"component\": class }";
    }
    return "another value";
}

// First pass: the shape of every object and component, and the list of objects with their paths.
std::optional<std::string> Collect(const json& value, const std::string& path, int parent, int depth,
                                   std::vector<Node>& nodes) {
    // Tested before anything else, so the recursion stops before it reads the deeper object.
    if (depth > kMaxDepth) return At(path) + ": objects nest deeper than " + std::to_string(kMaxDepth) + " levels";
    if (!value.is_object()) return At(path) + ": an object must be a JSON object";
    for (const auto& [key, v] : value.items()) {
        if (!Allowed(kObjectKeys, key)) return At(path) + ": unknown field '" + key + "'";
    }
    const auto name = value.find("name");
    if (name == value.end() || !name->is_string()) return At(path) + ": field 'name' expects a string";
    // A slash inside a name would make "a/b" mean both one object and a child of another.
    if (name->get_ref<const std::string&>().find('/') != std::string::npos) {
        return At(path) + ": field 'name' must not contain '/' (it separates the names of a path)";
    }
    Node node;
    node.value = &value;
    node.path = path;
    node.parent = parent;
    node.name = name->get<std::string>();
    if (auto a = value.find("active"); a != value.end()) {
        if (!a->is_boolean()) return At(path) + ": field 'active' expects true or false";
        node.active = a->get<bool>();
    }
    if (auto l = value.find("layer"); l != value.end()) {
        if (!l->is_string()) return At(path) + ": field 'layer' expects a string";
        node.layer = l->get<std::string>();
    }
    // Writes through pointers into the local node, which is why this runs before the node is moved
    // into the list. A key that is absent leaves its optional empty, and Instantiate then does not
    // touch that part of the transform.
    for (auto [key, out] : {std::pair{"position", &node.position}, std::pair{"rotation", &node.rotation},
                            std::pair{"scale", &node.scale}}) {
        if (auto v = value.find(key); v != value.end()) {
            *out = ReadVector3(*v);
            if (!*out) return At(path) + ": field '" + key + "' expects a vector [x, y, z]";
        }
    }
    if (auto list = value.find("components"); list != value.end()) {
        if (!list->is_array()) return At(path) + ": field 'components' expects a list";
        for (const json& c : *list) {
            if (!c.is_object()) return At(path) + ": a component must be a JSON object";
            for (const auto& [key, v] : c.items()) {
                if (!Allowed(kComponentKeys, key)) return At(path) + ": unknown component field '" + key + "'";
            }
            const auto cls = c.find("class");
            if (cls == c.end() || !cls->is_string()) return At(path) + ": component field 'class' expects a string";
            const std::string& className = cls->get_ref<const std::string&>();
            // An unknown class is refused here, so Instantiate only asks the registry for names it
            // had at the time of the check.
            if (!ComponentRegistry::Has(className)) {
                return At(path) + ": no component class named '" + className + "'";
            }
            const auto e = c.find("enabled");
            if (e != c.end() && !e->is_boolean()) {
                return At(path) + " component " + className + ": field 'enabled' expects true or false";
            }
            // A missing "enabled" means true. Each pass of the loop adds one entry here and one to
            // the classes, or returns and drops the node, so both lists keep the same length.
            node.enabled.push_back(e == c.end() || e->get<bool>());
            if (auto f = c.find("fields"); f != c.end() && !f->is_object()) {
                return At(path) + " component " + className + ": 'fields' expects a JSON object";
            }
            node.classes.push_back(className);
        }
    }
    // Taken before the push, this is the index the node is about to get. Children are given the
    // index and not a reference, because the vector may move its elements as they are added.
    const int self = static_cast<int>(nodes.size());
    nodes.push_back(std::move(node));
    if (auto children = value.find("children"); children != value.end()) {
        if (!children->is_array()) return At(path) + ": field 'children' expects a list";
        for (const json& child : *children) {
            const auto childName = child.is_object() ? child.find("name") : child.end();
            // A child with no usable name still needs a path for messages: "?" stands in, and the
            // recursive call then reports the actual problem.
            const std::string name = (child.is_object() && childName != child.end() && childName->is_string())
                                         ? childName->get<std::string>()
                                         : std::string("?");
            // The top object's name is not part of any path: its child "Panel" has the path
            // "Panel", and a child of that has "Panel/Title". The first problem found ends the
            // whole walk.
            if (auto problem = Collect(child, path.empty() ? name : path + "/" + name, self, depth + 1, nodes)) {
                return problem;
            }
        }
    }
    return std::nullopt;
}

// Whether a component of the class whose probe is given fits a reference field: the answer depends on the two
// types alone, and finding it throws and catches, so each pair is asked once.
bool Fits(bool (*fits)(void (*)()), void (*probe)()) {
    // Both keys are function pointers: one tests a field's type, the other stands for a component
    // class.
    static std::map<std::pair<bool (*)(void (*)()), void (*)()>, bool> known;
    const auto [at, added] = known.try_emplace({fits, probe}, false);
    if (added) at->second = fits(probe);
    return at->second;
}

// The first node of each path (equally named siblings share one), for references.
std::map<std::string_view, int> PathIndex(const std::vector<Node>& nodes) {
    std::map<std::string_view, int> index;
    // emplace keeps the entry already there, which is how the first of equally named siblings
    // wins. The keys are views of the nodes' own path strings, so the nodes must not be added to
    // or moved while the index is in use; Assign only appends assignments.
    for (std::size_t i = 0; i < nodes.size(); ++i) index.emplace(nodes[i].path, static_cast<int>(i));
    return index;
}

// Second pass: every field of every component against its class's declaration, references resolved to nodes.
std::optional<std::string> Assign(Plan& plan) {
    const std::map<std::string_view, int> byPath = PathIndex(plan.nodes);
    for (std::size_t n = 0; n < plan.nodes.size(); ++n) {
        const Node& node = plan.nodes[n];
        // Dereferenced only inside the slot loop, which does not run for a node without
        // components; there the iterator may be the end.
        const auto list = node.value->find("components");
        for (std::size_t s = 0; s < node.classes.size(); ++s) {
            const json& c = (*list)[s];
            const auto fields = c.find("fields");
            if (fields == c.end()) continue;
            const std::string& className = node.classes[s];
            const TemplateClass* declared = TemplateFields::Find(className);
            for (const auto& [name, v] : fields->items()) {
                const std::string where = At(node.path) + " component " + className + " field '" + name + "'";
                // Reported per field, so an undeclared class is still accepted with no "fields" or
                // with an empty object.
                if (declared == nullptr) return where + ": the class declares no fields";
                const auto field = declared->fields.find(name);
                if (field == declared->fields.end()) return where + ": the class has no such field";
                Assignment a;
                a.node = static_cast<int>(n);
                a.slot = static_cast<int>(s);
                a.field = &field->second;
                const FieldKind kind = field->second.kind;
                if (kind != FieldKind::ObjectRef && kind != FieldKind::ComponentRef) {
                    auto plain = ReadPlain(kind, v);
                    if (!plain) return where + ": expects " + Expected(kind);
                    a.value = std::move(*plain);
                    plan.assignments.push_back(std::move(a));
                    continue;
                }
                const auto object = v.is_object() ? v.find("object") : v.end();
                const auto component = v.is_object() ? v.find("component") : v.end();
                const bool wantsComponent = kind == FieldKind::ComponentRef;
                // The size test refuses extra keys: an object reference has exactly one key, a
                // component reference exactly two. The end() tests come before the string tests
                // because an end iterator must not be dereferenced.
                if (!v.is_object() || object == v.end() || !object->is_string() ||
                    v.size() != (wantsComponent ? 2u : 1u) ||
                    (wantsComponent && (component == v.end() || !component->is_string()))) {
                    return where + ": expects " + Expected(kind);
                }
                const std::string& target = object->get_ref<const std::string&>();
                // The path is counted from the top object, not from the object holding the field,
                // and "" names the top object itself.
                const auto found = byPath.find(target);
                if (found == byPath.end()) return where + ": the template has no object at '" + target + "'";
                a.targetNode = found->second;
                if (wantsComponent) {
                    const std::string& targetClass = component->get_ref<const std::string&>();
                    const std::vector<std::string>& there = plan.nodes[a.targetNode].classes;
                    // Stops at the first component with that class name, so a second one of the
                    // same class on that object cannot be referred to.
                    for (std::size_t k = 0; k < there.size() && a.targetSlot < 0; ++k) {
                        if (there[k] == targetClass) a.targetSlot = static_cast<int>(k);
                    }
                    if (a.targetSlot < 0) {
                        return where + ": " + At(target) + " has no component " + targetClass;
                    }
                    // The probe needed for the type test is part of the target's declaration, so a
                    // registered but undeclared class cannot be a target.
                    const TemplateClass* targetDeclared = TemplateFields::Find(targetClass);
                    if (targetDeclared == nullptr) {
                        return where + ": component " + targetClass + " is not declared with its fields";
                    }
                    if (!Fits(field->second.fits, targetDeclared->probe)) {
                        return where + ": component " + targetClass + " does not fit the field's type";
                    }
                }
                plan.assignments.push_back(std::move(a));
            }
        }
    }
    return std::nullopt;
}

}  // namespace

// The outcome of checking the template: the plan to build it by, or the problem found. It holds while the
// classes and fields it was checked against stay as they were.
struct ObjectTemplate::Checked {
    bool done = false;
    // The registry and declaration versions this result was made against; Check compares them with
    // the current ones.
    std::uint64_t classesVersion = 0;
    std::uint64_t fieldsVersion = 0;
    std::optional<std::string> problem;
    Plan plan;
};

ObjectTemplate::ObjectTemplate(std::string source, std::shared_ptr<const nlohmann::json> root)
    : source_(std::move(source)), root_(std::move(root)), checked_(std::make_shared<Checked>()) {}

std::optional<ObjectTemplate> ObjectTemplate::Load(std::string_view resourcePath) {
    std::optional<std::string> text = Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("ObjectTemplate " + std::string(resourcePath) + ": no such resource");
        return std::nullopt;
    }
    return FromText(std::string(resourcePath), *text);
}

std::optional<ObjectTemplate> ObjectTemplate::FromText(std::string source, std::string_view text) {
    // Only JSON syntax is judged here. Text that parses but has, say, an unknown key still yields
    // a template, and Instantiate is where that is logged and null returned.
    try {
        auto root = std::make_shared<const json>(json::parse(text));
        return ObjectTemplate(std::move(source), std::move(root));
    } catch (const json::exception& e) {
        Debug::LogError("ObjectTemplate " + source + ": malformed JSON: " + e.what());
        return std::nullopt;
    }
}

const ObjectTemplate::Checked& ObjectTemplate::Check() const {
    // Comes before the versions are read, so that the recorded numbers already include the
    // engine's own declarations and the next call can reuse the result.
    EngineClasses::DeclareOnce();
    // checked_ is a pointer, so this const method can still fill in what it points to.
    Checked& checked = *checked_;
    const std::uint64_t classes = ComponentRegistry::Version();
    const std::uint64_t fields = TemplateFields::Version();
    if (checked.done && checked.classesVersion == classes && checked.fieldsVersion == fields) return checked;
    // Collect appends to the node list, so a repeated check must start from an empty plan.
    checked.plan = Plan{};
    checked.problem = Collect(*root_, "", -1, 0, checked.plan.nodes);
    // Assign relies on the shapes Collect has verified, so it runs only when Collect found no
    // problem.
    if (!checked.problem) checked.problem = Assign(checked.plan);
    // A problem is remembered as well: the same message comes back without another walk until a
    // version changes. The plan may then be half filled, so callers must look at the problem
    // first.
    checked.done = true;
    checked.classesVersion = classes;
    checked.fieldsVersion = fields;
    return checked;
}

GameObject* ObjectTemplate::Instantiate(Transform* parent) const {
    const Checked& checked = Check();
    if (checked.problem) {
        Debug::LogError("ObjectTemplate " + source_ + ": " + *checked.problem);
        return nullptr;
    }
    const Plan& plan = checked.plan;
    // A parent that is no longer alive is treated as none, and the object is created without a
    // parent.
    if (parent != nullptr && !parent->IsAlive()) parent = nullptr;

    // Everything is checked: from here on nothing fails. The top object stays inactive until every field is set,
    // so Awake sees the whole tree.
    std::vector<GameObject*> objects(plan.nodes.size(), nullptr);
    // Indexed by node and then slot, matching the classes of each node and the numbers in the
    // assignments.
    std::vector<std::vector<Component*>> components(plan.nodes.size());
    bool topActive = true;
    for (std::size_t n = 0; n < plan.nodes.size(); ++n) {
        const Node& node = plan.nodes[n];
        GameObject* object = nullptr;
        if (node.parent < 0) {
            object = GameObject::Create(node.name + "(Clone)", parent != nullptr ? parent->gameObject() : nullptr);
            object->SetActive(false);
            // Kept aside because the object is held inactive for now; the last step applies it.
            topActive = node.active;
        } else {
            // The parent's entry is already filled, since parents come earlier in the plan.
            object = GameObject::Create(node.name, objects[node.parent]);
            object->SetActive(node.active);
        }
        objects[n] = object;
        if (node.layer) object->SetLayer(*node.layer);
        if (node.position) object->transform()->SetLocalPosition(*node.position);
        if (node.rotation) object->transform()->SetLocalEulerAngles(*node.rotation);
        if (node.scale) object->transform()->SetLocalScale(*node.scale);
        components[n].reserve(node.classes.size());
        for (std::size_t s = 0; s < node.classes.size(); ++s) {
            Component* c = ComponentRegistry::Create(*object, node.classes[s]);
            // A null result is stored too, so later components keep their slot numbers.
            components[n].push_back(c);
            if (c != nullptr) c->SetEnabled(node.enabled[s]);
        }
    }
    // A separate pass after all objects exist, because a field may refer to an object later in the
    // plan than its own.
    for (const Assignment& a : plan.assignments) {
        Component* target = components[a.node][a.slot];
        if (target == nullptr) continue;
        if (a.field->kind == FieldKind::ObjectRef) {
            // Naming the type picks the alternative outright, so the pointer is stored as a
            // GameObject* and not through a conversion.
            a.field->set(*target, FieldValue(std::in_place_type<GameObject*>, objects[a.targetNode]));
        } else if (a.field->kind == FieldKind::ComponentRef) {
            a.field->set(*target, FieldValue(std::in_place_type<Component*>, components[a.targetNode][a.targetSlot]));
        } else {
            a.field->set(*target, a.value);
        }
    }
    // Must stay last: activating earlier would let components wake with fields and references
    // still unset. A template with "active": false leaves the tree inactive.
    objects.front()->SetActive(topActive);
    return objects.front();
}

}  // namespace engine
