#pragma once
// The store's scenes, built in code with placeholder art: the coin store "Store" and the special-offer scene
// "StoreSpecial", both pop-ups (layer "Pop"), registered with the scene manager by Register, which also declares
// the welcome offer's page class for the offer's bundle template.
//
// "Store": the panel "Bg" with the close button "CloseBtn" (the back key's step), the scrolled list
// "Bg/Scroll/Content" and its row template "Bg/Scroll/Item" (coin picture, coins, tag, price, "BuyBtn"), and the
// coin flight of a confirmed purchase. "StoreSpecial": the dark background "BgMaskIma" (its tap is the
// background close), the coin flight, and the two children that stay above the page.

class BaseSceneController;

namespace engine {
class GameObject;
}

class StoreScenes {
public:
    static void Register();
    static void BuildStore(engine::GameObject& root);
    static void BuildStoreSpecial(engine::GameObject& root);
    // The pop-up frame every store scene has: layer, canvas, scaler and camera handed to its controller.
    static void PopupFrame(engine::GameObject& root, BaseSceneController& scene);
};
