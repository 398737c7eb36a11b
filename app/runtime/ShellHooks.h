#pragma once
// What the deep-link receiver, the support request and the store catalogue use of the subsystems above this
// layer: the lobby, the user-log collector, the game-server client's stored store lists and the purchase module.
// Each owner installs its hooks when it starts; the calls below go through them.
//
// Without a hook a call does the least that keeps the shell working on its own:
//   LobbyExists            whether a scene "Home" is loaded
//   UserLogUpload          nothing (logged): no collector is there
//   UserLogUploadIsProcess false
//   StoreItemsResp_N, PromoteInfoResp_N: none
//   IAPInitialize          starts the platform store's set-up with the catalogues' products (their Google Play
//                          ids, each once, empty slots and products without an id left out); the outcome is logged
//   IAPSubscribe           nothing: no module to subscribe to

#include <functional>
#include <memory>

#include "platform/store/StoreTypes.h"
#include "protocol/ProtoMessageFwd.h"

class IAPSettings;

class ShellHooks {
public:
    // The purchase module's notification lists: purchasing disabled, a purchase failed (product and reason) and
    // a purchase to process.
    struct IAPNotifications {
        std::function<void()> OnPurchasingDisabled;
        std::function<void(const store::Product&, store::PurchaseFailureReason)> OnPurchaseFailed;
        std::function<void(const store::Product&)> OnProcessPurchase;
    };

    // ---- lobby (whether HomeControllers::Instance exists)
    static inline std::function<bool()> LobbyExistsHook;

    // ---- user-log collector (S3_UserLog_Manager::Upload and Upload_IsProcess on its Instance)
    static inline std::function<void()> UserLogUploadHook;
    static inline std::function<bool()> UserLogUploadIsProcessHook;

    // ---- game-server client's stored store lists (the "items" and "promoteInfo" replies)
    static inline std::function<std::shared_ptr<ProtoMessage::ItemsResp>()> StoreItemsRespGetHook;
    static inline std::function<std::shared_ptr<ProtoMessage::PromoteInfoResp>()> PromoteInfoRespGetHook;

    // ---- purchase module (IAPManager::Initialize and its notification lists)
    static inline std::function<void(std::shared_ptr<IAPSettings>)> IAPInitializeHook;
    static inline std::function<void(const IAPNotifications&)> IAPSubscribeHook;

    static bool LobbyExists();
    static void UserLogUpload();
    static bool UserLogUploadIsProcess();
    static std::shared_ptr<ProtoMessage::ItemsResp> StoreItemsResp_N();
    static std::shared_ptr<ProtoMessage::PromoteInfoResp> PromoteInfoResp_N();
    static void IAPInitialize(std::shared_ptr<IAPSettings> settings);
    static void IAPSubscribe(const IAPNotifications& notifications);

    // Drops every hook (tests).
    static void ResetAll();
};
