// The event system's touch rules: which object takes a press, when a touch stays a click and when it turns into a
// drag, and what a button, a canvas group or an inactive object does to that.

#include "EngineFixture.h"

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/objects/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Input.h"
#include "platform/engine/ui/Text.h"

namespace engine_test {
namespace {

using engine::EventSystem;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vector2;

// Writes every pointer event it takes as "<kind>" plus what the event says that matters to the case.
class Recorder : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IPointerUpHandler,
                 public engine::IPointerClickHandler,
                 public engine::IBeginDragHandler,
                 public engine::IDragHandler,
                 public engine::IEndDragHandler {
public:
    // Must be set before the first event arrives, as Note uses it unchecked; Touchable does so
    // right after adding the component.
    std::vector<std::string>* log = nullptr;
    // Puts the object's name in front, so one shared log shows both who heard an event and in what
    // order: "Target down eligible".
    void Note(const std::string& what) { log->push_back(name() + " " + what); }
    // Brings its own leading space, so an event that can no longer become a click reads simply
    // "Target up".
    static std::string Eligible(const PointerEventData& e) { return e.eligibleForClick ? " eligible" : ""; }
    void OnPointerDown(PointerEventData& e) override { Note("down" + Eligible(e)); }
    void OnPointerUp(PointerEventData& e) override { Note("up" + Eligible(e)); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin-drag" + Eligible(e)); }
    void OnDrag(PointerEventData& e) override {
        // The casts drop the fraction so that a delta reads "0,6" and not "0.000000,6.000000"; the
        // drags in the cases use whole pixels.
        Note("drag " + std::to_string(static_cast<int>(e.delta.x)) + "," + std::to_string(static_cast<int>(e.delta.y)));
    }
    void OnEndDrag(PointerEventData&) override { Note("end-drag"); }
};

// Builds the same small scene for each test: Canvas holds Panel, and Panel holds Target and Other.
// Both can be touched, but only Target has a button.
class PointerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // TouchRules calls SetUp again on the same fixture for each of its cases, so the log has
        // to be emptied here and not just start out empty.
        log.clear();
        canvas = GameObject::Create("Canvas");
        panel = GameObject::Create("Panel", canvas);
        target = Touchable("Target", panel);
        other = Touchable("Other", panel);
        button = target->AddComponent<engine::Button>();
        // The listener writes to the same log as the Recorder, which lets the cases check the
        // order of the two: "Target click" comes before "onClick".
        button->onClick.AddListener([this] { log.push_back("onClick"); });
    }

    GameObject* Touchable(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent);
        // The image is what a touch can hit; without a graphic the object cannot be pressed, as
        // one of the cases shows.
        object->AddComponent<engine::Image>();
        object->AddComponent<Recorder>()->log = &log;
        return object;
    }

public:  // the cases of the rule table arrange the scene through these
    // SetUp assigns these anew for every case, so the lambdas reach them through their PointerTest
    // parameter when they run and do not capture them beforehand.
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    GameObject* target = nullptr;
    GameObject* other = nullptr;
    engine::Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(PointerTest, TouchRules) {
    // One rule: arrange changes the fresh scene, touch plays the gesture, and heard is the
    // complete log expected afterwards, so an empty list means that nobody heard anything.
    struct Case {
        const char* rule;
        std::function<void(PointerTest&)> arrange;
        std::function<void(PointerTest&)> touch;
        std::vector<std::string> heard;
    };
    const auto tap = [](PointerTest&) { EXPECT_TRUE(EventSystem::Tap("Canvas/Panel/Target")); };
    const auto nothing = [](PointerTest&) {};
    const std::vector<Case> cases = {
        {"a press and release on the same object is a click",
         nothing,
         tap,
         {"Target down eligible", "Target up eligible", "Target click", "onClick"}},
        {"a move below the drag threshold still ends in a click",
         nothing,
         [](PointerTest&) {
             EventSystem::PointerDown("Target");
             // The distance is the square root of 36 + 49, about 9.2, just short of the 10 pixels
             // that count as a drag in the next case.
             EventSystem::DragBy({6.0f, 7.0f});  // 9.2 pixels away
             EventSystem::PointerUp();
         },
         {"Target down eligible", "Target up eligible", "Target click", "onClick"}},
        {"a drag past the threshold brings drag events with deltas and no click",
         nothing,
         [](PointerTest&) {
             EventSystem::PointerDown("Target", {100.0f, 100.0f});
             // Only 4 pixels from the press, so nothing is logged for this move.
             EventSystem::DragBy({0.0f, 4.0f});
             // The threshold is measured from the press, 4 + 6 = 10, but the first drag event
             // carries this move alone: "0,6" and not "0,10". Once the drag begins the touch is no
             // longer eligible for a click, so the later "up" has no suffix, and it comes before
             // "end-drag".
             EventSystem::DragBy({0.0f, 6.0f});  // 10 pixels: a drag
             EventSystem::DragBy({-3.0f, 2.0f});
             EventSystem::PointerUp();
         },
         {"Target down eligible", "Target begin-drag", "Target drag 0,6", "Target drag -3,2", "Target up",
          "Target end-drag"}},
        {"a release over another object is no click",
         nothing,
         [](PointerTest& t) {
             EventSystem::PointerDown(t.target);
             // The release is still reported to Target, which took the press, and still as
             // eligible; only the click is missing, and Other hears nothing.
             EventSystem::PointerUp(t.other);
         },
         {"Target down eligible", "Target up eligible"}},
        {"an image that is no raycast target cannot be pressed",
         [](PointerTest& t) { t.target->GetComponent<engine::Image>()->raycastTarget = false; },
         [](PointerTest&) { EXPECT_FALSE(EventSystem::Tap("Target")); },
         {}},
        {"an object without a graphic cannot be pressed",
         [](PointerTest& t) { engine::Object::Destroy(t.target->GetComponent<engine::Image>()); },
         [](PointerTest&) {
             // Destroy is given a frame to take effect before the tap.
             Frames(1);
             EXPECT_FALSE(EventSystem::Tap("Target"));
         },
         {}},
        {"a button that is not interactable takes the touch but not the click",
         [](PointerTest& t) { t.button->interactable = false; },
         tap,
         {"Target down eligible", "Target up eligible", "Target click"}},
        {"a button under a canvas group that is not interactable does not click either",
         [](PointerTest& t) { t.panel->AddComponent<engine::CanvasGroup>()->interactable = false; },
         tap,
         {"Target down eligible", "Target up eligible", "Target click"}},
        {"a canvas group that lets touches through keeps its subtree from being pressed",
         [](PointerTest& t) { t.canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; },
         [](PointerTest&) { EXPECT_FALSE(EventSystem::Tap("Canvas/Panel/Target")); },
         {}},
        {"a group that ignores its parents' groups is pressed again under one that lets touches through",
         [](PointerTest& t) {
             t.canvas->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
             // The canvas group alone would keep Target from being pressed, as in the case before.
             // This group lies between the two and cuts off its influence, so the full click comes
             // through.
             t.panel->AddComponent<engine::CanvasGroup>()->ignoreParentGroups = true;
         },
         tap,
         {"Target down eligible", "Target up eligible", "Target click", "onClick"}},
        {"an inactive object cannot be pressed",
         [](PointerTest& t) { t.panel->SetActive(false); },
         [](PointerTest& t) {
             EXPECT_FALSE(EventSystem::PointerDown(t.target));
             // The refused press started no touch, so there is nothing to release either.
             EXPECT_FALSE(EventSystem::PointerUp());
         },
         {}},
        {"an object hidden while pressed hears nothing more",
         nothing,
         [](PointerTest& t) {
             EventSystem::PointerDown(t.target);
             // Hidden between press and release: the release must end the touch, which the loop
             // checks through isPointerHeld, without sending Target an "up" or a click.
             t.panel->SetActive(false);
             EventSystem::PointerUp();
         },
         {"Target down eligible"}},
        {"a press on a child goes to the nearest ancestor that takes it",
         [](PointerTest& t) { GameObject::Create("Label", t.target)->AddComponent<engine::Text>(); },
         [](PointerTest&) { EXPECT_TRUE(EventSystem::Tap("Target/Label")); },
         {"Target down eligible", "Target up eligible", "Target click", "onClick"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // Each case gets a new scene. The test framework has already called SetUp once and will
        // call TearDown once at the end, so this order keeps the calls paired.
        TearDown();
        SetUp();
        c.arrange(*this);
        c.touch(*this);
        // Compares the whole log, so an extra, missing or reordered event fails the case.
        EXPECT_EQ(log, c.heard);
        // A touch left open would matter beyond its case, because a second press is refused while
        // one is held.
        EXPECT_FALSE(EventSystem::isPointerHeld());
    }
}

TEST_F(PointerTest, APressSelectsAnInteractableButtonAndAPressElsewhereClearsIt) {
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    EventSystem::PointerDown(target);
    EXPECT_TRUE(engine::Input::GetMouseButton(0)) << "the primary pointer is held";
    EventSystem::PointerUp();
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    // The selection is still there after the release; it does not last only as long as the touch.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), target);

    // Other takes the press but has no button, so the selection is cleared and does not move to
    // it.
    EventSystem::Tap("Other");
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);

    button->interactable = false;
    EventSystem::Tap("Target");
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a button that cannot be used is not selected";

    button->interactable = true;
    // Selects Target again, so that there is a selection to lose when the object is destroyed.
    EventSystem::Tap("Target");
    engine::Object::Destroy(target);
    Frames(1);
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr) << "a destroyed selection reads null";
}

TEST_F(PointerTest, OneTouchAtATime) {
    EXPECT_TRUE(EventSystem::PointerDown("Target"));
    // The refused press must leave the first one untouched: the release below still succeeds and
    // the log has no entry from Other.
    EXPECT_FALSE(EventSystem::PointerDown("Other"));
    EXPECT_TRUE(EventSystem::PointerUp());
    EXPECT_FALSE(EventSystem::PointerUp());
    // 20 pixels would be plenty for a drag, so it is the lack of a held touch that makes this
    // return false.
    EXPECT_FALSE(EventSystem::DragBy({20.0f, 0.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"Target down eligible", "Target up eligible", "Target click", "onClick"}));
}

}  // namespace
}  // namespace engine_test
