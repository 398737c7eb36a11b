/*
 * Keeps the one shared player record: Instance loads it from the player storage or makes a new
 * one, and Save puts it back. The user id is also held in a preferences entry of its own, from
 * which Instance fills a record that has none. The lookup methods hand out shared parts of the
 * record, creating missing ones on the way, so what callers change in them is written with the
 * next Save of the record.
 */
#include "app/player/UserModel.h"

#include "app/log/Debugger.h"
#include "app/player/IPlayerStorage.h"
#include "app/player/Storage.h"
#include "app/services/IDevice.h"
#include "app/services/ServiceSlot.h"
#include "platform/engine/device/PlayerPrefs.h"

// A field without a row here is neither written nor read, so after a restart it has its
// constructor value. A changed name loses the saved value in the same way.
std::vector<SerializerField> UserModel::Describe() {
    using F = SerializerFields<UserModel>;
    // FacebookAccessToken is left out on purpose: the token lives for the run only.
    return {
        F::Element("UserID", &UserModel::UserID),
        F::Element("DeviceID", &UserModel::DeviceID),
        F::Element("FacebookLoginTrack", &UserModel::FacebookLoginTrack),
        F::Element("FacebookUserId", &UserModel::FacebookUserId),
        F::Element("FacebookLoginedUserId", &UserModel::FacebookLoginedUserId),
        F::Element("FacebookEmail", &UserModel::FacebookEmail),
        F::Element("FacebookName", &UserModel::FacebookName),
        F::Element("FacebookAvaterUrl", &UserModel::FacebookAvaterUrl),
        F::Element("Level", &UserModel::Level),
        F::Element("Chip", &UserModel::Chip),
        F::Element("InstallReferrer", &UserModel::InstallReferrer),
        F::Element("LaunchCount", &UserModel::LaunchCount),
        F::Element("AF_Source", &UserModel::AF_Source),
        F::Element("NeedNewUserGuide", &UserModel::NeedNewUserGuide),
        F::Element("IsRated", &UserModel::IsRated),
        F::Element("RatePopTime", &UserModel::RatePopTime),
        F::Element("FacebookLoginGuidePopLevel", &UserModel::FacebookLoginGuidePopLevel),
        F::Element("SlotMachinesData", &UserModel::SlotMachinesData),
        F::Element("PromotesData", &UserModel::PromotesData),
        F::Element("WheelSaleOfferItemId", &UserModel::WheelSaleOfferItemId),
        F::Element("LumoraEventData_NewSlot", &UserModel::LumoraEventData_NewSlot),
        F::Element("WinnerChallengeData_NewEvent", &UserModel::WinnerChallengeData_NewEvent),
        F::Element("LumoraEventData_SpinCollectChallenge", &UserModel::LumoraEventData_SpinCollectChallenge),
        F::Element("LumoraEventData_LuckyEggsChallenge", &UserModel::LumoraEventData_LuckyEggsChallenge),
        F::Element("LumoraEventData_LumoraChallenge", &UserModel::LumoraEventData_LumoraChallenge),
        F::Element("LumoraEventData_Jackpot", &UserModel::LumoraEventData_Jackpot),
        F::Element("VideoBonusData", &UserModel::VideoBonusData),
        F::Element("InterstitialRefreshTime", &UserModel::InterstitialRefreshTime),
        F::Element("InterstitialTimesEveryday", &UserModel::InterstitialTimesEveryday),
        F::Element("InterstitialShowTime", &UserModel::InterstitialShowTime),
        F::Element("IsMusic", &UserModel::IsMusic),
        F::Element("IsSound", &UserModel::IsSound),
        F::Element("IsNoNotification", &UserModel::IsNoNotification),
        F::Element("IsTurbo", &UserModel::IsTurbo),
        F::Element("IsNoBroadcastMessage", &UserModel::IsNoBroadcastMessage),
        F::Element("IsNoShare", &UserModel::IsNoShare),
        F::Element("Language", &UserModel::Language),
        F::Element("Country", &UserModel::Country),
        F::Element("TimeZoneFixed", &UserModel::TimeZoneFixed),
        F::Element("BaseUtcOffset", &UserModel::BaseUtcOffset),
        F::Element("UserLog_NeedUpload", &UserModel::UserLog_NeedUpload),
        F::Element("UserLog_Fail_Count", &UserModel::UserLog_Fail_Count),
    };
}

// Gives null as long as the player storage does not exist, and remembers nothing in that case, so
// a later call tries again. Once a record is set, each call returns that same object without
// touching the storage.
std::shared_ptr<UserModel> UserModel::Instance() {
    if (instance) return instance;
    Storage* storage = ServiceSlot<IPlayerStorage>::Get().PlayerStorage();
    if (storage == nullptr) return nullptr;
    std::string why;
    // Null comes back both for a key that was never listed and for a text that does not read.
    // Contains tells the two apart below, so a first start logs no error.
    std::shared_ptr<UserModel> record = storage->Get<UserModel>(StorageKey, nullptr, &why);
    if (record) {
        instance = record;
    } else {
        if (storage->Contains(StorageKey)) {
            AppUtilities::Debugger::Error(
                "UserModel: the stored player record does not read ({0}); a new record "
                "replaces it",
                why);
        }
        // The new record is in memory only; the old stored text stays until a Save or KeepUserId
        // replaces it.
        instance = std::make_shared<UserModel>();
        instance->Intial();
    }
    // This entry lies outside the record and so outlives one that does not read. If the record was
    // replaced and its UserID is "", a kept "1042" becomes the UserID; a record that has an id of
    // its own keeps it. The check runs only on the call that sets the instance.
    const std::string keptUserId = engine::PlayerPrefs::GetString(UserIdKey);
    if ((!instance->UserID || instance->UserID->empty()) && !keptUserId.empty()) {
        AppUtilities::Debugger::Warn("UserModel: the player record has no user id; the one kept on its own is used");
        instance->UserID = keptUserId;
    }
    return instance;
}

// Writes the id to both places, the record and the separate entry. Each is compared first, so a
// repeated call with the same id costs no disk write.
bool UserModel::KeepUserId(const std::string& userId) {
    const std::shared_ptr<UserModel> record = Instance();
    // A null UserID counts as empty here, so an empty `userId` does not count as a change to it.
    const bool recordChanged = record && record->UserID.value_or("") != userId;
    const bool entryChanged = engine::PlayerPrefs::GetString(UserIdKey) != userId;
    if (!recordChanged && !entryChanged) return true;
    // Set before either save below, so that the one disk write carries the entry together with the
    // record.
    engine::PlayerPrefs::SetString(UserIdKey, userId);
    // Without a record only the entry is written; Instance takes the id from it later if the
    // loaded or new record has none.
    if (!record) {
        if (engine::PlayerPrefs::Save()) return true;
        AppUtilities::Debugger::Error("UserModel: the user id could not be written to disk; the next save tries again");
        return false;
    }
    record->UserID = userId;
    Storage* storage = ServiceSlot<IPlayerStorage>::Get().PlayerStorage();
    storage->Set(StorageKey, record);
    return storage->Save();
}

// Gives the values of a new player, several of which differ from an empty record: Level 1, the
// guide needed, music, sound and turbo on. The device service must be in its slot before this
// runs, as the device id and country come from it.
void UserModel::Intial() {
    // An empty id is what lets Instance fill in the separately kept one.
    UserID = "";
    DeviceID = ServiceSlot<IDevice>::Get().DeviceId();
    FacebookLoginTrack = false;
    FacebookUserId = "";
    FacebookLoginedUserId = "";
    FacebookAccessToken = "";
    FacebookEmail.reset();
    FacebookName = "";
    FacebookAvaterUrl = "";
    Level = 1;
    Chip = 0;
    InstallReferrer = "";
    LaunchCount = 0;
    AF_Source = "";
    NeedNewUserGuide = true;
    IsRated = false;
    RatePopTime = "";
    FacebookLoginGuidePopLevel = 0;
    SlotMachinesData = std::make_shared<::SlotMachinesData>();
    // The list is made present but empty, as opposed to null. The lookup methods cope with either.
    SlotMachinesData->SlotMachineData.emplace();
    PromotesData = std::make_shared<::PromotesData>();
    PromotesData->PromoteData.emplace();
    WheelSaleOfferItemId = 0;
    LumoraEventData_NewSlot = std::make_shared<::LumoraEventData_NewSlot>();
    WinnerChallengeData_NewEvent = std::make_shared<::WinnerChallengeData_NewEvent>();
    // These four stay null until their GetRefresh method is first called.
    LumoraEventData_SpinCollectChallenge.reset();
    LumoraEventData_LuckyEggsChallenge.reset();
    LumoraEventData_LumoraChallenge.reset();
    LumoraEventData_Jackpot.reset();
    VideoBonusData = std::make_shared<::VideoBonusData>();
    // The earliest date makes the first RefreshInterstitialCounter call see a new day and start
    // the count.
    InterstitialRefreshTime = LocalDateTime::MinValue();
    InterstitialTimesEveryday = 0;
    InterstitialShowTime = LocalDateTime::MinValue();
    IsMusic = true;
    IsSound = true;
    IsNoNotification = false;
    IsTurbo = true;
    IsNoBroadcastMessage = false;
    IsNoShare = false;
    Language.reset();
    Country = ServiceSlot<IDevice>::Get().Country();
    TimeZoneFixed = false;
    BaseUtcOffset = 0;
    UserLog_NeedUpload = false;
    UserLog_Fail_Count = 0;
    AppUtilities::Debugger::Warn("DeviceID {0}", DeviceID);
}

// Empties the account fields only. UserID and FacebookLoginTrack stay as they are, and nothing is
// stored until a Save. The email becomes an empty text here, whereas Intial leaves it null.
void UserModel::FacebookLoginInitial() {
    FacebookUserId = "";
    FacebookLoginedUserId = "";
    FacebookAccessToken = "";
    FacebookEmail = "";
    FacebookName = "";
    FacebookAvaterUrl = "";
}

// Stores the shared instance if there is one and never loads or creates it. With `IsStorageSave`
// false the record reaches the preferences store in memory but not the disk, which suits several
// changes in a row followed by one StorageSave.
void UserModel::Save(bool IsStorageSave) {
    Storage* storage = ServiceSlot<IPlayerStorage>::Get().PlayerStorage();
    if (storage == nullptr || !instance) return;
    storage->Set(StorageKey, instance);
    if (IsStorageSave) storage->Save();
}

// Writes what was set earlier and does not serialise the record again: a field changed after the
// last Save(false) is not part of it.
void UserModel::StorageSave() {
    if (Storage* storage = ServiceSlot<IPlayerStorage>::Get().PlayerStorage()) storage->Save();
}

namespace {

// The machine built into the application.
bool IsBuiltIn(std::int32_t version) { return version == 1; }

std::shared_ptr<SlotMachineData> NewSlotMachineData(std::int32_t version, const std::optional<std::string>& name) {
    auto found = std::make_shared<SlotMachineData>();
    found->Name = name;
    found->Version = version;
    found->IsLocal = IsBuiltIn(version);
    found->MachineItemDownloadVersion = 0;
    found->IsMachineItemDownloadComplete = false;
    found->MachineDownloadVersion = 0;
    found->IsMachineDownloadComplete = false;
    // The constructor's value is 0, which is also a valid index; -1 keeps a new machine apart from
    // one last played at index 0.
    found->LastBetindex = -1;
    return found;
}

}  // namespace

// Finds the machine's entry or appends a new one, so asking is enough to make the machine part of
// the player record. `name` is used only for a new entry; an existing one keeps its name. Use
// SlotMachineDataPeek to look without adding.
std::shared_ptr<SlotMachineData> UserModel::SlotMachineDataGet(std::int32_t version,
                                                               const std::optional<std::string>& name) {
    if (!SlotMachinesData) SlotMachinesData = std::make_shared<::SlotMachinesData>();
    auto& list = SlotMachinesData->SlotMachineData;
    if (!list) list.emplace();
    std::shared_ptr<SlotMachineData> found;
    for (const auto& entry : *list) {
        // Null entries are skipped, and with two entries of the same version the first one counts.
        if (entry && entry->Version == version) {
            found = entry;
            break;
        }
    }
    if (!found) {
        found = NewSlotMachineData(version, name);
        list->push_back(found);
    }
    // Worked out again on each lookup, so a stored flag has no say: version 1 gives true, version
    // 7 false.
    found->IsLocal = IsBuiltIn(found->Version);
    return found;
}

// An existing entry is returned itself, so changes to it reach the player record, and its IsLocal
// is set even though the method is const. For an unknown version the result is a detached record
// with no name; changes to that one are lost.
std::shared_ptr<SlotMachineData> UserModel::SlotMachineDataPeek(std::int32_t version) const {
    if (SlotMachinesData && SlotMachinesData->SlotMachineData) {
        for (const auto& entry : *SlotMachinesData->SlotMachineData) {
            if (entry && entry->Version == version) {
                entry->IsLocal = IsBuiltIn(version);
                return entry;
            }
        }
    }
    return NewSlotMachineData(version, std::nullopt);
}

// Finds or appends like SlotMachineDataGet, with the name as the key. A null name matches only an
// entry whose name is null, not one with an empty name.
std::shared_ptr<PromoteData> UserModel::PromoteDataGet(const std::optional<std::string>& promoteName) {
    if (!PromotesData) PromotesData = std::make_shared<::PromotesData>();
    auto& list = PromotesData->PromoteData;
    if (!list) list.emplace();
    for (const auto& entry : *list) {
        if (entry && entry->PromoteName == promoteName) return entry;
    }
    auto created = std::make_shared<PromoteData>();
    created->PromoteName = promoteName;
    created->PromoteVersion = 0;
    list->push_back(created);
    return created;
}

// Holds the state of one slot version at a time. With Version 12 and PopCount 3, a call for 13
// resets the same object to PopCount 0 and not played; a later call for 12 starts from 0 again, as
// the old count is gone. Pointers handed out earlier see the reset too.
std::shared_ptr<::LumoraEventData_NewSlot> UserModel::LumoraEventData_NewSlot_GetRefresh(std::int32_t slotVersion) {
    if (!LumoraEventData_NewSlot) LumoraEventData_NewSlot = std::make_shared<::LumoraEventData_NewSlot>();
    if (LumoraEventData_NewSlot->Version != slotVersion) {
        LumoraEventData_NewSlot->Version = slotVersion;
        LumoraEventData_NewSlot->PopCount = 0;
        LumoraEventData_NewSlot->IsPlayed = false;
        LumoraEventData_NewSlot->DownloadVersion = 0;
    }
    return LumoraEventData_NewSlot;
}

// Asking for another version gives null and leaves the held state alone, where
// LumoraEventData_NewSlot_GetRefresh would wipe it.
std::shared_ptr<::LumoraEventData_NewSlot> UserModel::LumoraEventData_NewSlot_Get(std::int32_t slotVersion) const {
    if (LumoraEventData_NewSlot && LumoraEventData_NewSlot->Version == slotVersion) return LumoraEventData_NewSlot;
    return nullptr;
}

namespace {

// Takes the field by reference, so the new object is stored in the record and later calls return
// the same one. An existing object is returned unchanged.
template <class R>
std::shared_ptr<R> MadeOnFirstUse(std::shared_ptr<R>& slot) {
    if (!slot) slot = std::make_shared<R>();
    return slot;
}

}  // namespace

std::shared_ptr<::LumoraEventData_SpinCollectChallenge> UserModel::LumoraEventData_SpinCollectChallenge_GetRefresh() {
    return MadeOnFirstUse(LumoraEventData_SpinCollectChallenge);
}

std::shared_ptr<::LumoraEventData_LuckyEggsChallenge> UserModel::LumoraEventData_LuckyEggsChallenge_GetRefresh() {
    return MadeOnFirstUse(LumoraEventData_LuckyEggsChallenge);
}

std::shared_ptr<::LumoraEventData_LumoraChallenge> UserModel::LumoraEventData_LumoraChallenge_GetRefresh() {
    return MadeOnFirstUse(LumoraEventData_LumoraChallenge);
}

std::shared_ptr<::LumoraEventData_Jackpot> UserModel::LumoraEventData_Jackpot_GetRefresh() {
    return MadeOnFirstUse(LumoraEventData_Jackpot);
}

// Intial already makes this record and VideoBonusData, so creation here matters for a loaded
// player record whose text lacked the element.
std::shared_ptr<::WinnerChallengeData_NewEvent> UserModel::WinnerChallengeData_NewEvent_GetRefresh() {
    return MadeOnFirstUse(WinnerChallengeData_NewEvent);
}

std::shared_ptr<::VideoBonusData> UserModel::VideoBonusData_GetRefresh() { return MadeOnFirstUse(VideoBonusData); }

// Compares calendar days, not elapsed hours: a count refreshed at 23:50 goes back to 0 at 00:10
// the next day. If the clock is set back to an earlier day, the count stays until the day after
// the stored one. Call it before relying on InterstitialTimesEveryday, which nothing else here
// brings up to date.
void UserModel::RefreshInterstitialCounter() {
    const LocalDateTime now = LocalDateTime::Now();
    if (now.Date() > InterstitialRefreshTime.Date()) {
        InterstitialRefreshTime = now;
        InterstitialTimesEveryday = 0;
    }
}

// A loaded record carries the country of the time it was saved; this replaces it with the device's
// present one, in memory until the next Save.
void UserModel::CountryRefresh() { Country = ServiceSlot<IDevice>::Get().Country(); }
