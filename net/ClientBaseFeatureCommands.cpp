// The machine feature commands of the game-server client: a choice of the player (a free-spin type, a box, a
// card, a wheel spin, a jackpot pick, a re-spin count, a feature continued or collected) sent to the machine's
// room, whose outcome the server decides. The screen waits on each answer: every one arms the reply watchdog for
// its own answer (CommandSpec::OwnAnswer).
#include <string_view>

#include "app/services/IGameScreen.h"
#include "app/services/ServiceSlot.h"
#include "net/ClientBase.h"
#include "protocol/ProtoMessages.h"

namespace {

using Log = ClientBase::CommandLog;

// A choice whose screen waits (notice) waits for its own answer: another reply does not end the wait.
constexpr ClientBase::CommandSpec Room(std::string_view command, bool notice, Log log) {
    return {command, ClientBase::CommandTarget::Room, notice, log, {}, notice};
}

// A command with the sender's own log line (see CommandSpec::OwnLine).
constexpr ClientBase::CommandSpec Room(std::string_view command, bool notice, std::string_view ownLine) {
    return {command, ClientBase::CommandTarget::Room, notice, Log::Own, ownLine, notice};
}

}  // namespace

// ---- free-spin start tips, intrusion results and mini games

void ClientBase::Zidorizovirizavi_Card(std::int32_t index) {
    ProtoMessage::CardReq request;
    request.index = index;
    SendCommand(Room("card", true, Log::WithParams), &request);
}

void ClientBase::Roravaz5_RandomFeature() { SendCommand(Room("dragonRandomFeature", true, Log::Short)); }

void ClientBase::Zovezuzudev_IntrusionResult(std::int32_t inFeatureMode) {
    ProtoMessage::RhinoIntrusionResultReq request;
    request.feature_mode = inFeatureMode;
    SendCommand(Room("rhinoIntrusionResult", true, Log::WithParams), &request);
}

void ClientBase::Zuvazidozud_IntrusionResult(std::int32_t inFeatureMode) {
    ProtoMessage::SandsIntrusionResultReq request;
    request.feature_mode = inFeatureMode;
    if (inFeatureMode > 0) request.room_id = ServiceSlot<IGameScreen>::Get().GameRommId();
    SendCommand(Room("sandsIntrusionResult", true, Log::WithParams), &request);
}

void ClientBase::Dozoduza_MiniGameReq(std::int32_t selectIndex) {
    ProtoMessage::DozoduzaMiniGameReq request;
    request.select = selectIndex;
    SendCommand(Room("dozoduzaMiniGame", true, "dozoduzaMiniGameReq ExtensionRequest params {0}"), &request);
}

void ClientBase::Didaverurida_FreeSpinFeature(std::int32_t inFeatureMode) {
    ProtoMessage::DeduzezeFeatureReq request;
    request.feature_mode = inFeatureMode;
    SendCommand(Room("deduzezeFeature", true, Log::WithParams), &request);
}

void ClientBase::Dozozaderez_FreeSpinFeature(std::int32_t inFeatureMode) {
    ProtoMessage::ForestFeatureReq request;
    request.feature_mode = inFeatureMode;
    SendCommand(Room("forestFeature", true, Log::WithParams), &request);
}

void ClientBase::Zuvudederive_FreeSpinFeature(std::int32_t inFeatureMode) {
    ProtoMessage::WhalesFeatureReq request;
    request.feature_mode = inFeatureMode;
    SendCommand(Room("whalesFeature", true, Log::WithParams), &request);
}

void ClientBase::Zoredi_MiniGame() { SendCommand(Room("zorediMiniGame", true, Log::Short)); }

void ClientBase::Ridur88_Feature(std::int32_t featureMode) {
    ProtoMessage::DiceFeatureReq request;
    request.feature_mode = featureMode;
    SendCommand(Room("diceFeature", true, "Ridur88_Feature diceFeature ExtensionRequest"), &request);
}

void ClientBase::Ridur88_DiceMiniGame() {
    SendCommand(Room("diceMiniGame", true, "Ridur88_Feature diceMiniGame ExtensionRequest"));
}

void ClientBase::Virada_ViradaFeatureConfig() { SendCommand(Room("viradaFeatureConfig", true, Log::WithText)); }

void ClientBase::Virada_ViradaFeature() { SendCommand(Room("viradaFeature", true, Log::WithText)); }

void ClientBase::Duzezare_Feature(const std::optional<std::vector<std::int32_t>>& index) {
    ProtoMessage::DuzEzareFeatureReq request;
    if (index) request.index = *index;
    SendCommand(Room("duzEzareFeature", true, Log::WithParams), &request);
}

void ClientBase::Revaviveder_Feature() { SendCommand(Room("hatFeature", true, Log::WithText)); }

void ClientBase::Dazezuvivud_Feature(std::int32_t feature_mode) {
    ProtoMessage::DozivuvFeatureReq request;
    request.feature_mode = feature_mode;
    SendCommand(Room("dozivuvFeature", true, Log::WithParams), &request);
}

void ClientBase::Rurozevuzura_Feature(std::int32_t feature_mode) {
    ProtoMessage::TreeFeatureReq request;
    request.feature_mode = feature_mode;
    SendCommand(Room("treeFeature", true, Log::WithParams), &request);
}

void ClientBase::RivaveRize_Feature(std::int32_t type) {
    ProtoMessage::StarFeatureReq request;
    request.feature_mode = type;
    SendCommand(Room("starFeature", true, "RivaveRize starFeature ExtensionRequest params {0}"), &request);
}

void ClientBase::RivaveRize_StarBoughtGame() {
    SendCommand(Room("starBoughtGame", true, "RivaveRize starBoughtGame ExtensionRequest {0}"));
}

void ClientBase::VureridUvavu_FeatureSelect(std::int32_t feature_mode) {
    ProtoMessage::CommonInteger request;
    request.value = feature_mode;
    SendCommand(Room("risingFeature", true, Log::WithParams), &request);
}

void ClientBase::ReziVizura_RespinAddCount() { SendCommand(Room("chargeReSpin", true, Log::WithParams)); }

void ClientBase::Vozirudove_Feature() { SendCommand(Room("evilFeature", true, Log::WithText)); }

void ClientBase::Vozirudove_Pick() { SendCommand(Room("evilPick", true, Log::WithText)); }

void ClientBase::Ridazizu_Feature(bool isContinue) {
    ProtoMessage::CommonBoolean request;
    request.value = isContinue;
    SendCommand(Room("markFeature", true, "Ridazizu markFeature ExtensionRequest params {0}"), &request);
}

void ClientBase::Davevu_FreespinSelect(std::int32_t selectType) {
    ProtoMessage::CommonInteger request;
    request.value = selectType;
    SendCommand(Room("davevuFeature", true, "Davevu davevuFeature ExtensionRequest params {0}"), &request);
}

void ClientBase::Rurozeror_Feature() { SendCommand(Room("zoveDovoFeature", true, Log::None)); }

void ClientBase::DuzuRoza_FeatureReq(bool start, std::int32_t mode) {
    ProtoMessage::ZivudirFeatureReq request;
    request.start = start;
    request.mode = mode;
    SendCommand(Room("zivudirFeature", true, Log::None), &request);
}

// ---- jackpot picks (the three pick messages are the same on the wire: the index in field 1)

void ClientBase::Didaverurida_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::DeduzezeJackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("deduzezeJackpotSelect", true, Log::None), &request);
}

void ClientBase::L88zuzevadu_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::DeduzezeJackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("bowlJackpotSelect", true, Log::None), &request);
}

void ClientBase::ReDedUv_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::ZidudSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("zidudJackpotSelect", true, Log::None), &request);
}

void ClientBase::Zuvidararurudoz_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("blessingJackpotSelect", true, Log::WithParams), &request);
}

void ClientBase::DeraVozud_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("queenJackpotSelect", true, Log::WithParams), &request);
}

void ClientBase::Rurozevuzura_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("treeJackpotSelect", true, Log::WithParams), &request);
}

void ClientBase::VurivuzOdarazed_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(
        Room("eternityJackpotSelect", true, "VurivuzOdarazed eternityJackpotSelect ExtensionRequest params {0}"),
        &request);
}

void ClientBase::VozudIzArivi_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("phoenixJackpotSelect", true, "VozudIzArivi phoenixJackpotSelect ExtensionRequest params {0}"),
                &request);
}

void ClientBase::VureridUvavu_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("risingJackpotSelect", true, Log::WithParams), &request);
}

void ClientBase::Vozirudove_JackpotSelect(std::int32_t selectIndex) {
    ProtoMessage::JackpotSelectReq request;
    request.index = selectIndex;
    SendCommand(Room("evilJackpotSelect", true, "Vozirudove evilJackpotSelect ExtensionRequest params {0}"), &request);
}
