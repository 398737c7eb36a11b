#pragma once
// The gold-pays bar of the pick machines: rows of pictures, one per bet level from the lowest, gold up to the level
// of the current bet. On every "Bet" (a BetEventData; any other payload is ignored) the image at position i of each
// row, the bar's two and the guide's, takes GoldSprites[i] when i is at most the bet level, else NormalSprites[i],
// and is sized to its picture (a position without a picture keeps what it shows).
//
// Once a machine visit the bar also opens a guide with the same pictures: shown, moved under the front layer (the
// object "Front", looked up when the bar wakes; without one it opens where it stands), scaled from 0 to 1 in
// GuideOpenSeconds (out-back), and GuideShowSeconds later hidden and moved back under the bar, both keeping its
// place on screen, on real time.
// The machines differ in when the guide decides, and in what is scaled:
//   L88zuzevaduGoldPaysBar   one frame after each "Bet", opens unless IsShowEver or IsNotShowGuide is set (so the
//                            controller's switch set in the same frame still holds) and then sets IsShowEver; the
//                            panel GoldPaysTipRect is shown and scaled.
//   VureridUvavuGoldPaysBar  the same six frames after each "Bet".
//   DidaveruridaGoldpaysBar  at once, only on the visit's first "Bet" and unless IsNotShowGuide is set; TableBg is
//                            scaled and its parent is the panel shown and moved.
// A bar whose guide waits for the player (GuideWaitsForPlayer) does not close it after GuideShowSeconds: GuideClose
// does, as the timed close would. A bet change while the guide is open updates its pictures and does not reopen or
// extend it. TakeOrMake finds a machine's bar in its scene by name, or makes a bar without pictures whose guide is an
// empty panel. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/bus/IEventData.h"
#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/time/Routine.h"
#include "platform/engine/ui/Image.h"
#include "machines/kit/registry/PartMachine.h"

class GoldPaysBar : public engine::Component {
public:
    static constexpr float GuideOpenSeconds = 0.4f;
    static constexpr float GuideShowSeconds = 4.0f;

    std::vector<std::shared_ptr<engine::Sprite>> NormalSprites;
    std::vector<std::shared_ptr<engine::Sprite>> GoldSprites;
    std::vector<engine::Ref<engine::Image>> LeftImgs;
    std::vector<engine::Ref<engine::Image>> RightImgs;
    // The guide: the transform scaled in, and its pictures.
    engine::Ref<engine::RectTransform> GuideRect;
    std::vector<engine::Ref<engine::Image>> GuideImgs;
    // The guide has been shown during this visit, and the guide must not be shown during it.
    bool IsShowEver = false;
    bool IsNotShowGuide = false;
    // The bet level last received; -1 before the first "Bet".
    std::int32_t CurrentIndex = -1;
    // The front layer, looked up when the bar wakes.
    engine::Ref<engine::GameObject> Front;
    // The guide stays until GuideClose, not GuideShowSeconds.
    bool GuideWaitsForPlayer = false;
    // Told each time the guide opens (after it is shown), when set.
    std::function<void()> GuideOpened;

    void Awake() override;
    void OnDestroy() override;
    std::shared_ptr<IEventData> OnBet(const std::shared_ptr<IEventData>& eventData);

    // The bar `name` under `root`, else a plain one made under `parent`.
    template <class Bar>
    static Bar* TakeOrMake(engine::Transform* root, const std::string& name, engine::GameObject* parent) {
        engine::Transform* found = root != nullptr ? root->Find(name) : nullptr;
        if (Bar* bar = found != nullptr ? found->gameObject()->GetComponent<Bar>() : nullptr) return bar;
        auto* object = engine::GameObject::Create(name, parent);
        object->SetActive(false);
        Bar* bar = object->AddComponent<Bar>();
        auto* guide = engine::GameObject::Create("GoldPaysTipRect", object);
        bar->GuideRect = guide->AddComponent<engine::RectTransform>();
        guide->SetActive(false);
        object->SetActive(true);
        return bar;
    }

    // The panel that is shown, hidden and moved (none without a guide), and whether it is showing.
    engine::Transform* GuidePanel() const;
    bool IsGuideShowing() const;
    // Hides the guide and moves it back under the bar, its tweens stopped.
    void GuideClose();
    // The bar's pictures gold up to bet level `level` (the guide's too), as a "Bet" of that level shows them.
    void ShowLevel(std::int32_t level);

protected:
    // AfterFramesUnlessShown: `frames` frames after each "Bet", unless shown or suppressed; the panel is GuideRect.
    // FirstBetOnly: at the first "Bet" unless suppressed; the panel is GuideRect's parent.
    enum class GuideRule { AfterFramesUnlessShown, FirstBetOnly };
    explicit GoldPaysBar(GuideRule rule, int frames = 1) : rule_(rule), frames_(frames) {}

private:
    void ApplyPictures(const std::vector<engine::Ref<engine::Image>>& row) const;
    engine::Routine GuideAfterFrames();
    void OpenGuide();
    engine::Routine CloseGuide();

    GuideRule rule_;
    int frames_;
    // The machine whose seat holds the bar's "Bet" row.
    PartMachine machine_;
};

class L88zuzevaduGoldPaysBar : public GoldPaysBar {
public:
    L88zuzevaduGoldPaysBar() : GoldPaysBar(GuideRule::AfterFramesUnlessShown) {}
    engine::Ref<engine::RectTransform>& GoldPaysTipRect() { return GuideRect; }
    std::vector<engine::Ref<engine::Image>>& GoldPaysTipImgs() { return GuideImgs; }
};

class VureridUvavuGoldPaysBar : public GoldPaysBar {
public:
    static constexpr int GuideFrames = 6;
    VureridUvavuGoldPaysBar() : GoldPaysBar(GuideRule::AfterFramesUnlessShown, GuideFrames) {}
    engine::Ref<engine::RectTransform>& GoldPaysTipRect() { return GuideRect; }
    std::vector<engine::Ref<engine::Image>>& GoldPaysTipImgs() { return GuideImgs; }
};

class DidaveruridaGoldpaysBar : public GoldPaysBar {
public:
    DidaveruridaGoldpaysBar() : GoldPaysBar(GuideRule::FirstBetOnly) {}
    engine::Ref<engine::RectTransform>& TableBg() { return GuideRect; }
    std::vector<engine::Ref<engine::Image>>& TableImgs() { return GuideImgs; }
};
