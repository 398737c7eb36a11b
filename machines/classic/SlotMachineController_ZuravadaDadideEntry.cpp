// ZuravadaDadide's registry entry (and its variant's) and what only the tools use of the machine: the still
// picture of a broadcast win.

#include "machines/classic/SlotMachineController_ZuravadaDadide.h"

#include <algorithm>
#include <optional>
#include <string>

#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/replay/ReplayPicture.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/RectTransform.h"
#include "platform/engine/objects/Transform.h"
#include "platform/engine/resources/Sprite.h"
#include "platform/engine/ui/Image.h"
#include "slotdef/classic/Rules_ZuravadaDadide.h"
#include "slots/engine/data/SlotData.h"
#include "slots/engine/data/SymbolsData.h"

namespace {

// One big wild picture over the reels of the picture (a plain picture with an inner "Image") at (0, 2, 0).
engine::GameObject* BigWild(engine::RectTransform& reels) {
    engine::GameObject* picture = engine::GameObject::Create("BigWildImage", reels.gameObject());
    picture->AddComponent<engine::RectTransform>();
    picture->AddComponent<engine::Image>();
    engine::GameObject* inner = engine::GameObject::Create("Image", picture);
    inner->AddComponent<engine::RectTransform>();
    inner->AddComponent<engine::Image>();
    picture->SetActive(true);
    picture->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
    picture->transform()->SetLocalPosition(engine::Vector3(0.0f, 2.0f, 0.0f));
    return picture;
}

// Places a big wild at x with width w (height H) and moves its inner picture by `inner` along x.
void PlaceBigWild(engine::GameObject& picture, float x, std::optional<float> width, float height, float inner) {
    const engine::Vector3 at = picture.transform()->localPosition();
    picture.transform()->SetLocalPosition(engine::Vector3(x, at.y, 0.0f));
    auto* rect = picture.GetComponent<engine::RectTransform>();
    if (rect != nullptr) rect->anchoredPosition = engine::Vector2(x, at.y);
    if (rect != nullptr && width) rect->sizeDelta = engine::Vector2(*width, height);
    if (engine::Transform* image = picture.transform()->Find("Image")) {
        const engine::Vector3 from = image->localPosition();
        image->SetLocalPosition(engine::Vector3(from.x + inner, from.y, from.z));
        if (auto* innerRect = image->gameObject()->GetComponent<engine::RectTransform>())
            innerRect->anchoredPosition =
                engine::Vector2(innerRect->anchoredPosition.x + inner, innerRect->anchoredPosition.y);
    }
}

// The still picture of a broadcast win: the middle reels full of wilds drawn as one big wild picture (their cells
// not drawn), two side by side with the x2 badge, all three with the x3 badge.
void DrawReplay(ReplayPicture& picture) {
    using Machine = SlotMachineController_ZuravadaDadide;
    const auto wildSymbol = picture.CurSlotData->SymbolDataGet_Type(SymbolData::kTypeWild);
    const ReplayPicture::SymbolList symbols = picture.Symbols();
    picture.Lay(symbols, false);
    std::string mask;
    for (std::int32_t reel = 1; reel <= picture.CurReelDataCount - 2; ++reel) {
        const auto& list = picture.CurReelSymbolResultDataListDic[reel];
        const bool wild = std::all_of(list.begin(), list.end(), [&](const std::shared_ptr<SymbolData>& symbol) {
            return symbol != nullptr && wildSymbol != nullptr && symbol->Id == wildSymbol->Id;
        });
        mask += wild ? '1' : '0';
    }
    ReplayPicture::CellSteps steps;
    steps.Skip = [&mask](std::int32_t reel, std::int32_t) {
        return reel >= 1 && static_cast<std::size_t>(reel) <= mask.size() &&
               mask[static_cast<std::size_t>(reel - 1)] == '1';
    };
    picture.Cells(steps);
    picture.DrawOrder();
    if (mask.size() == 3 && mask != "000" && picture.ReelsRect != nullptr) {
        const auto w = static_cast<float>(Machine::SymbolWidth);
        const auto p = static_cast<float>(Machine::SymbolPosX);
        const auto h = static_cast<float>(Machine::TotalHeight);
        engine::GameObject* first = BigWild(*picture.ReelsRect);
        std::shared_ptr<engine::Sprite> badge;
        if (mask == "100") PlaceBigWild(*first, -p, w, h, p);
        if (mask == "001") PlaceBigWild(*first, p, w, h, -p);
        if (mask == "010") {
            if (auto* rect = first->GetComponent<engine::RectTransform>()) rect->sizeDelta = engine::Vector2(w, h);
        }
        if (mask == "110" || mask == "011") {
            const float x = mask == "110" ? -p / 2.0f : p / 2.0f;
            PlaceBigWild(*first, x, 2.0f * w, h, -x);
            badge = engine::Sprite::Placeholder("MulSprite2", 200.0f, 100.0f);
        }
        if (mask == "101") {
            PlaceBigWild(*first, -p, w, h, p);
            PlaceBigWild(*BigWild(*picture.ReelsRect), p, w, h, -p);
        }
        if (mask == "111") {
            badge = engine::Sprite::Placeholder("MulSprite3", 200.0f, 100.0f);
        }
        if (badge != nullptr) {
            engine::GameObject* mul = engine::GameObject::Create("MulImage", picture.ReelsRect->gameObject());
            mul->SetActive(true);
            mul->transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
            mul->transform()->SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
            auto* image = mul->GetComponent<engine::Image>();
            if (image == nullptr) image = mul->AddComponent<engine::Image>();
            image->sprite = badge;
            image->SetNativeSize();
        }
    }
    picture.Show();
}

}  // namespace

LUMORA_MACHINE_ENTRY(ZuravadaDadide) {
    // VariantCode is this machine on a definition and bundle of its own, under a name of its own.
    for (const int code : {slotdef::Rules_ZuravadaDadide::Code, slotdef::Rules_ZuravadaDadide::VariantCode}) {
        MachineRegistry::Add<SlotMachineController_ZuravadaDadide>(
            code, SlotMachineController_ZuravadaDadide::ClassName,
            {.Replies = {},
             .CoinCauses = {},
             // Where the still picture of a broadcast win draws its frame.
             .Replay = {.Frame = {.ReelsSizeOfBackground = true, .FrameAt = engine::Vector2(0.0f, 12.0f)},
                        .Draw = DrawReplay},
             .Name = code == slotdef::Rules_ZuravadaDadide::VariantCode ? "ZuravadaDadide II" : ""});
    }
}
