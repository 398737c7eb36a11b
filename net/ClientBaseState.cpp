// The shared server state of the game-server client and the lookups on its stored lists.
#include "net/ClientBase.h"

#include "app/log/Debugger.h"
#include "app/text/LowerCase.h"
#include "protocol/ProtoMessages.h"

namespace {

// The caller passes lowerType already in lower case; only the offer's scene names are lowered
// here. The whole name must match, and an offer without scenes shows nowhere.
bool ShowsIn(const ProtoMessage::PromoteInfo& offer, const std::string& lowerType) {
    for (const auto& scene : offer.display_secenes) {
        if (LowerCase(scene) == lowerType) return true;
    }
    return false;
}

}  // namespace

// The fields of both lists with their initial values.
#define LUMORA_CLIENTBASE_DEFINE_FIELD(type, name, initial) decltype(ClientBase::name) ClientBase::name = initial;
// Each list entry becomes one static member definition. The type comes from the class declaration
// through decltype, so the list's type argument is not used here.
LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_CLIENTBASE_DEFINE_FIELD)
LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_CLIENTBASE_DEFINE_FIELD)
#undef LUMORA_CLIENTBASE_DEFINE_FIELD

void ClientBase::ResetAll() {
// Reset runs over the same two lists as the definitions, so a field added to either list is also
// reset here, to the same initial value.
#define LUMORA_CLIENTBASE_RESET_FIELD(type, name, initial) name = initial;
    LUMORA_CLIENTBASE_LOGIN_STATE(LUMORA_CLIENTBASE_RESET_FIELD)
    LUMORA_CLIENTBASE_KEPT_STATE(LUMORA_CLIENTBASE_RESET_FIELD)
#undef LUMORA_CLIENTBASE_RESET_FIELD
}

// Returns the stored entry itself, not a copy, so a change made through it shows in the stored
// answer. Null means either that no answer is stored yet or that the code is unknown.
std::shared_ptr<ProtoMessage::MachineInfo> ClientBase::MachineInfoGet(std::int32_t code) {
    if (!JoinZoneResp_N) return nullptr;
    for (const auto& info : JoinZoneResp_N->machine_info) {
        if (info && info->code == code) return info;
    }
    return nullptr;
}

// The search runs to the end of the list, so among items with the same id the last one wins.
std::shared_ptr<ProtoMessage::Item> ClientBase::ItemGet_ItemId(std::int32_t ItemId) {
    if (!StoreItemsResp_N) return nullptr;
    std::shared_ptr<ProtoMessage::Item> found;
    for (const auto& item : StoreItemsResp_N->items) {
        if (item && item->id == ItemId) found = item;
    }
    return found;
}

// Several offers may sell the same item; the one whose promotion list starts with the highest
// value is chosen.
std::shared_ptr<ProtoMessage::PromoteInfo> ClientBase::PromoteInfoGet_ItemId(std::int32_t ItemId) {
    if (!PromoteInfoResp_N) return nullptr;
    std::shared_ptr<ProtoMessage::PromoteInfo> choice;
    for (const auto& offer : PromoteInfoResp_N->promoteInfos) {
        if (!offer) continue;
        // Only the first scene decides this: an offer with such a name further down its list still
        // takes part.
        if (!offer->display_secenes.empty() && LowerCase(offer->display_secenes.front()).starts_with("firstoffer_")) {
            continue;
        }
        if (!offer->item || offer->item->id != ItemId) continue;
        // First values of 10, 30 and 20 choose the 30, and on a tie the earlier offer stays. A
        // choice with an empty promotion list gives way to any later match. The emptiness tests
        // come first so that front() is never called on an empty list.
        if (!choice || choice->promotion_list.empty() ||
            (!offer->promotion_list.empty() && offer->promotion_list.front() > choice->promotion_list.front())) {
            choice = offer;
        }
    }
    return choice;
}

// Gives the offers shown in a scene in their stored order, ignoring case. The result is empty both
// when nothing matches and when no offer list is stored.
std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> ClientBase::PromoteInfoGet(const std::string& Type) {
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers;
    if (!PromoteInfoResp_N) return offers;
    const std::string type = LowerCase(Type);
    for (const auto& offer : PromoteInfoResp_N->promoteInfos) {
        if (offer && ShowsIn(*offer, type)) offers.push_back(offer);
    }
    return offers;
}

std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> ClientBase::PromoteInfoGet(std::int32_t Id) {
    std::vector<std::shared_ptr<ProtoMessage::PromoteInfo>> offers;
    if (!PromoteInfoResp_N) return offers;
    for (const auto& offer : PromoteInfoResp_N->promoteInfos) {
        if (offer && offer->id == Id) offers.push_back(offer);
    }
    return offers;
}

// When several offers show in the scene, the last one is returned.
std::shared_ptr<ProtoMessage::PromoteInfo> ClientBase::PromoteInfoGetOne(const std::string& Type) {
    if (!PromoteInfoResp_N) return nullptr;
    const std::string type = LowerCase(Type);
    std::shared_ptr<ProtoMessage::PromoteInfo> found;
    for (const auto& offer : PromoteInfoResp_N->promoteInfos) {
        if (offer && ShowsIn(*offer, type)) found = offer;
    }
    return found;
}

// Counts down every offer with this id, in place, so code that holds the same offer sees the new
// count. A count of 0 stays at 0.
void ClientBase::PromoteInfo_CountReduce(std::int32_t Id) {
    if (!PromoteInfoResp_N) return;
    for (const auto& offer : PromoteInfoResp_N->promoteInfos) {
        if (offer && offer->id == Id && offer->count > 0) offer->count -= 1;
    }
}

// Offers are matched by id rather than by object, so all entries sharing the id go.
void ClientBase::PromoteInfoRemoveOne(const std::shared_ptr<ProtoMessage::PromoteInfo>& promoteInfo) {
    if (!promoteInfo || !PromoteInfoResp_N) return;
    auto& offers = PromoteInfoResp_N->promoteInfos;
    // Walking from the back keeps the index right: an erase moves only the entries behind it,
    // which were already checked.
    for (auto i = offers.size(); i-- > 0;) {
        if (offers[i] && offers[i]->id == promoteInfo->id)
            offers.erase(offers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Returns at once, with the work left to the routine; the event's argument is not used.
ClientBase::EventResult ClientBase::OnSvr_StoreSpecialTimeLimit(EventResult) {
    // One routine at a time: it reads the latest store lists once the catalogue is built, so a reply that comes
    // while it waits is covered by the routine already running.
    if (!storeTimeLimitRoutine_.IsRunning()) storeTimeLimitRoutine_ = StartCoroutine(OnStoreSpecialTimeLimitProcess());
    return nullptr;
}
