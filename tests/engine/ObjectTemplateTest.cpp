/*
 * Turns JSON templates into live object trees and checks what comes out. Text enters through
 * ObjectTemplate::FromText or Load, Instantiate builds the GameObjects, and refusals are read back
 * from the problems list, which the cases count exactly. SetUp declares the test components by
 * name before each test, so the class names and field keys in the JSON resolve. Text that is not
 * JSON is refused at parsing, while an unknown class or field leaves a usable template whose
 * Instantiate returns null. kMachine is the good template that several tests share; the bad ones
 * are written inline or put together by small string builders.
 */
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/World.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/templates/ObjectTemplate.h"
#include "platform/engine/templates/TemplateFields.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "tests/engine/EngineFixture.h"

using engine::Color;
using engine::GameObject;
using engine::ObjectTemplate;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

// Serves two purposes: its text takes a plain string field, and the component itself is the target
// of Reel's typed reference.
class Label : public engine::Component {
public:
    std::string text;
};

// Has a member for each kind of value these templates set, so one JSON entry exercises all the
// conversions. The defaults differ from what kMachine gives the Top reel (speed 0 against 2.5,
// stops 0 against 12, spins false against true), so a field that was skipped would show.
class Reel : public engine::Component {
public:
    float speed = 0.0f;
    int stops = 0;
    bool spins = false;
    std::string symbol;
    Color tint;
    Vector2 size;
    Vector3 offset;
    // The three references differ in what they accept: home takes an object, label takes a Label
    // component only, and any takes whatever component is named, because its type is the common
    // base class.
    Ref<GameObject> home;
    Ref<Label> label;
    Ref<engine::Component> any;
    // What Awake saw: every field is set by then.
    float speedAtAwake = -1.0f;
    // False both when Awake has not run and when it ran with a null label; speedAtAwake tells the
    // two apart, since it stays at -1 until Awake runs.
    bool labelAtAwake = false;
    void Awake() override {
        // The values are copied here because reading speed and label after Instantiate would show
        // only their final state, not whether they were in place when Awake ran.
        speedAtAwake = speed;
        labelAtAwake = label != nullptr;
    }
};

// Registered without declared fields.
class Plain : public engine::Component {};

class ObjectTemplateTest : public engine_test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Declaring again before each test also restores the text field after the test that
        // redeclares Label without it. Declare alone makes the class name usable in a template;
        // there is no separate Register call for Label or Reel.
        engine::TemplateFields::Declare<Label>("Label",
                                               [](engine::FieldTable<Label>& f) { f.Field("text", &Label::text); });
        // The strings are the keys a template must use, and the member pointer fixes the type a
        // value is checked against. A key missing from this table, such as "sped", makes the
        // template refused.
        engine::TemplateFields::Declare<Reel>("Reel", [](engine::FieldTable<Reel>& f) {
            f.Field("speed", &Reel::speed)
                .Field("stops", &Reel::stops)
                .Field("spins", &Reel::spins)
                .Field("symbol", &Reel::symbol)
                .Field("tint", &Reel::tint)
                .Field("size", &Reel::size)
                .Field("offset", &Reel::offset)
                .Field("home", &Reel::home)
                .Field("label", &Reel::label)
                .Field("any", &Reel::any);
        });
        // Register gives the class a name but no field table. A template may therefore add a
        // Plain, but one that gives it a "fields" entry is refused, and so is a reference to it
        // from another component's field.
        engine::ComponentRegistry::Register<Plain>("Plain");
    }

    // The template from text; the test fails when the text does not parse.
    ObjectTemplate Parse(std::string_view text) {
        // The source name is the same for all texts because the table of bad templates looks for
        // it at the front of each logged message.
        std::optional<ObjectTemplate> parsed = ObjectTemplate::FromText("Bundles/machine/Machine", text);
        // ASSERT_TRUE needs a function that returns void, so this only records the failure;
        // value() then throws on the empty optional and the test ends there.
        EXPECT_TRUE(parsed.has_value());
        return parsed.value();
    }
};

// Reference paths start below the top object: "" is the top object itself, "Title" a child and
// "Reels/Bottom" a grandchild. Top refers to Bottom and Title, which both come later in the text,
// so references can be resolved only once the whole tree is known. The tint has three channels on
// purpose, to show that alpha is filled in as 1.
constexpr std::string_view kMachine = R"({
  "name": "Machine", "layer": "Pop", "position": [1, 2, 3],
  "components": [ { "class": "Plain" } ],
  "children": [
    { "name": "Reels", "scale": [2, 2, 2], "children": [
        { "name": "Top", "components": [ { "class": "Reel", "fields": {
            "speed": 2.5, "stops": 12, "spins": true, "symbol": "Seven", "tint": [1, 0.5, 0],
            "size": [64, 32], "offset": [0, -4, 1],
            "home": { "object": "" },
            "label": { "object": "Title", "component": "Label" },
            "any": { "object": "Reels/Bottom", "component": "Reel" } } } ] },
        { "name": "Bottom", "active": false, "components": [ { "class": "Reel", "enabled": false } ] } ] },
    { "name": "Title", "components": [ { "class": "Label", "fields": { "text": "Zoredi" } } ] }
  ]
})";

}  // namespace

TEST_F(ObjectTemplateTest, BuildsTheTreeWithEveryFieldAndReferenceSet) {
    GameObject* canvas = GameObject::Create("Canvas");
    // The template is a temporary that is gone after this statement, so the tree has to stand on
    // its own from here on.
    GameObject* machine = Parse(kMachine).Instantiate(canvas->transform());
    ASSERT_NE(machine, nullptr);
    // The streamed message is evaluated only when the expectation fails, that is when problems has
    // an entry, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    // A copy is named as the engine names copies; its descendants keep their names.
    EXPECT_EQ(machine->name(), "Machine(Clone)");
    EXPECT_NE(machine->name().find("Machine"), std::string::npos);
    EXPECT_EQ(machine->transform()->parent(), canvas->transform());
    EXPECT_EQ(machine->layer(), "Pop");
    EXPECT_EQ(machine->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_NE(machine->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(machine->transform()->Find("Reels")->localScale(), Vector3(2, 2, 2));

    Reel* top = machine->transform()->Find("Reels/Top")->gameObject()->GetComponent<Reel>();
    // Bottom is inactive, and the path lookup has to reach it all the same.
    Reel* bottom = machine->transform()->Find("Reels/Bottom")->gameObject()->GetComponent<Reel>();
    Label* title = machine->transform()->Find("Title")->gameObject()->GetComponent<Label>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(title, nullptr);
    // A lookup from the scene's root has to spell out the "(Clone)" suffix, whereas the lookups
    // above start below machine and do not mention its name.
    EXPECT_EQ(GameObject::Find("Canvas/Machine(Clone)/Reels/Top"), top->gameObject());
    EXPECT_EQ(top->speed, 2.5f);
    EXPECT_EQ(top->stops, 12);
    EXPECT_TRUE(top->spins);
    EXPECT_EQ(top->symbol, "Seven");
    // The template gives [1, 0.5, 0]; the fourth channel is the default alpha of 1.
    EXPECT_EQ(top->tint, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(top->size, Vector2(64, 32));
    EXPECT_EQ(top->offset, Vector3(0, -4, 1));
    // The empty path resolves to the new copy, not to the canvas it was placed under.
    EXPECT_EQ(top->home.get(), machine);
    EXPECT_EQ(top->label.get(), title);
    EXPECT_EQ(top->any.get(), bottom);
    EXPECT_EQ(title->text, "Zoredi");
    EXPECT_EQ(top->speedAtAwake, 2.5f);
    EXPECT_TRUE(top->labelAtAwake);
    EXPECT_FALSE(bottom->gameObject()->activeSelf());
    EXPECT_FALSE(bottom->enabled());

    // A second copy is a tree of its own: its references point into it.
    GameObject* again = Parse(kMachine).Instantiate();
    ASSERT_NE(again, nullptr);
    Reel* otherTop = again->transform()->Find("Reels/Top")->gameObject()->GetComponent<Reel>();
    EXPECT_EQ(otherTop->home.get(), again);
    EXPECT_NE(otherTop->label.get(), title);
    // Lets a frame run with both trees present, including their inactive objects and disabled
    // components.
    Frames(1);
}

TEST_F(ObjectTemplateTest, LoadsFromTheBuiltInResources) {
    // The assets root is shared static state. It is put back before the first ASSERT below,
    // because a failing ASSERT returns at once and would leave later tests with the temporary
    // root.
    const std::string saved = engine::Resources::assetsRoot();
    // The process id keeps test processes that run side by side out of each other's directory.
    const std::filesystem::path root =
        std::filesystem::path(::testing::TempDir()) / ("object-template-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "SlotMachines");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // Load reads the file.
    std::ofstream(root / "SlotMachines" / "Zoredi.json") << kMachine;
    engine::Resources::SetAssetsRoot(root.string());

    // A resource path is relative to the assets root and has no extension: "SlotMachines/Zoredi"
    // finds SlotMachines/Zoredi.json.
    std::optional<ObjectTemplate> loaded = ObjectTemplate::Load("SlotMachines/Zoredi");
    std::optional<ObjectTemplate> missing = ObjectTemplate::Load("SlotMachines/Nowhere");
    engine::Resources::SetAssetsRoot(saved);
    // With an error code, remove_all reports a failed clean-up through it instead of throwing, so
    // leftovers do not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);

    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->source(), "SlotMachines/Zoredi");
    // The file has been deleted by now, so this also shows that a loaded template holds its
    // content and does not go back to disk.
    GameObject* machine = loaded->Instantiate();
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->name(), "Machine(Clone)");
    EXPECT_FALSE(missing.has_value());
    // The single entry belongs to the missing resource, which means loading and building the good
    // one logged nothing.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("SlotMachines/Nowhere: no such resource"), std::string::npos) << problems[0];
}

TEST_F(ObjectTemplateTest, MalformedJsonNamesItsSource) {
    // The text breaks off after the comma, so there is no template to return: the caller gets an
    // empty optional and one logged problem.
    EXPECT_FALSE(ObjectTemplate::FromText("Bundles/machine/Broken", R"({"name": "A", )").has_value());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ObjectTemplate Bundles/machine/Broken: malformed JSON"), std::string::npos)
        << problems[0];
}

// One row of the table of bad templates. The text is a std::string, unlike its neighbours, because
// some rows build it at run time.
struct BadCase {
    const char* what;
    std::string text;
    const char* logged;  // the part of the error that names the object, component and field
};

// Takes the inside of a "fields" object without its braces, for example "stops": 1.5, and puts it
// into a Reel on 'Top'. The fragment is pasted in unchanged, so it must be valid JSON members.
// Title comes along with a Label so that the tree has a second object besides Top.
std::string TopWithReel(const std::string& fields) {
    return R"({ "name": "M", "children": [ { "name": "Title", "components": [ { "class": "Label" } ] },
               { "name": "Top", "components": [ { "class": "Reel", "fields": { )" +
           fields + " } } ] } ] }";
}

// Wraps a leaf in the given number of objects and then closes them all: Nested(2) is n, n, leaf,
// and Nested(0) is the leaf alone. Nested(70) is thus 71 objects deep, well past the limit of 64.
std::string Nested(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({ "name": "n", "children": [ )";
    text += R"({ "name": "leaf" })";
    for (int i = 0; i < levels; ++i) text += " ] }";
    return text;
}

TEST_F(ObjectTemplateTest, BadTemplatesNameTheirFileAndFieldAndBuildNothing) {
    // Each text breaks a single rule, because the loop expects exactly one problem per case. The
    // value 4294967296 is 2 to the power of 32, which would become 0 if it were cut down to a
    // 32-bit int, so it has to be refused by range and not converted.
    const std::vector<BadCase> cases = {
        {"a component class nobody registered", R"({ "name": "M", "children": [ { "name": "A", "components": [
             { "class": "Nope" } ] } ] })",
         "object 'A': no component class named 'Nope'"},
        {"a field the class does not declare", TopWithReel(R"("sped": 1)"),
         "object 'Top' component Reel field 'sped': the class has no such field"},
        {"a field on a class that declares none", R"({ "name": "M", "components": [
             { "class": "Plain", "fields": { "x": 1 } } ] })",
         "the top object component Plain field 'x': the class declares no fields"},
        {"a string for a number", TopWithReel(R"("speed": "fast")"), "field 'speed': expects a number"},
        {"a fraction for a whole number", TopWithReel(R"("stops": 1.5)"), "field 'stops': expects a whole number"},
        {"a whole number beyond an int", TopWithReel(R"("stops": 4294967296)"), "field 'stops': expects a whole"},
        {"a number for a bool", TopWithReel(R"("spins": 1)"), "field 'spins': expects true or false"},
        {"a colour with two channels", TopWithReel(R"("tint": [1, 0])"), "field 'tint': expects a colour"},
        {"a vector of strings", TopWithReel(R"("offset": ["a", "b", "c"])"), "field 'offset': expects a vector"},
        {"a reference as a bare path", TopWithReel(R"("home": "Title")"), "field 'home': expects a reference"},
        {"a reference to a path not in the template", TopWithReel(R"("home": { "object": "Reels/Nowhere" })"),
         "field 'home': the template has no object at 'Reels/Nowhere'"},
        {"a reference to a component the object lacks",
         TopWithReel(R"("label": { "object": "Top", "component": "Label" })"),
         "field 'label': object 'Top' has no component Label"},
        {"a reference to a component of another type",
         TopWithReel(R"("label": { "object": "Top", "component": "Reel" })"),
         "field 'label': component Reel does not fit the field's type"},
        {"a reference to a component whose class declares no fields", R"({ "name": "M", "components": [
             { "class": "Plain" }, { "class": "Reel", "fields": { "any": { "object": "", "component": "Plain" } } } ] })",
         "field 'any': component Plain is not declared with its fields"},
        {"a misspelt object key", R"({ "name": "M", "chilren": [] })", "the top object: unknown field 'chilren'"},
        {"an object without a name", R"({ "name": "M", "children": [ { "layer": "Pop" } ] })",
         "field 'name' expects a string"},
        {"a name with a slash", R"({ "name": "M", "children": [ { "name": "a/b" } ] })", "must not contain '/'"},
        {"a nesting beyond the limit", Nested(70), "nest deeper than 64 levels"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves only this case's messages to count.
        problems.clear();
        // Counted before parsing, so an object created by either step and left behind would be
        // noticed.
        const int before = engine::World::ObjectCount();
        // Every text in the table is well-formed JSON, so parsing must succeed; the refusal shows
        // as the null from Instantiate.
        ObjectTemplate parsed = Parse(c.text);
        EXPECT_EQ(parsed.Instantiate(), nullptr);
        EXPECT_EQ(engine::World::ObjectCount(), before);  // nothing was built
        // Has to be an ASSERT, since the lines below read problems[0]; a failure here ends the
        // whole table, not just this case.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find("ObjectTemplate Bundles/machine/Machine: "), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(c.logged), std::string::npos) << problems[0];
    }
}

TEST_F(ObjectTemplateTest, TheEnginesWidgetsAreCreatedAndSetByTheirClassNames) {
    // None of these class names is declared in this fixture's own SetUp, so the template relies on
    // the engine's widgets being known already.
    const auto widget = ObjectTemplate::FromText("widgets", R"({
        "name": "Pop",
        "components": [ { "class": "CanvasGroup", "fields": { "interactable": false } } ],
        "children": [ { "name": "OkBtn",
                        "components": [ { "class": "RectTransform", "fields": { "sizeDelta": [200, 80] } },
                                        { "class": "Image", "fields": { "color": [1, 0, 0, 0.5],
                                                                        "raycastTarget": false } },
                                        { "class": "Button", "fields": { "interactable": false } } ],
                        "children": [ { "name": "Label", "components": [
                            { "class": "Text", "fields": { "text": "OK", "fontSize": 30 } } ] } ] } ] })");
    ASSERT_TRUE(widget.has_value());
    GameObject* pop = widget->Instantiate();
    // Here the pointer can be null with nothing logged, so the message checks for an empty list
    // before it calls front().
    ASSERT_NE(pop, nullptr) << (problems.empty() ? "" : problems.front());
    EXPECT_FALSE(pop->GetComponent<engine::CanvasGroup>()->interactable);
    GameObject* button = pop->transform()->Find("OkBtn")->gameObject();
    // The outer parentheses are needed: the preprocessor would otherwise split the braced value at
    // its comma into two macro arguments.
    EXPECT_EQ(button->GetComponent<engine::RectTransform>()->sizeDelta, (Vector2{200.0f, 80.0f}));
    EXPECT_EQ(button->GetComponent<engine::Image>()->color, (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FALSE(button->GetComponent<engine::Image>()->raycastTarget);
    EXPECT_FALSE(button->GetComponent<engine::Button>()->interactable);
    const auto* label = pop->transform()->Find("OkBtn/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label->text, "OK");
    EXPECT_EQ(label->fontSize, 30);
}

// A template is checked once and built from that check again, until a class or its fields are declared anew.
TEST_F(ObjectTemplateTest, EachCopyIsBuiltAfreshAndTheCheckFollowsLaterDeclarations) {
    const ObjectTemplate machine = Parse(kMachine);
    const ObjectTemplate copy = machine;  // shares the check
    GameObject* first = machine.Instantiate();
    GameObject* second = copy.Instantiate();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (GameObject* made : {first, second}) {
        auto* top = made->transform()->Find("Reels/Top")->GetComponent<Reel>();
        EXPECT_EQ(top->speedAtAwake, 2.5f);
        EXPECT_EQ(top->symbol, "Seven");
        EXPECT_EQ(top->home.get(), made);  // its own tree, not the first copy's
        EXPECT_EQ(top->label.get(), made->transform()->Find("Title")->GetComponent<Label>());
        EXPECT_FALSE(made->transform()->Find("Reels/Bottom")->gameObject()->activeSelf());
        EXPECT_FALSE(made->transform()->Find("Reels/Bottom")->GetComponent<Reel>()->enabled());
    }

    // A class unknown at the first check: refused each time, with the problem each time, until it is declared.
    const ObjectTemplate late = Parse(R"({ "name": "M", "components": [ { "class": "Late" } ] })");
    // Starts the count at zero, so the two entries below come from the two refused builds.
    problems.clear();
    EXPECT_EQ(late.Instantiate(), nullptr);
    EXPECT_EQ(late.Instantiate(), nullptr);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], problems[1]);
    // Gives Plain a second name. The same template object, refused twice above and not parsed
    // again, now has to build.
    engine::ComponentRegistry::Register<Plain>("Late");
    EXPECT_NE(late.Instantiate(), nullptr);

    // A class declared again without a field the template sets: the template is refused from then on.
    const ObjectTemplate titled = Parse(R"({ "name": "T", "components": [
        { "class": "Label", "fields": { "text": "Zoredi" } } ] })");
    // The template must pass its check once before the class changes; otherwise the refusal below
    // would not show that an earlier good result is dropped.
    ASSERT_NE(titled.Instantiate(), nullptr);
    // Without a callback, Label is declared with an empty field table. That differs from a class
    // that was only registered, and so does the message: "no such field" here, "declares no
    // fields" for Plain.
    engine::TemplateFields::Declare<Label>("Label");
    problems.clear();
    EXPECT_EQ(titled.Instantiate(), nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("field 'text': the class has no such field"), std::string::npos) << problems[0];
}
