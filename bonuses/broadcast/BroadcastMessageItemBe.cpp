/*
 * Fills one row of the list from an entry and decides whether that entry can open a still picture.
 * Awake binds the row's parts; Intial then sets picture, text and button, and a picture that has
 * to be fetched arrives later through a coroutine. Shows, OffersPicture and OpenDetail are static,
 * so they answer for an entry that has no row. A press on the button and OpenDetail both hand the
 * entry over in a static field of BroadcastMessage_Detail before they navigate to its scene.
 */
#include "bonuses/broadcast/BroadcastMessageItemBe.h"

#include <algorithm>
#include <cctype>

#include "app/config/ConfigSettingModel.h"
#include "app/configrecords/SlotMachineConfig.h"
#include "app/player/SlotMachineData.h"
#include "app/player/UserModel.h"
#include "app/scenes/MainController.h"
#include "app/services/IBundleService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/LowerCase.h"
#include "bonuses/BonusWidgets.h"
#include "bonuses/broadcast/BroadcastMessage_Detail.h"
#include "bonuses/broadcast/BroadcastTexts.h"
#include "events/OtherPlayerPicture.h"
#include "platform/engine/device/WebRequest.h"
#include "platform/engine/objects/GameObject.h"
#include "protocol/ProtoMessages.h"
#include "ui/audio/AudioManager.h"

namespace {

// The size test must come first because it guards the index. Five parameters give false whatever
// they hold; six with "1" at index 4 also give false, and six with "0" there give true.
bool OffersDetail(const ProtoMessage::BroadcastMessage& entry) {
    return entry.params.size() > 5 && entry.params[4] != "1";
}

}  // namespace

bool BroadcastMessageItemBe::Shows(const ProtoMessage::BroadcastMessage& entry) {
    // WinOf is reached only for type 0 with enough parameters. Shorter wins pass without being
    // read, and Intial then leaves their text alone.
    return entry.type != 0 || entry.params.size() < BroadcastTexts::WinParams ||
           BroadcastTexts::WinOf(entry, "BroadcastMessageItemBe").has_value();
}

void BroadcastMessageItemBe::Awake() {
    using BonusWidgets::Own;
    const engine::Transform& row = *transform();
    ItemRect = gameObject()->GetComponent<engine::RectTransform>();
    Own(ContainerRect, row, "ContainerRect");
    Own(headIma, row, "ContainerRect/headIma");
    Own(MessageTex, row, "ContainerRect/MessageTex");
    Own(Btn_Detail, row, "ContainerRect/Btn_Detail");
    // A copy's button keeps its original's listeners: only this row's own is wanted.
    if (Btn_Detail != nullptr) {
        Btn_Detail->onClick.RemoveAllListeners();
        Btn_Detail->onClick.AddListener([this] { OnDetail(); });
    }
}

void BroadcastMessageItemBe::Intial(std::int32_t inIndex,
                                    std::shared_ptr<ProtoMessage::BroadcastMessage> inBroadcastMessage) {
    BroadcastMessage_N = std::move(inBroadcastMessage);
    Index = inIndex;
    // A null entry still stores the index, but the row's picture, text and button stay as they
    // were.
    if (BroadcastMessage_N == nullptr) return;
    const auto& entry = *BroadcastMessage_N;
    BroadcastMessage_Avatar = OtherPlayerPicture::SmallUrl(entry.avatar);
    if (BroadcastMessage_Avatar.empty()) {
        if (headIma != nullptr) headIma->sprite = AvatarDefault;
    } else {
        OnFBUserInfoAvaterRefresh();
    }

    if (MessageTex != nullptr) {
        if (entry.type != 0) {
            MessageTex->text = entry.message;
        } else if (const auto win = BroadcastTexts::WinOf(entry, "BroadcastMessageItemBe")) {
            MessageTex->text = BroadcastTexts::Fill(win->FreeGame ? MessageTexFormat_FreeGame : MessageTexFormat, *win);
        }
    }

    bool detail = false;
    if (entry.type == 0) {
        SlotMachineConfig_N = ConfigSettingModel::SlotMachineConfigGet(entry.machine_code);
        const auto user = UserModel::Instance();
        // Without a user the data stays null, which MachineAvailable answers with false, so the
        // button hides.
        SlotMachineData_N = user ? user->SlotMachineDataPeek(entry.machine_code) : nullptr;
        detail = MachineAvailable() && OffersDetail(entry);
    }
    if (Btn_Detail != nullptr) Btn_Detail->gameObject()->SetActive(detail);
}

bool BroadcastMessageItemBe::MachineAvailable() const {
    return MachineAvailable(SlotMachineConfig_N.get(), SlotMachineData_N.get());
}

bool BroadcastMessageItemBe::MachineAvailable(const SlotMachineConfig* config, const SlotMachineData* data) {
    if (config == nullptr || data == nullptr) return false;
    // A built-in machine needs no bundle, so the cache is not asked. For others the bundle name
    // comes from the configuration: an integer Version of 12 gives "slotmachine_12".
    if (data->IsLocal) return true;
    const std::string bundle = LowerCase("SlotMachine_" + std::to_string(config->Version));
    return ServiceSlot<IBundleService>::Get().IsVersionCached("", bundle, config->MachineDownloadVersion);
}

bool BroadcastMessageItemBe::OffersPicture(const ProtoMessage::BroadcastMessage& entry) {
    if (entry.type != 0 || !OffersDetail(entry)) return false;
    const auto config = ConfigSettingModel::SlotMachineConfigGet(entry.machine_code);
    const auto user = UserModel::Instance();
    const auto data = user ? user->SlotMachineDataPeek(entry.machine_code) : nullptr;
    return MachineAvailable(config.get(), data.get());
}

bool BroadcastMessageItemBe::OpenDetail(const std::shared_ptr<ProtoMessage::BroadcastMessage>& entry) {
    // The null test precedes the dereference, and the shared field is written only after all three
    // tests pass, so a false result leaves the previous entry in place.
    if (entry == nullptr || !OffersPicture(*entry) || MainController::Instance == nullptr) return false;
    BroadcastMessage_Detail::BroadcastMessage_N = entry;
    MainController::Instance->NavigateTo(BroadcastMessage_Detail::SceneName);
    return true;
}

void BroadcastMessageItemBe::OnDetail() {
    // Availability is asked again because the cached bundle can change between Intial and the
    // press. If the machine is gone, the press only plays the click.
    if (SlotMachineConfig_N != nullptr && SlotMachineData_N != nullptr && !MachineAvailable()) {
        AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
        return;
    }
    if (BroadcastMessage_N != nullptr && OffersDetail(*BroadcastMessage_N)) {
        BroadcastMessage_Detail::BroadcastMessage_N = BroadcastMessage_N;
        if (MainController::Instance != nullptr)
            MainController::Instance->NavigateTo(BroadcastMessage_Detail::SceneName);
    }
    AudioManager::PlayOnShoot(AudioManager::ButtonClick, 1.0f);
}

void BroadcastMessageItemBe::OnFBUserInfoAvaterRefresh() {
    // An inactive row starts no fetch. Whoever activates it later has to call this again, as the
    // list's add effect does.
    if (gameObject()->activeInHierarchy()) StartCoroutine(OnFBUserInfo_Avater());
}

engine::Routine BroadcastMessageItemBe::OnFBUserInfo_Avater() {
    co_await engine::WaitForEndOfFrame();
    // The address is read after the wait, so an Intial that changes it within the same frame still
    // decides which picture is fetched.
    if (BroadcastMessage_Avatar.empty()) co_return;
    engine::Ref<BroadcastMessageItemBe> self(this);
    auto request = OtherPlayerPicture::Fetch(BroadcastMessage_Avatar, [self](std::shared_ptr<engine::Sprite> sprite) {
        // The picture can arrive after the row is gone, so the callback holds a Ref and tests it
        // before touching any field.
        if (self == nullptr) return;
        self->BroadcastMessageAvatar = sprite;
        if (self->headIma != nullptr) self->headIma->sprite = std::move(sprite);
    });
    if (!request) co_return;
    // The wait borrows a raw pointer. It stays valid because request lives in this coroutine's
    // frame until the wait is over.
    engine::WebRequest* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->isDone(); });
}
