#pragma once
// The app's one contact with the attribution network: it reports the named events (first-launch steps, videos,
// bankrupt bonuses, rating, social login, levels, purchases) with the common parameters, learns the install's
// media source from the conversion data (UserModel::AF_Source, reported to the game server with "setChannel"),
// and hands a gift code found in deep-link data to the deep-link handler as the link
// "slotsoflumora://?giftcode=<code>".
//
// One live wrapper (Instance), set when it wakes; it installs itself as the IAttribution service then and
// removes itself when it is destroyed. Its log lines go through Debugger::Warn. What it logs of the conversion
// and deep-link data is masked: only "af_status" and "media_source" keep their values, every other value (a
// gift code among them) shows as "***". A gift code that the deep-link handler would refuse (see
// NativeMessageReceiver::IsGiftCodeValid) is not handed on. Waits count real time. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/services/IAttribution.h"
#include "platform/attribution/AttributionSdk.h"
#include "platform/engine/objects/Component.h"
#include "platform/engine/time/Routine.h"

class AppsFlyerManager : public engine::Component, public IAttribution, public attribution::ConversionReceiver {
public:
    static inline AppsFlyerManager* Instance = nullptr;
    static constexpr const char* AppId = "com.quintaro.slots";

    static inline std::string AppsFlyerConversionData;
    static inline std::string Giftcode;
    static inline bool IsTrack_LoginSucess = false;
    static inline bool IsTrack_RoveradSuccess = false;
    static inline bool IsTrack_ClickSpin = false;
    static inline bool IsTrack_FirstSpinSuccess = false;
    std::vector<std::int32_t> Track_Levels;

    // The environment's LUMORA_ATTRIBUTION_DEV_KEY when set, else the build's setting.
    static std::string DevKey();
    // Forgets the run's statics (tests).
    static void ResetStatics();

    bool Track_IsValid() const;

    void SetUserID(const std::string& id) override;
    attribution::EventValues Track_GetCommonInfo() const;
    static std::string Track_GetCommonInfoString(const attribution::EventValues& values);

    void Track_Lanch();
    void Track_Loading(std::int32_t time) override;
    void Track_LoginSucess() override;
    void Track_RoveradSuccess() override;
    void Track_ClickSpin() override;
    void Track_FirstSpinSuccess() override;
    void Track_Rewardedvideo() override;
    void Track_BankruptBonus() override;
    void Track_RateUs() override;
    void TrackLogin_Facebook(const std::string& userId, const std::string& userName, const std::string& FBID,
                             const std::string& FBEmail) override;
    void Track_Level(std::int32_t level) override;
    void Track_Price(double price) override;
    void TrackIAP(const std::string& price, const std::string& count, const std::string& ProductId) override;
    void TrackIAP_Device(const std::string& price, const std::string& count, const std::string& ProductId);

    static void DispatchAppsFlyerGetConversion();
    void OnAppsFlyerGetConversion();

    // attribution::ConversionReceiver
    void onConversionDataSuccess(const std::string& conversionData) override;
    void onConversionDataFail(const std::string& error) override;
    void onAppOpenAttribution(const std::string& attributionData) override;
    void onAppOpenAttributionFailure(const std::string& error) override;

    // Callback data as it may be logged: see the header comment.
    static std::string MaskCallbackData(const std::string& data);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnAFReceivedConversionData(const std::string& conversionData);
    engine::Routine LaunchProcess();
    engine::Routine ChannelProcess();
    engine::Routine Giftcode_Process(std::string giftcode);
    // The player record's LaunchCount is at most 1.
    bool IsFirstLaunch() const;
    // Sends a first-launch event once per run.
    void SendFirstLaunchOnce(bool& sent, const std::string& event, std::string_view logFormat);
    void SendCommon(const std::string& event, std::string_view logFormat);
};
