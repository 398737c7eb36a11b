/*
 * Checks the object tree: finding objects and components, ordering siblings, changing parents,
 * cloning, and working out which objects are active. Each test builds a small tree from an empty
 * scene, changes it through GameObject and Transform calls, and compares what the tree then
 * reports. Small component classes stand in for real ones, to show what a lookup matches and what
 * a clone copies. Refused operations are checked through the warnings and errors that the fixture
 * gathers in `problems`. Several tests run a table of steps on one tree, where each step starts
 * from the state the previous one left.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/ComponentRegistry.h"
#include "platform/engine/objects/GameObject.h"
#include "tests/engine/EngineFixture.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// The fixture's reset matters here: roots count as siblings, so an object left over from another
// test would shift the root indices checked below.
class HierarchyTest : public engine_test::EngineFixture {};

// Turning by an angle leaves rounding errors, so exact equality would fail. Angles are compared as
// plain numbers: 300 and -60 are the same turn but do not match here.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Lists the names in sibling order, so a single comparison covers the order, the count and which
// children are there.
std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; i < t->childCount(); ++i) names.push_back(t->GetChild(i)->gameObject()->name());
    return names;
}

// Both numbers are plain fields that a clone copies; `awakes` then goes up once more when the copy
// itself wakes, which tells copying from waking.
class Counter : public engine::Component {
public:
    int value = 0;
    int awakes = 0;
    engine::Ref<GameObject> partner;
    void Awake() override { awakes += 1; }
};

// A component looked up by its exact type (a final class), one with a second base before its own members (the
// component part then sits away from the object's start), and a plain class with a subclass.
class Marker final : public engine::Component {};
struct Listening {
    virtual ~Listening() = default;
    // Not zero, so that a lookup returning a pointer with the wrong offset is likely to show up
    // when this is read through it.
    int heard = 7;
};
class Tinted final : public Listening, public engine::Component {
public:
    int tint = 0;
};
class Shape : public engine::Component {};
class Circle : public Shape {};

}  // namespace

TEST_F(HierarchyTest, FindByNameAndPath) {
    GameObject* canvas = GameObject::Create("Canvas");
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* button = GameObject::Create("Button", panel);
    GameObject* hidden = GameObject::Create("Hidden", panel);
    hidden->SetActive(false);

    // A name without a slash matches at any depth: Button lies two levels below the root.
    EXPECT_EQ(GameObject::Find("Button"), button);
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Button"), button);
    EXPECT_EQ(GameObject::Find("/Canvas/Panel"), panel);
    EXPECT_EQ(GameObject::Find("Panel/Button"), button);    // a path may start below a root
    EXPECT_EQ(GameObject::Find("/Panel/Button"), nullptr);  // ... unless anchored at one
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);         // inactive objects are not found
    EXPECT_EQ(GameObject::Find("Missing"), nullptr);

    // This path starts below the transform it is called on, so "Canvas" is not part of it.
    EXPECT_EQ(canvas->transform()->Find("Panel/Hidden"), hidden->transform());  // children: inactive too
    EXPECT_EQ(canvas->transform()->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(button->transform()->root(), canvas->transform());
}

TEST_F(HierarchyTest, LookupsThroughTheTreeHonourActivity) {
    GameObject* canvas = GameObject::Create("Canvas");
    // Panel gets no Counter of its own, so lookups that start here have to leave the object,
    // downwards or upwards.
    GameObject* panel = GameObject::Create("Panel", canvas);
    GameObject* hidden = GameObject::Create("Hidden", panel);
    auto* top = canvas->AddComponent<Counter>();
    auto* deep = hidden->AddComponent<Counter>();
    hidden->SetActive(false);

    EXPECT_TRUE(hidden->transform()->IsChildOf(canvas->transform()));
    EXPECT_TRUE(panel->transform()->IsChildOf(panel->transform())) << "an object counts as its own child";
    EXPECT_FALSE(canvas->transform()->IsChildOf(panel->transform()));

    EXPECT_EQ(panel->GetComponentInChildren<Counter>(), nullptr) << "the only one below is inactive";
    EXPECT_EQ(panel->GetComponentInChildren<Counter>(true), deep);
    EXPECT_EQ(canvas->GetComponentsInChildren<Counter>(), (std::vector<Counter*>{top}));
    // The upward lookup also finds a component on an inactive object when it starts from that
    // object.
    EXPECT_EQ(hidden->GetComponentInParent<Counter>(), deep) << "its own object first";
    EXPECT_EQ(panel->GetComponentInParent<Counter>(), top);
}

TEST_F(HierarchyTest, LookupsByTypeMatchFinalAndDerivedClasses) {
    GameObject* object = GameObject::Create("Object");
    GameObject* child = GameObject::Create("Child", object);
    auto* circle = object->AddComponent<Circle>();
    auto* first = object->AddComponent<Marker>();
    object->AddComponent<Counter>();
    // A second Marker, with a Counter between the two: the list must keep the order in which they
    // were added and skip the other type, and the single lookup must return the earlier one.
    auto* second = object->AddComponent<Marker>();
    auto* tinted = child->AddComponent<Tinted>();
    tinted->tint = 3;

    EXPECT_EQ(object->GetComponent<Marker>(), first);
    EXPECT_EQ(object->GetComponents<Marker>(), (std::vector<Marker*>{first, second}));
    EXPECT_EQ(object->GetComponent<Shape>(), circle) << "a subclass answers for its base";
    EXPECT_EQ(object->GetComponent<Tinted>(), nullptr);
    EXPECT_EQ(child->GetComponent<Marker>(), nullptr);
    // Tinted's Component part comes after its Listening part, so the lookup must shift the address
    // when it turns a Component pointer into a Tinted one. Reading `tint` and `heard` checks both
    // parts.
    Tinted* found = object->GetComponentInChildren<Tinted>();
    ASSERT_EQ(found, tinted) << "the component part of a class with another base first";
    EXPECT_EQ(found->tint, 3);
    EXPECT_EQ(found->heard, 7);
    EXPECT_EQ(child->GetComponentInParent<Marker>(), first);
    // Child holds no Marker, so searching the whole tree gives the same list as the object alone.
    EXPECT_EQ(object->GetComponentsInChildren<Marker>(), (std::vector<Marker*>{first, second}));
}

// A child is found wherever it sits among an only child's, an even and an odd count of siblings, and the one at
// the back moves to the front past all the others.
TEST_F(HierarchyTest, EveryPlaceAmongSiblingsIsFound) {
    for (int count : {1, 4, 5}) {
        GameObject* parent = GameObject::Create("P" + std::to_string(count));
        Transform* t = parent->transform();
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            names.push_back(std::string(1, static_cast<char>('a' + i)));
            GameObject::Create(names.back(), parent);
        }
        for (int i = 0; i < count; ++i) EXPECT_EQ(t->GetChild(i)->GetSiblingIndex(), i) << count << " children";
        // With a single child this is a move onto its own place, which must change nothing.
        t->GetChild(count - 1)->SetAsFirstSibling();
        // The expected names get the same move: a b c d becomes d a b c. The rotation further down
        // undoes it, as SetAsLastSibling does in the tree.
        std::rotate(names.begin(), names.end() - 1, names.end());
        EXPECT_EQ(ChildNames(t), names) << count << " children";
        t->GetChild(0)->SetAsLastSibling();
        std::rotate(names.begin(), names.begin() + 1, names.end());
        EXPECT_EQ(ChildNames(t), names) << count << " children";
    }
}

TEST_F(HierarchyTest, SiblingOrderAndReparenting) {
    GameObject* parent = GameObject::Create("P");
    for (const char* name : {"a", "b", "c"}) GameObject::Create(name, parent);
    Transform* t = parent->transform();
    t->GetChild(2)->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"c", "a", "b"}));
    // An index past the end means the last place, so c a b becomes a b c.
    t->GetChild(0)->SetSiblingIndex(99);
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(t->Find("b")->GetSiblingIndex(), 1);
    // A move either way between middle places, onto its own place, below the first and past the last.
    GameObject* row = GameObject::Create("Row", parent->transform()->Find("b")->gameObject());
    for (const char* name : {"a", "b", "c", "d"}) GameObject::Create(name, row);
    // `to` is the place the child has once the move is done, counted without its old slot: b moved
    // from 1 to 2 in a b c d gives a c b d. Values outside the row stop at its ends, so -5 means
    // first and 4 means last.
    struct Move {
        int from, to;
        std::vector<std::string> order;
    };
    // The moves run one after another on the same row, so each order is the start of the next
    // move; changing or dropping one entry changes what those after it must expect.
    for (const Move& move :
         {Move{1, 2, {"a", "c", "b", "d"}}, Move{3, 1, {"a", "d", "c", "b"}}, Move{2, 2, {"a", "d", "c", "b"}},
          Move{2, -5, {"c", "a", "d", "b"}}, Move{0, 3, {"a", "d", "b", "c"}}, Move{1, 4, {"a", "b", "c", "d"}}}) {
        row->transform()->GetChild(move.from)->SetSiblingIndex(move.to);
        EXPECT_EQ(ChildNames(row->transform()), move.order) << move.from << " to " << move.to;
    }

    // Roots are siblings too.
    GameObject* other = GameObject::Create("Other");
    // Only P and Other are roots, as Row was made under b, so Other comes second.
    EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
    other->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetSiblingIndex(), 1);

    // Moving under an inactive parent deactivates; under its own child is refused.
    other->SetActive(false);
    // The path is relative to t, so this is P's own child and not the `a` inside Row, which would
    // be "b/Row/a".
    Transform* a = t->Find("a");
    a->SetParent(other->transform());
    // `a` itself was not switched off; it is inactive through its new parent alone.
    EXPECT_FALSE(a->gameObject()->activeInHierarchy());
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"b", "c"}));
    // Putting P below its own child would close a loop in the tree, and walks up to the root would
    // not end. The call leaves P a root and logs a single problem.
    parent->transform()->SetParent(t->Find("b"));
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    // The count also shows that the out-of-range sibling indices above were accepted without a
    // warning.
    EXPECT_EQ(problems.size(), 1u);
}

TEST_F(HierarchyTest, WorldPositionFollowsTheParentChain) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    GameObject* child = GameObject::Create("C", parent);
    child->transform()->SetLocalPosition({1, 0, 0});
    // The parent's scale applies first, then its turn, then its position: (1, 0, 0) becomes (2, 0,
    // 0), then (0, 2, 0), then (10, 2, 0).
    ExpectNear(child->transform()->position(), {10, 2, 0});
    ExpectNear(child->transform()->lossyScale(), {2, 2, 2});
    ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});

    child->transform()->SetPosition({10, 4, 0});
    // The same steps backwards: (10, 4, 0) less the parent's position is (0, 4, 0), turned back
    // (4, 0, 0), and halved (2, 0, 0).
    ExpectNear(child->transform()->localPosition(), {2, 0, 0});

    // Reparenting keeps the world values by default, the local ones on request.
    child->transform()->SetParent(nullptr);
    // For a root the local values are the world values, so the parent's scale of 2 has now become
    // the child's own.
    ExpectNear(child->transform()->localPosition(), {10, 4, 0});
    ExpectNear(child->transform()->localScale(), {2, 2, 2});
    child->transform()->SetParent(parent->transform(), false);
    // The local numbers stay, so the object itself jumps: under this parent (10, 4, 0) lies at (2,
    // 20, 0) in the world.
    ExpectNear(child->transform()->localPosition(), {10, 4, 0});

    // Angles read back within one turn, so 370 comes out as 10.
    child->transform()->SetLocalEulerAngles({0, 0, 370});
    ExpectNear(child->transform()->localEulerAngles(), {0, 0, 10});
}

TEST_F(HierarchyTest, SetParentUnderAMovedTurnedAndScaledParent) {
    struct Case {
        const char* what;
        bool worldPositionStays;
        Vector3 localPosition, localEuler, localScale;
        Vector3 position, euler, lossyScale;
    };
    // The parent sits at (10, 0, 0), turned 90 degrees about z and scaled 2; the object starts as a root at
    // (4, 6, 0), turned 30 degrees and scaled 4.
    const Case cases[] = {
        {"keeping the world values, the local ones become relative to the parent",
         true,
         {3, 3, 0},
         {0, 0, 300},
         {2, 2, 2},
         {4, 6, 0},
         {0, 0, 30},
         {4, 4, 4}},
        {"keeping the local values, the object moves with the parent",
         false,
         {4, 6, 0},
         {0, 0, 30},
         {4, 4, 4},
         {-2, 8, 0},
         {0, 0, 120},
         {8, 8, 8}},
    };
    for (const Case& c : cases) {
        // ExpectNear's failures point at lines inside the helper; the trace adds which case was
        // running.
        SCOPED_TRACE(c.what);
        // Clears the previous case's objects. Both pointers are made afresh below, since those
        // from before a reset must not be used.
        engine::Engine::Reset();
        GameObject* parent = GameObject::Create("P");
        parent->transform()->SetLocalPosition({10, 0, 0});
        parent->transform()->SetLocalEulerAngles({0, 0, 90});
        parent->transform()->SetLocalScale({2, 2, 2});
        Transform* t = GameObject::Create("C")->transform();
        t->SetLocalPosition({4, 6, 0});
        t->SetLocalEulerAngles({0, 0, 30});
        t->SetLocalScale({4, 4, 4});

        t->SetParent(parent->transform(), c.worldPositionStays);
        EXPECT_EQ(t->parent(), parent->transform());
        // When the world values stay, (4, 6, 0) less (10, 0, 0) is (-6, 6, 0), turned back by 90
        // degrees (6, 6, 0), and halved (3, 3, 0). The angle is 30 - 90 = -60, read as 300, and
        // the scale 4 / 2 = 2.
        ExpectNear(t->localPosition(), c.localPosition);
        ExpectNear(t->localEulerAngles(), c.localEuler);
        ExpectNear(t->localScale(), c.localScale);
        // When the local values stay, (4, 6, 0) doubles to (8, 12, 0), turns to (-12, 8, 0) and
        // shifts to (-2, 8, 0). The angle is 30 + 90 = 120 and the scale 4 * 2 = 8.
        ExpectNear(t->position(), c.position);
        ExpectNear(t->eulerAngles(), c.euler);
        ExpectNear(t->lossyScale(), c.lossyScale);
    }
}

TEST_F(HierarchyTest, CloneCopiesTheTreeAndWakesIt) {
    GameObject* original = GameObject::Create("Cell");
    original->SetLayer("Pop");
    original->transform()->SetLocalPosition({3, 4, 0});
    auto* counter = original->AddComponent<Counter>();
    counter->value = 7;
    GameObject* icon = GameObject::Create("Icon", original);
    // Switched off before its Counter is added, so that Counter does not wake and its count stays
    // 0. In the other order the clone would copy a count of 1.
    icon->SetActive(false);
    icon->AddComponent<Counter>();
    GameObject* holder = GameObject::Create("Holder");
    // The offset tells the two kinds of clone apart: keeping the local position puts the first at
    // (103, 4, 0) in the world, while the second must stay at (3, 4, 0).
    holder->transform()->SetLocalPosition({100, 0, 0});

    GameObject* clone = GameObject::Instantiate(original, holder->transform());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->name(), "Cell(Clone)");
    EXPECT_EQ(clone->layer(), "Pop");
    EXPECT_EQ(clone->transform()->parent(), holder->transform());
    ExpectNear(clone->transform()->localPosition(), {3, 4, 0});
    auto* copied = clone->GetComponent<Counter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, counter);
    EXPECT_EQ(copied->value, 7);
    // The original woke once, so the copy starts with 1 and ends with 2. Waking before the copy of
    // the fields would leave it at 1.
    EXPECT_EQ(copied->awakes, counter->awakes + 1);  // fields are copied, then the copy wakes
    Transform* clonedIcon = clone->transform()->Find("Icon");
    ASSERT_NE(clonedIcon, nullptr);
    EXPECT_FALSE(clonedIcon->gameObject()->activeSelf());
    EXPECT_EQ(clonedIcon->gameObject()->GetComponent<Counter>()->awakes, 0);
    // Even with inactive objects included, the object's own component comes before those of its
    // children.
    EXPECT_EQ(clone->GetComponentInChildren<Counter>(true), copied);
    EXPECT_EQ(clone->GetComponentsInChildren<Counter>(true).size(), 2u);
    EXPECT_EQ(clone->GetComponentsInChildren<Counter>().size(), 1u);
    EXPECT_EQ(clonedIcon->gameObject()->GetComponentInParent<Counter>(),
              clonedIcon->gameObject()->GetComponent<Counter>());

    // In world space the clone keeps the original's world position; a component clone returns the copy.
    Counter* second = GameObject::Instantiate(counter, holder->transform(), true);
    ASSERT_NE(second, nullptr);
    ExpectNear(second->transform()->position(), {3, 4, 0});
    EXPECT_EQ(second->value, 7);
    // The cast gives the null a type, which a bare nullptr lacks, so that an overload can be
    // chosen. A null original gives a null clone.
    EXPECT_EQ(GameObject::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(HierarchyTest, RegistryCreatesComponentsByClassName) {
    // The name has to be registered before AddComponent can look it up; the string is the key, and
    // the class name in the code plays no part.
    engine::ComponentRegistry::Register<Counter>("Counter");
    GameObject* object = GameObject::Create("A");
    engine::Component* made = object->AddComponent("Counter");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object->GetComponent<Counter>(), made);
    EXPECT_EQ(object->AddComponent("NoSuchClass"), nullptr);
    // Stops the test if nothing was logged, since the next line reads the first entry.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("NoSuchClass"), std::string::npos);
}

// activeInHierarchy as each kind of change leaves it: own flag, an ancestor's flag, a new parent, a new child, a
// clone, and a lifecycle call made in the middle of a change.
TEST_F(HierarchyTest, ActivityInTheHierarchyFollowsEveryChange) {
    // Switched off before the others exist, so the first case checks that objects made under an
    // inactive parent start inactive.
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    GameObject* child = GameObject::Create("Child", root);
    GameObject* grand = GameObject::Create("Grand", child);
    GameObject* other = GameObject::Create("Other");
    // Writes one digit for each object in the order root, child, grand, other: "1001" means that
    // only root and other are active in the hierarchy.
    const auto activity = [&] {
        std::string out;
        for (GameObject* o : {root, child, grand, other}) out += o->activeInHierarchy() ? '1' : '0';
        return out;
    };
    // The cases share one tree and build on each other. For example, grand reads 1 once moved to
    // Other because its own flag stayed on while child was off.
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* expected;  // root, child, grand, other
    };
    const Case cases[] = {
        {"made under an inactive parent", [] {}, "0001"},
        {"the root turned on", [&] { root->SetActive(true); }, "1111"},
        {"the middle turned off", [&] { child->SetActive(false); }, "1001"},
        {"moved out from under it", [&] { grand->transform()->SetParent(other->transform()); }, "1011"},
        {"its new parent turned off", [&] { other->SetActive(false); }, "1000"},
        {"moved back under an inactive one", [&] { grand->transform()->SetParent(child->transform()); }, "1000"},
        {"the middle turned on", [&] { child->SetActive(true); }, "1110"},
        {"the root off with a deactivated grandchild",
         [&] {
             // Off while the branch is on, and on again while the root is off: the last call may
             // change grand's own flag only. The next case then expects grand to come on together
             // with the root.
             grand->SetActive(false);
             root->SetActive(false);
             grand->SetActive(true);
         },
         "0000"},
        {"the root on", [&] { root->SetActive(true); }, "1110"},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(activity(), c.expected) << c.what;
    }

    // A clone of an inactive branch is inactive, and wakes with its new parent.
    child->SetActive(false);
    // The clone takes over child's own flag, which is off, so two switches now hold it back: its
    // own and that of Other.
    GameObject* clone = GameObject::Instantiate(child, other->transform());
    GameObject* cloneGrand = clone->transform()->GetChild(0)->gameObject();
    child->SetActive(true);
    // Turning the original back on must not reach the clone, which has a flag of its own.
    EXPECT_FALSE(clone->activeInHierarchy());
    clone->SetActive(true);
    EXPECT_FALSE(cloneGrand->activeInHierarchy()) << "its parent 'Other' is still off";
    other->SetActive(true);
    EXPECT_TRUE(cloneGrand->activeInHierarchy());

    // OnDisable of a child, called while its parent is being turned off, already sees the whole branch off.
    class Watcher : public engine::Component {
    public:
        // Stays empty if OnDisable is not called, so the comparison at the end fails in that case
        // too.
        std::vector<bool> seen;
        GameObject* below = nullptr;
        // Both values are read during the call itself; looking after SetActive returns would not
        // show whether the branch was already marked off when the calls began.
        void OnDisable() override { seen = {gameObject()->activeInHierarchy(), below->activeInHierarchy()}; }
    };
    // Root, child and grand are all active at this point, so the component is enabled and turning
    // the root off must call its OnDisable.
    auto* watcher = child->AddComponent<Watcher>();
    // Has to be set before the switch, because OnDisable uses it without a null check.
    watcher->below = grand;
    root->SetActive(false);
    EXPECT_EQ(watcher->seen, (std::vector<bool>{false, false}));
}
