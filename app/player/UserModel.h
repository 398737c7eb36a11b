#pragma once
// The one persistent, per-device record of the player, stored as XML through the application root's Storage
// under the key "__UserModel". Every field below is a child element named after it; records and lists nest as
// SerializerHelper writes them. FacebookAccessToken is held for the run only: it is not in the field table, so
// it is never stored nor shown in any XML or dump of the record.
//
// The live record is `instance`, loaded or created by the first Instance() call after the application root has
// opened its storage; all changes are made on it in place. The storage is the one the application root installs
// (IPlayerStorage); a new record's device id and country come from the device (IDevice).
//
// The user id the server assigns is also kept in a preferences entry of its own (UserIdKey, outside the storage's
// root), written the moment the server gives it (KeepUserId): damage to the stored record never costs the player
// the account, since a record that comes back without a user id takes it from there.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/player/LumoraEventData_Jackpot.h"
#include "app/player/LumoraEventData_LuckyEggsChallenge.h"
#include "app/player/LumoraEventData_LumoraChallenge.h"
#include "app/player/LumoraEventData_NewSlot.h"
#include "app/player/LumoraEventData_SpinCollectChallenge.h"
#include "app/player/PromotesData.h"
#include "app/player/SlotMachinesData.h"
#include "app/player/VideoBonusData.h"
#include "app/player/WinnerChallengeData_NewEvent.h"
#include "app/player/XmlRecord.h"
#include "app/text/LocalDateTime.h"

class Storage;

class UserModel : public XmlRecord<UserModel> {
public:
    static constexpr std::string_view XmlClassName = "UserModel";
    static constexpr const char* StorageKey = "__UserModel";
    static constexpr const char* UserIdKey = "__UserModel.UserID";

    // The live record (not stored).
    static inline std::shared_ptr<UserModel> instance;

    std::optional<std::string> UserID;
    std::optional<std::string> DeviceID;
    bool FacebookLoginTrack = false;
    std::optional<std::string> FacebookUserId;
    std::optional<std::string> FacebookLoginedUserId;
    // Filled by the social login for the current run only; never stored or logged.
    std::optional<std::string> FacebookAccessToken;
    std::optional<std::string> FacebookEmail;
    std::optional<std::string> FacebookName;
    std::optional<std::string> FacebookAvaterUrl;
    std::int32_t Level = 0;
    std::int32_t Chip = 0;
    std::optional<std::string> InstallReferrer;
    std::int32_t LaunchCount = 0;
    std::optional<std::string> AF_Source;
    bool NeedNewUserGuide = false;
    bool IsRated = false;
    std::optional<std::string> RatePopTime;
    std::int64_t FacebookLoginGuidePopLevel = 0;
    std::shared_ptr<::SlotMachinesData> SlotMachinesData;
    std::shared_ptr<::PromotesData> PromotesData;
    std::int32_t WheelSaleOfferItemId = 0;
    std::shared_ptr<::LumoraEventData_NewSlot> LumoraEventData_NewSlot;
    std::shared_ptr<::WinnerChallengeData_NewEvent> WinnerChallengeData_NewEvent;
    std::shared_ptr<::LumoraEventData_SpinCollectChallenge> LumoraEventData_SpinCollectChallenge;
    std::shared_ptr<::LumoraEventData_LuckyEggsChallenge> LumoraEventData_LuckyEggsChallenge;
    std::shared_ptr<::LumoraEventData_LumoraChallenge> LumoraEventData_LumoraChallenge;
    std::shared_ptr<::LumoraEventData_Jackpot> LumoraEventData_Jackpot;
    std::shared_ptr<::VideoBonusData> VideoBonusData;
    LocalDateTime InterstitialRefreshTime;
    std::int32_t InterstitialTimesEveryday = 0;
    LocalDateTime InterstitialShowTime;
    bool IsMusic = false;
    bool IsSound = false;
    bool IsNoNotification = false;
    bool IsTurbo = false;
    bool IsNoBroadcastMessage = false;
    bool IsNoShare = false;
    std::optional<std::string> Language;
    std::optional<std::string> Country;
    bool TimeZoneFixed = false;
    std::int64_t BaseUtcOffset = 0;
    bool UserLog_NeedUpload = false;
    std::int32_t UserLog_Fail_Count = 0;

    static std::vector<SerializerField> Describe();

    // The live record; null (and nothing cached) while the application root's storage is not open.
    static std::shared_ptr<UserModel> Instance();

    // The values of a new record; logs the warning "DeviceID {0}".
    void Intial();
    // Forgets the social login identity and token.
    void FacebookLoginInitial();

    // Sets the live record in the application root's storage; with IsStorageSave also saves the storage (the
    // record and the key list then reach the disk together). Nothing without a storage or a live record.
    static void Save(bool IsStorageSave);
    static void StorageSave();
    // The user id the server assigned at a login: set in the live record (when the storage is open) and in
    // UserIdKey, and written to disk at once when it changed. False (logged) when it could not reach the disk.
    static bool KeepUserId(const std::string& userId);

    std::shared_ptr<SlotMachineData> SlotMachineDataGet(std::int32_t version, const std::optional<std::string>& name);
    // The stored record of a machine, or, for a machine the player never had, a fresh record that is not stored
    // (looking at another player's win there keeps the player's records as they are).
    std::shared_ptr<SlotMachineData> SlotMachineDataPeek(std::int32_t version) const;
    std::shared_ptr<PromoteData> PromoteDataGet(const std::optional<std::string>& promoteName);
    std::shared_ptr<::LumoraEventData_NewSlot> LumoraEventData_NewSlot_GetRefresh(std::int32_t slotVersion);
    std::shared_ptr<::LumoraEventData_NewSlot> LumoraEventData_NewSlot_Get(std::int32_t slotVersion) const;
    std::shared_ptr<::LumoraEventData_SpinCollectChallenge> LumoraEventData_SpinCollectChallenge_GetRefresh();
    std::shared_ptr<::LumoraEventData_LuckyEggsChallenge> LumoraEventData_LuckyEggsChallenge_GetRefresh();
    std::shared_ptr<::LumoraEventData_LumoraChallenge> LumoraEventData_LumoraChallenge_GetRefresh();
    std::shared_ptr<::LumoraEventData_Jackpot> LumoraEventData_Jackpot_GetRefresh();
    std::shared_ptr<::WinnerChallengeData_NewEvent> WinnerChallengeData_NewEvent_GetRefresh();
    std::shared_ptr<::VideoBonusData> VideoBonusData_GetRefresh();

    // A new local day (later than the day of InterstitialRefreshTime) restarts the daily interstitial count.
    void RefreshInterstitialCounter();
    void CountryRefresh();
};
