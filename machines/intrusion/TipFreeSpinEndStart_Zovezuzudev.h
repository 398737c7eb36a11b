#pragma once
// Zovezuzudev's free-spin end pop-up: the series' total as a grouped whole number, and what it was won with: the
// picture of the form taken (CountSprites: all the free spins, a quarter of them, the bonus prize; shown by
// CountIma at its own size) and, for the two forms that play free spins, their count. A bonus prize taken in
// place of the free spins shows no count. It opens as the scene's end pop-up does (the panel scales in on real
// time) and closes by its button or the back key (OnBackToGame, "SpinFreeEndEndTip").
//
// Its parts are found by name when the scene links none: the panel "bg", the texts "bg/WinAmountText" and
// "bg/CountText", the picture "bg/CountIma" (a plain pop-up is made by Plain). The opening is reported to the
// screen listener at TipFreeSpinEndStart::ShownAt. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/Ref.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"

class TipFreeSpinEndStart_Zovezuzudev : public TipFreeSpinEndStart {
public:
    static constexpr const char* ClassName = "TipFreeSpinEndStart_Zovezuzudev";

    std::vector<std::shared_ptr<engine::Sprite>> CountSprites;
    engine::Ref<engine::Image> CountIma;

    // Which of CountSprites shows for a series of `inFreeSpinType`.
    static std::size_t CountSpriteIndex(std::int32_t inFreeSpinType);

    // A plain pop-up under `parent`, hidden, named as the scene's end pop-up (the player finds it by that name),
    // with its panel, texts, picture, three count pictures and a collect button.
    static TipFreeSpinEndStart_Zovezuzudev* Plain(engine::GameObject* parent);

    void Awake() override;
    void Show(const std::shared_ptr<SpinEventData>& spinEventData) override;

private:
    void LinkParts();
};
