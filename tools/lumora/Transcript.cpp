/*
 * Turns what a running session does into readable text lines on an output stream, and passes part
 * of it to an optional recorder. Input comes in three ways: bus events reach the handlers
 * registered in the constructor, the screen listener reports openings, closings and shown texts,
 * and Observe polls the loading screen, guide, machine and coins for changes. Lines go through
 * Line or Detail to Write, where the clock prefix and flushing are decided, while Summary goes to
 * Write directly. The state kept between calls (last texts, open pop-ups and scenes, last start-up
 * step, coin ledger) is what lets a repeat be told from news. Handlers and listener hold this
 * object's address, so the destructor removes them again.
 */
#include "tools/lumora/Transcript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>
#include <utility>

#include "app/payloads/PurchasingProblemsEventData.h"
#include "app/payloads/SpinEventData.h"
#include "app/payloads/StartupStepEventData.h"
#include "app/player/UserModel.h"
#include "app/replies/Svr_ChipsUpdateEventData.h"
#include "app/replies/Svr_NetworkEventData.h"
#include "app/runtime/Utility.h"
#include "app/scenes/ConfigSceneModel.h"
#include "app/scenes/LoadingControllers.h"
#include "app/scenes/MainController.h"
#include "app/services/IClientState.h"
#include "app/services/IGuideService.h"
#include "app/services/ServiceSlot.h"
#include "app/text/NumberFormatter.h"
#include "app/text/StringFormat.h"
#include "bonuses/BonusDaily.h"
#include "bonuses/BonusHourlySpin.h"
#include "bonuses/GuideControllers.h"
#include "bonuses/LumoraEventVideoBonus.h"
#include "bonuses/broadcast/TopBarBroadcastMessage.h"
#include "bonuses/broadcast/TopBarBroadcastMessage_R.h"
#include "bonuses/inbox/InboxControllers.h"
#include "events/LumoraEventsControllers.h"
#include "lobby/favourites/FavoMachinesEditControllers.h"
#include "lobby/home/BottomBarHome.h"
#include "lobby/home/HomeLoginChain.h"
#include "machines/kit/jackpot/BowlLanding.h"
#include "machines/kit/hold/HoldAndSpinMachine.h"
#include "machines/kit/jackpot/JackpotBowlMeter.h"
#include "machines/kit/jackpot/JackpotPickPopup.h"
#include "machines/kit/jackpot/JackpotWonPopup.h"
#include "machines/kit/jackpot/LineJackpotMachine.h"
#include "machines/kit/registry/MachineRegistry.h"
#include "machines/kit/reels/ReelIntrusion.h"
#include "machines/kit/series/SuperFreeSpinBet.h"
#include "machines/kit/series/WheelPopup.h"
#include "net/ClientBase.h"
#include "net/ClientGameSlot.h"
#include "net/NetEvents.h"
#include "net/NetSettings.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/SceneManager.h"
#include "platform/engine/time/Time.h"
#include "platform/engine/ui/Text.h"
#include "protocol/ProtoMessages.h"
#include "replay/BroadcastMessage_DetailControllers.h"
#include "slots/engine/SlotMachineController.h"
#include "slots/scene/BottomBar.h"
#include "slots/scene/tips/FreeSpinLayer_Add.h"
#include "slots/scene/tips/FreeSpinLayer_End.h"
#include "slots/scene/tips/FreeSpinLayer_Start.h"
#include "slots/scene/GamePlayControllers.h"
#include "slots/scene/tips/JackpotLayer_Get.h"
#include "slots/scene/tips/LineRewardTip.h"
#include "slots/scene/tips/TipBigWin.h"
#include "slots/scene/tips/TipFreeSpinEndStart.h"
#include "slots/scene/tips/TipFreeSpinStartStart.h"
#include "slots/scene/tips/TipJackpotGot.h"
#include "slots/scene/tips/TipPayTable.h"
#include "slots/scene/tips/TopTip.h"
#include "tools/lumora/SessionRecord.h"
#include "tools/lumora/SessionExit.h"
#include "ui/jackpot/TierBetLocks.h"
#include "ui/topbar/TopBar.h"

namespace {

// A null reference counts as inactive, so callers may pass an object that has not been set.
bool Active(const engine::Ref<engine::GameObject>& object) { return object != nullptr && object->activeInHierarchy(); }

std::string Coins(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }

// Which entry of a server list of several the chosen server is (the first naming its host and port), among which
// weights.
std::string ListEntryChosen(const std::vector<ClientBase::ServicesItem>& services, const std::string& host, int port) {
    // The entry number is counted from 1, which leaves 0 to mean that no entry has this host and
    // port. With weights 3 and 1 and the second entry matching, the text reads "a server list of 2
    // entries, weights 3, 1: entry 2 drawn".
    std::string weights;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < services.size(); ++i) {
        weights += (i == 0 ? "" : ", ") + std::to_string(services[i].weight);
        // The test for 0 keeps the first match when two entries name the same host and port; the
        // loop still runs on, because every weight belongs in the text.
        if (chosen == 0 && services[i].host == host && services[i].sfsPort == port) chosen = i + 1;
    }
    return "a server list of " + std::to_string(services.size()) + " entries, weights " + weights + ": entry " +
           std::to_string(chosen) + " drawn";
}

// A batched transcript's lines reach the file at most this late (and at once at a summary or the end).
constexpr std::chrono::milliseconds kBatchFlush{20};

// The loading screen's two pop-ups, reported by name, and the texts their lines name.
constexpr std::string_view kSocialTip = "FacebookLoginTip";
// The paths of texts inside the two pop-ups are reported through Shown, which stores them without
// writing a line. Opened reads them back when it builds the pop-up's line, so a text has to be
// reported before its pop-up to appear there.
constexpr std::string_view kSocialTipBonus = "FacebookLoginTip/FacebookBonusTex";
constexpr std::string_view kLostDialog = "LoginLostTip";
constexpr std::string_view kLostDialogTitle = "LoginLostTip/Tittle";

// The places of the shared screen whose texts are written as their own lines, with the line's start; each machine's
// entry names its own (MachineRegistry::TranscriptLines).
constexpr std::pair<std::string_view, std::string_view> kOwnLines[] = {
    {TopBar::ShownCoins, "top bar coins: "},
    {TopBar::ShownLevel, "top bar level: "},
    {TopBar::ShownExp, "top bar experience: "},
    {TopBar::ShownLevelUp, "level-up panel: "},
    {TopTip::ShownAt, "top tip: "},
    {LineRewardTip::ShownAt, "win line tip: "},
    {TipBigWin::ShownAt, "big-win pop-up: "},
    {TipFreeSpinStartStart::ShownAt, "free-spin start pop-up: "},
    {TipFreeSpinEndStart::ShownAt, "free-spin end pop-up: "},
    {TipPayTable::ShownAt, "pay table: "},
    {TipJackpotGot::ShownAt, "jackpot pop-up: "},
    {TopBarBroadcastMessage::ShownAt, "lobby ticker: "},
    {TopBarBroadcastMessage_R::ShownAt, "machine ticker: "},
    {TopBarBroadcastMessage_R::ShownAtJackpot, "machine ticker, jackpot: "},
    {FreeSpinLayer_Start::ShownAt, "free-spin start banner: "},
    {FreeSpinLayer_Add::ShownAt, "free-spin banner: "},
    {FreeSpinLayer_End::ShownAt, "free-spin end banner: "},
    {JackpotLayer_Get::ShownAt, "jackpot banner: "},
    {HoldAndSpinMachine::ShownReSpins, "re-spins: "},
    {HoldAndSpinMachine::ShownLocks, "jackpot locks: "},
    {HoldAndSpinMachine::ShownCollection, "chip collection: "},
    {ReelIntrusion::ShownAt, "reel intrusion: "},
    {LineJackpotMachine::ShownJackpotLine, "jackpot line: "},
    {SuperFreeSpinBet::Shown, "super free-spin bet: "},
    {WheelPopup::ShownAt, "wheel pop-up: "},
    {JackpotPickPopup::ShownAt, "jackpot pick: "},
    {JackpotWonPopup::ShownAt, "jackpot won pop-up: "},
    {BowlLanding::ShownAt, "scatter lands with its effect: "},
    {JackpotBowlMeter::ShownAt, "wild bowl: "},
    {TierBetLocks::ShownAt, "jackpot tier tip: "},
    {BottomBar::ShownBet, "bottom bar bet: "},
    {BottomBarHome::ShownHourly, "hourly bonus: "},
    {BottomBarHome::ShownInbox, "inbox badge: "},
    {FavoMachinesEditControllers::ShownTip, "favourites limit tip: "},
    // What a screen says when the server refused what it asked for.
    {BottomBar::ShownRefusal, "spin refused: "},
    {BottomBar::ShownFeatureRefusal, "feature refused: "},
    {BottomBarHome::ShownRefusal, "lobby bar refused: "},
    {HomeLoginChain::ShownRefusal, "social bonus refused: "},
    {BonusDaily::NoteShown, "daily bonus refused: "},
    {BonusHourlySpin::NoteShown, "hourly wheel refused: "},
    {LumoraEventVideoBonus::NoteShown, "video bonus page refused: "},
};

// The top bar's challenge bars, by the start of their places (a bar's own and its parts').
constexpr std::pair<std::string_view, std::string_view> kChallengeBars[] = {
    {"TopBar/DiamondBar", "spin-collect bar: "},
    {"TopBar/EggBar", "lucky-eggs bar: "},
    {"TopBar/LPowerBar", "card challenge bar: "},
    {"TopBar/WinnerChallenge", "winner challenge bar: "},
};

// The inbox's coin burst, by the routine the inbox reports it from.
constexpr std::pair<std::string_view, std::string_view> kInboxBursts[] = {
    {"OnInboxChipCollectProcess", "inbox: the gift's coins fly to the coin display"},
    {"OnStoreBuySucessProcess", "inbox: the bought coins fly to the coin display"},
};

// The pop-ups by the names the screen reports them with.
constexpr std::pair<std::string_view, std::string_view> kPopupNames[] = {
    {TipBigWin::ShownAt, "the big-win pop-up"},
    {TipFreeSpinStartStart::ShownAt, "the free-spin start pop-up"},
    {TipFreeSpinEndStart::ShownAt, "the free-spin end pop-up"},
    {TipPayTable::ShownAt, "the pay table"},
    {TipJackpotGot::ShownAt, "the jackpot pop-up"},
    {FreeSpinLayer_Start::ShownAt, "the free-spin start banner"},
    {FreeSpinLayer_End::ShownAt, "the free-spin end banner"},
    {JackpotLayer_Get::ShownAt, "the jackpot banner"},
    {"ClientUpdate", "the update notice"},
    {"FavoMachines", "the favourite machines"},
};

// The guide pop-up's dialogs, by their type.
constexpr std::pair<std::string_view, std::string_view> kGuideNames[] = {
    {GuideControllers::TypeFacebookLogin, "social-login invitation"},
    {GuideControllers::TypeFacebookLoginError, "social-account notice"},
    {GuideControllers::TypeBankrupt, "bankrupt bonus pop-up"},
    {GuideControllers::TypeClientUpdate, "update notice"},
    {GuideControllers::TypePurchasing, "\"Contacting Store\" pop-up"},
    {GuideControllers::TypePurchasingError, "purchase error notice"},
};

// The pop-up scenes by what they show, where the program describes them not otherwise.
const std::pair<const std::string&, std::string_view> kSceneNames[] = {
    {ConfigSceneModel::Rate, "rate-us page"},
    {ConfigSceneModel::Profile, "profile page"},
    {ConfigSceneModel::QuitNativeAd, "quit page"},
    {ConfigSceneModel::StoreSpecialTimeLimit, "time-limited store"},
    {ConfigSceneModel::FavoMachinesEdit, "favourites editor"},
    {ConfigSceneModel::BroadcastMessage_Detail, "broadcast detail page"},
};

// The events scene's pages, by their type.
constexpr std::pair<std::string_view, std::string_view> kEventPages[] = {
    {LumoraEventsControllers::TypeNewApp, "new-app notice"},
    {LumoraEventsControllers::TypeNewSlot, "new-machine notice"},
    {LumoraEventsControllers::TypeVideoBonus, "video bonus page"},
    {LumoraEventsControllers::TypeWinner, "winner challenge page"},
    {LumoraEventsControllers::TypeSpinCollect, "spin-collect challenge page"},
    {LumoraEventsControllers::TypeLuckyEggs, "lucky-eggs challenge page"},
    {LumoraEventsControllers::TypeLumora, "card challenge page"},
};

// Keys are compared whole and the first match wins. The table's length is deduced, so a table can
// grow without a change here. Places matched by their beginning, such as the challenge bars, need
// their own loop instead.
template <std::size_t N>
std::optional<std::string_view> Lookup(const std::pair<std::string_view, std::string_view> (&table)[N],
                                       std::string_view key) {
    // The returned view points at the text the table's entry refers to; nothing is copied.
    for (const auto& [name, value] : table)
        if (name == key) return value;
    return std::nullopt;
}

// "SlotMachineItem_2/Download" (or under "FavoMachines/"): the machine's code; 0 for any other place.
int DownloadCode(std::string_view where) {
    constexpr std::string_view tile = "SlotMachineItem_";
    constexpr std::string_view download = "/Download";
    const auto at = where.find(tile);
    // The length is tested before the suffix is cut, since the subtraction would wrap around for a
    // place shorter than "/Download".
    if (at == std::string_view::npos || where.size() < download.size() ||
        where.substr(where.size() - download.size()) != download)
        return 0;
    // What lies between the tile's name and the suffix. For
    // "FavoMachines/SlotMachineItem_12/Download" the tile is found at 13 and the digits are "12".
    // The tile's name holds no slash, so it cannot overlap the suffix and the length cannot go
    // below zero.
    const std::string_view digits = where.substr(at + tile.size(), where.size() - download.size() - at - tile.size());
    int code = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The parse has to use up all the characters: "12a" stops early and gives 0, and so do an
    // empty run and a number too large for an int.
    return ec == std::errc() && end == digits.data() + digits.size() ? code : 0;
}

// The percent at the end of a download's text ("DOWNLOADING... 45%"), or -1.
int DownloadPercent(std::string_view text) {
    // Past this test the last character is known to be a percent sign, so the piece cut below has
    // at least one character and its size less one cannot wrap around.
    if (text.empty() || text.back() != '%') return -1;
    const auto space = text.rfind(' ');
    const std::string_view digits = text.substr(space == std::string_view::npos ? 0 : space + 1);
    // A failed parse leaves the variable untouched, so a text such as "ABC%" still gives -1. For
    // "DOWNLOADING... 45%" the piece after the last space is "45%", and parsing it without its
    // sign gives 45.
    int percent = -1;
    std::from_chars(digits.data(), digits.data() + digits.size() - 1, percent);
    return percent;
}

// The shared screen's pop-ups whose close is written as its own line; each machine's entry names its own.
constexpr std::pair<std::string_view, std::string_view> kClosedLines[] = {
    {TipBigWin::ShownAt, "big-win pop-up closed"},
    {TipFreeSpinStartStart::ShownAt, "free-spin start pop-up closed"},
    {TipFreeSpinEndStart::ShownAt, "free-spin end pop-up closed"},
    {TipPayTable::ShownAt, "pay table closed"},
    {TipJackpotGot::ShownAt, "jackpot pop-up closed"},
    {JackpotPickPopup::ShownAt, "jackpot pick closed"},
    {JackpotWonPopup::ShownAt, "jackpot won pop-up closed"},
    {WheelPopup::ShownAt, "wheel pop-up closed"},
};

// The line a machine's entry writes for a place of its screen (its Shown or Closed lines); none for a place no
// machine names.
std::optional<std::string_view> MachineLine(
    std::vector<MachineRegistry::TranscriptLine> MachineRegistry::TranscriptLines::*lines, std::string_view place) {
    // The member pointer picks which of an entry's two lists is searched, so Shown and Closed
    // share this loop. Entries are taken in registry order and the first one naming the place
    // wins, whichever machine is on screen; two machines using the same place would share the
    // first one's line.
    for (const auto& entry : MachineRegistry::All())
        for (const auto& line : entry.Transcript.*lines)
            if (line.Place == place) return line.Line;
    return std::nullopt;
}

// The line of a place whose text is written as its own line: the shared screen's or a machine's.
// The places of the pop-ups that show a pool jackpot won: each is followed by the pools the screen shows then.
constexpr std::string_view kPoolJackpotPlaces[] = {
    TipJackpotGot::ShownAt,
    JackpotLayer_Get::ShownAt,
    JackpotWonPopup::ShownAt,
    LineJackpotMachine::ShownJackpotLine,
};

// The pool labels the machine on screen shows: every text named "JackPot<tier>Value" under the machine, in the
// order of its objects, as "<tier> <text>"; empty when it shows none.
std::string PoolLabels() {
    // Without a live machine there are no labels, and the empty result makes Shown leave out its
    // line of pools.
    const SlotMachineController* machine = LiveMachine();
    if (machine == nullptr) return {};
    constexpr std::string_view head = "JackPot", tail = "Value";
    std::string line;
    for (const engine::Text* text : machine->gameObject()->GetComponentsInChildren<engine::Text>(true)) {
        const std::string& name = text->gameObject()->name();
        // The length test demands at least one character between head and tail, so a bare
        // "JackPotValue" is passed over. A text named "JackPotMiniValue" that shows 500 gives
        // "Mini 500".
        if (name.size() <= head.size() + tail.size() || !name.starts_with(head) || !name.ends_with(tail)) continue;
        if (!line.empty()) line += ", ";
        line += name.substr(head.size(), name.size() - head.size() - tail.size()) + " " + text->text;
    }
    return line;
}

// The shared screen's table is asked first, so a machine's entry cannot replace the wording of a
// shared place. The result is the start of a line, and Shown appends the text to it.
std::optional<std::string_view> OwnLine(std::string_view place) {
    if (const auto line = Lookup(kOwnLines, place)) return line;
    return MachineLine(&MachineRegistry::TranscriptLines::Shown, place);
}

// The line a pop-up's close is written as: the shared screen's or a machine's.
std::optional<std::string_view> ClosedLine(std::string_view name) {
    // Having a line here means more than wording: Shown and Closed also take it as the sign that a
    // place is a pop-up waiting for the player, and track it as open. Adding a place to the table
    // therefore changes what the recorder hears as well.
    if (const auto line = Lookup(kClosedLines, name)) return line;
    return MachineLine(&MachineRegistry::TranscriptLines::Closed, name);
}

// The places whose text ends in a countdown after a marker ("step 2 of 5 in 00:59:59"): a text that differs from
// the one before only in its countdown is the clock's tick, written only when verbose.
constexpr std::pair<std::string_view, std::string_view> kCountdowns[] = {
    {BottomBarHome::ShownHourly, " in "},
};

// Compares everything up to and including the last marker. With "step 2 of 5 in 00:59:59" followed
// by "step 2 of 5 in 00:59:58" the marker is at 11, the first 15 characters agree, and it is a
// tick. A change to "step 3 of 5" differs before the marker and is news.
bool CountdownTick(std::string_view where, std::string_view before, std::string_view now) {
    const auto marker = Lookup(kCountdowns, where);
    if (!marker) return false;
    const auto at = now.rfind(*marker);
    // The size test comes first because taking a part of the earlier text from a start beyond its
    // end would throw; it also rules out an earlier text too short to hold the marker.
    return at != std::string_view::npos && before.size() > at && before.substr(0, at + marker->size()) ==
                                                                       now.substr(0, at + marker->size());
}

}  // namespace

std::string Transcript::RegistryName(int code) {
    // The built-in machine plays the base controller, whose class names no machine.
    if (code == 1) return "Roverad";
    // An entry may exist with an empty name; it then falls through to the class name like a code
    // without an entry.
    if (const auto* entry = MachineRegistry::Find(code); entry != nullptr && !entry->Name.empty()) return entry->Name;
    const auto className = MachineRegistry::ClassOf(code).value_or("");
    // The part after the first underscore is the name, so a class "Machine_Alpha" gives "Alpha". A
    // class without an underscore is used whole, and a code without a class gives an empty string.
    const auto cut = className.find('_');
    return cut == std::string::npos ? className : className.substr(cut + 1);
}

std::string Transcript::MachineName(int code) {
    const std::string name = RegistryName(code);
    // Code 1 reads "machine 1 (Roverad)"; a code without a name gets no empty brackets.
    return "machine " + std::to_string(code) + (name.empty() ? std::string() : " (" + name + ")");
}

// The handlers and the screen listener keep a pointer to this object, so it must stay at one
// address while they are registered. The bus handlers return an empty pointer, as they only listen
// and have no data to give back.
Transcript::Transcript(std::FILE* out)
    : out_(out),
      serverStateHandler_(this, "Transcript",
                          [this](std::shared_ptr<IEventData> data) {
                              OnServerState(data);
                              return std::shared_ptr<IEventData>();
                          }),
      startupStepHandler_(this, "Transcript.StartupStep",
                          [this](std::shared_ptr<IEventData> data) {
                              OnStartupStep(data);
                              return std::shared_ptr<IEventData>();
                          }),
      purchaseCheckHandler_(
          this, "Transcript.PurchaseCheck",
          [this](std::shared_ptr<IEventData>) {
              // The answer is read from the client's stored check, not from the event's own data.
              // A missing check or response counts as 0 seconds left and is written as no
              // purchasing problem.
              const auto& check = ClientBase::PurchasingProblemsEventData_N;
              const std::int64_t left = check && check->CUCheckResp_N ? check->CUCheckResp_N->left_time : 0;
              Line(left > 0 ? "the server's purchase check: a purchasing problem, " + std::to_string(left) + " s left"
                            : std::string("the server's purchase check: no purchasing problem"));
              return std::shared_ptr<IEventData>();
          }),
      coinDisplayHandler_(this, "Transcript.CoinDisplay", [this](std::shared_ptr<IEventData> data) {
          const auto update = std::dynamic_pointer_cast<Svr_ChipsUpdateEventData>(data);
          // A panel's gift reaches the display as the player collects it: its coins are booked then.
          if (update && update->UpdateChipsResp_N) coins_.Displayed(update->UpdateChipsResp_N->command);
          // The display takes the bet at the send under the same command; a bet handed back is a credit.
          if (update && update->UpdateChipsResp_N && update->UpdateChipsResp_N->command == CoinLedger::BetHandedBack &&
              update->UpdateChipsResp_N->changeChips > 0)
              coins_.NoteBetHandedBack();
          return std::shared_ptr<IEventData>();
      }) {
    Dispatcher::Register(NetEvents::Svr_RequestServerState, serverStateHandler_);
    Dispatcher::Register(NetEvents::StartupStep, startupStepHandler_);
    Dispatcher::Register(NetEvents::Svr_ChipsUpdate, coinDisplayHandler_);
    Dispatcher::Register(NetEvents::Svr_CUCheck, purchaseCheckHandler_);
    engine::ScreenListener::Install(this);
    // The ledger calls back for facts held by the machine. The machine is looked up at each call
    // instead of being captured, since the player may have left it or entered another in the
    // meantime; without one the answers are empty and 0.
    coins_.SpinCoinsCause = [] {
        const SlotMachineController* machine = LiveMachine();
        return machine != nullptr ? machine->Recorded.SpinCoinsCause : std::string();
    };
    coins_.FeatureWinInJackpot = [] {
        const SlotMachineController* machine = LiveMachine();
        return machine != nullptr ? machine->Recorded.FeatureWinInJackpot : std::int64_t{0};
    };
}

// Flushing comes first so that lines held back by batching reach the file. The stream is not
// closed here: whoever opened it has to close it, after this object is gone.
Transcript::~Transcript() {
    Flush();
    engine::ScreenListener::Uninstall(this);
    Dispatcher::Unregister(NetEvents::Svr_RequestServerState, serverStateHandler_);
    Dispatcher::Unregister(NetEvents::StartupStep, startupStepHandler_);
    Dispatcher::Unregister(NetEvents::Svr_ChipsUpdate, coinDisplayHandler_);
    Dispatcher::Unregister(NetEvents::Svr_CUCheck, purchaseCheckHandler_);
}

void Transcript::OnServerState(const std::shared_ptr<IEventData>& data) {
    const auto state = std::dynamic_pointer_cast<Svr_NetworkEventData>(data);
    // The class last heard is remembered, so a steady connection does not fill the transcript.
    // Classes 1, 1, 2 in a row give two lines at most: one for the first 1 if it is a change, and
    // one for the 2.
    if (!state || state->Threshold == pingClass_) return;
    pingClass_ = state->Threshold;
    // Round-trip times differ from run to run, and a session without a clock promises the same
    // lines each time, so it gets none of these.
    if (!stamped_) return;
    if (!state->IsConnect) {
        Line("no network (server ping)");
        return;
    }
    Line("server ping " + state->IP.value_or("") + ": " + std::to_string(state->Time) + " ms round trip, class " +
         std::to_string(state->Threshold) + " of 0-3");
}

// The gate for ordinary lines: a quiet session drops them here, before the clock prefix and the
// flush.
void Transcript::Line(std::string_view text) {
    if (!quiet_) Write(text);
}

// Bypasses the quiet gate, so a summary is written in every mode, and flushes at once even while
// batching.
void Transcript::Summary(std::string_view text) {
    Write(text);
    Flush();
}

// Leaving batched mode flushes straight away, because EndFrame need not be called afterwards and
// waiting lines would otherwise stay in the buffer.
void Transcript::SetBatched(bool batched) {
    batched_ = batched;
    if (!batched_) Flush();
}

// In batched mode this is what gets ordinary lines out, so it has to be called regularly. It
// measures from the last flush, not from the oldest waiting line: after a pause longer than the
// limit, the next line goes out at the end of its own frame. The steady clock keeps changes of the
// system time from stretching the wait.
void Transcript::EndFrame() {
    if (!unflushed_) return;
    if (std::chrono::steady_clock::now() - lastFlush_ >= kBatchFlush) Flush();
}

void Transcript::Flush() {
    // With nothing written since the last flush the call returns without touching the stream or
    // the time, so calling it repeatedly costs little.
    if (!unflushed_) return;
    unflushed_ = false;
    std::fflush(out_);
    lastFlush_ = std::chrono::steady_clock::now();
}

void Transcript::Detail(std::string_view text) {
    // Passes through Line, so quiet wins over verbose: a session set to both writes no details.
    if (verbose_) Line(text);
}

// Says once what the bracketed seconds mean, so a reader does not take them for real time. A speed
// of 0 or below stands for unpaced frames, exactly 1 for real time, and anything else is given as
// a factor, so 2.5 reads "2.5 times as fast".
void Transcript::NoteClock(double speed) {
    if (!stamped_) {
        Line("the lines carry no clock: a seeded session writes the same lines each run");
    } else if (speed <= 0.0) {
        Line("clock: seconds of game time, not of the wall clock (--speed 0 runs the frames as fast as they go)");
    } else if (speed == 1.0) {
        Line("clock: seconds of game time, which keeps to the wall clock");
    } else {
        char times[32];
        std::snprintf(times, sizeof times, "%g", speed);
        Line("clock: seconds of game time, which runs " + std::string(times) + " times as fast as the wall clock");
    }
}

// Errors are written as ordinary lines, while warnings and plain log messages need verbose mode.
void Transcript::Logged(engine::LogType type, std::string_view message) {
    if (type == engine::LogType::Error) {
        Line("error: " + std::string(message));
        return;
    }
    Detail((type == engine::LogType::Warning ? "warning: " : "log: ") + std::string(message));
}

void Transcript::WriteCoins(std::string_view indent) {
    // The recorder is handed the ledger before the line is taken from it, so both start from the
    // same state; keep this order.
    if (recorder_) recorder_->CoinsWritten(coins_);
    Line(std::string(indent) + coins_.TakeLine());
}

// Gives the recorder a name for a place by cutting the colon and space off the line's start: "top
// bar coins: " becomes "top bar coins". An exact entry is preferred, and the challenge bars match
// by the beginning of the place, so a bar's parts share its name. A place without a line has no
// name.
std::optional<std::string> Transcript::PlaceName(std::string_view where) {
    auto start = OwnLine(where);
    for (const auto& [place, bar] : kChallengeBars)
        if (!start && where.substr(0, place.size()) == place) start = bar;
    if (!start) return std::nullopt;
    std::string_view name = *start;
    while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.remove_suffix(1);
    return std::string(name);
}

std::string Transcript::AsRead(std::string_view text) {
    // Spaces that set the markup apart read as one.
    std::string read;
    // Everything between angle brackets is dropped, and a space is kept only after a character
    // that is not a space. "<b> 5 </b> <i>x</i>" reads "5 x": the first space has nothing before
    // it, and the one between the tags follows a space already kept. A bracket that is not closed
    // swallows the rest of the text.
    bool inTag = false;
    for (const char c : text) {
        if (c == '<' || c == '>') {
            inTag = c == '<';
        } else if (!inTag && !(c == ' ' && (read.empty() || read.back() == ' '))) {
            read += c;
        }
    }
    return read;
}

std::string Transcript::PopupName(std::string_view name) {
    // A pop-up outside the table keeps the name the screen reported it with, so the result is
    // empty only for an empty name.
    return std::string(Lookup(kPopupNames, name).value_or(name));
}

void Transcript::Write(std::string_view text) {
    // A quiet session writes its summaries alone, whose clock reading tells nothing.
    if (stamped_ && !quiet_) std::fprintf(out_, "[%7.2f s] ", static_cast<double>(engine::Time::unscaledTime()));
    // The length is passed along because a string view need not end in a null character.
    std::fprintf(out_, "%.*s\n", static_cast<int>(text.size()), text.data());
    unflushed_ = true;
    if (!batched_) Flush();
}

void Transcript::PopupOpened(std::string_view name) {
    // The same pop-up can be announced by Opened and again by Shown. Ignoring one already listed
    // gives the recorder a single opening, to be paired with a single close.
    if (std::find(popups_.begin(), popups_.end(), name) != popups_.end()) return;
    popups_.emplace_back(name);
    if (recorder_) recorder_->DialogOpened(std::string(name), PlaceName(name).value_or(PopupName(name)));
}

void Transcript::PopupClosed(std::string_view name) {
    const auto it = std::find(popups_.begin(), popups_.end(), name);
    // A close for something not listed is ignored, so the several routes that end a pop-up (its
    // own close, its screen going, its object vanishing) can overlap without the recorder hearing
    // two closes.
    if (it == popups_.end()) return;
    popups_.erase(it);
    if (recorder_) recorder_->DialogClosed(std::string(name));
}

// Polls state that has no event of its own and writes a line when it differs from the last look,
// so it is meant to be called regularly, and a change undone between two calls goes unseen. The
// order matters at the end: the spin's end is handled before the coins are written.
void Transcript::Observe() {
    // Pop-ups without a player's name may disappear without a reported close. Once no object of
    // that name is found, the close is passed on here and the entry dropped.
    std::erase_if(unnamedPopups_, [this](const std::string& name) {
        if (engine::GameObject::Find(name) != nullptr) return false;
        PopupClosed(name);
        return true;
    });
    if (const auto record = UserModel::Instance(); record && record->LaunchCount != launchCount_) {
        // Remembered before the test for 0, so a count of 0 is taken in silently and a later rise
        // to 1 is still seen as a change.
        launchCount_ = record->LaunchCount;
        if (launchCount_ > 0) Line("launch " + std::to_string(launchCount_) + " with this data folder");
    }
    ObserveLoading();
    ObserveStartup();
    ObserveMachine();
    const SlotMachineController* machine = LiveMachine();
    const bool spinning =
        machine != nullptr && machine->SpinRecord() != nullptr && machine->SpinRecord()->IsSpinning;
    // Only the change from spinning to not spinning counts as an end. Leaving the machine in
    // mid-spin also makes this true, and SpinEnded then finds no live machine and does nothing.
    if (spinRunning_ && !spinning) SpinEnded();
    spinRunning_ = spinning;
    coins_.ReleaseUnlessHeld();
    // Coins wait until no spin is running, so that jackpots handed over by SpinEnded just above
    // are in the ledger before its line is made.
    if (coins_.Pending() && !coinsHeld_ && !spinning) WriteCoins();
}

void Transcript::SpinEnded() {
    const SlotMachineController* machine = LiveMachine();
    // Applies to machines that mark a win paid apart as contained in the spin's coins; the ledger
    // is then told that part. Other machines leave the ledger as it is.
    if (machine == nullptr || !machine->Recorded.PaidApartInSpinCoins) return;
    coins_.SpinJackpots(machine->Recorded.WinPaidApart);
}

void Transcript::ObserveMachine() {
    // Both states need a live screen controller, so they fall back to false when it goes. That
    // re-arms the two lines for the next machine entered.
    const bool joined = GamePlayControllers::Instance != nullptr && GamePlayControllers::IsGameRommJoinDone;
    if (joined && !roomJoined_) {
        Line(MachineName(GamePlayControllers::GameRommCode) + ": room joined");
    }
    roomJoined_ = joined;
    const bool ready = GamePlayControllers::Instance != nullptr && GamePlayControllers::IsSlotMachineDone;
    if (ready && !machineReady_) {
        const SlotMachineController* machine = LiveMachine();
        const int reels = machine != nullptr ? static_cast<int>(machine->Grid().CurReelDataCount) : 0;
        Line(MachineName(GamePlayControllers::GameRommCode) + " ready: " + std::to_string(reels) + " reels");
    }
    machineReady_ = ready;
}

// Sorts an opening into three kinds: the loading screen's two pop-ups with lines of their own,
// pop-ups that are not registered scenes, and scenes. The tests run in this order because the
// first two names would otherwise be treated as ordinary pop-ups.
void Transcript::Opened(std::string_view name) {
    if (name == kSocialTip) {
        Line("social-login tip: connect for " + ShownAt(kSocialTipBonus) + " coins, or \"Later\"");
        return;
    }
    if (name == kLostDialog) {
        Line("dialog \"" + ShownAt(kLostDialogTitle) + "\" with a reconnect button");
        return;
    }
    if (!engine::SceneManager::IsRegistered(name)) {
        PopupOpened(name);
        // A pop-up without a name of the player's is one of the screen's own objects.
        if (Lookup(kPopupNames, name)) {
            Line("opened " + PopupName(name));
        } else {
            Detail("opened " + std::string(name));
            // Remembered so that Observe can notice when the object is gone; the search keeps one
            // entry per name.
            if (std::find(unnamedPopups_.begin(), unnamedPopups_.end(), name) == unnamedPopups_.end())
                unnamedPopups_.emplace_back(name);
        }
        return;
    }
    std::string what;
    const std::string raw = "scene \"" + std::string(name) + "\" opened";
    // A scene without a description is written only when verbose, and is not remembered as open,
    // so its close is a detail as well.
    if (!SceneWhat(std::string(name), what) || what.empty()) {
        Detail(raw);
        return;
    }
    // The wording is stored at the opening and reused at the close. The events scene takes its
    // name from a global page type that may have changed by then, and the two lines must agree.
    openScenes_.insert_or_assign(std::string(name), what);
    Line(what + " opened");
}

// False means the scene gets no line of its own. True with an empty text is possible too, for an
// events page or scene outside the tables, so the caller has to test both. A description given for
// a scene wins over the built-in name, and an empty one silences the scene.
bool Transcript::SceneWhat(const std::string& name, std::string& what) const {
    // The guide pop-up has its own line, named by its dialog (ObserveStartup).
    if (name == ConfigSceneModel::Guide || name == ConfigSceneModel::Transition || name == ConfigSceneModel::Loading)
        return false;
    if (name == ConfigSceneModel::LumoraEvents) {
        what = std::string(Lookup(kEventPages, LumoraEventsControllers::LumoraEventType).value_or(""));
        return true;
    }
    const auto it = descriptions_.find(name);
    if (it == descriptions_.end()) {
        // Done by hand because this table holds references to strings, which Lookup's parameter
        // does not accept.
        for (const auto& [scene, shows] : kSceneNames)
            if (scene == name) what = std::string(shows);
        return true;
    }
    what = it->second;
    return !what.empty();
}

std::string Transcript::ShownAt(std::string_view where) const {
    // Gives the last text stored for the place, or an empty string when none was reported or
    // Closed has forgotten it.
    const auto it = shown_.find(where);
    return it != shown_.end() ? it->second : std::string();
}

// The bookkeeping comes before any line, since the branches below return early: the recorder hears
// the close and the stored text is dropped, whichever wording is then chosen.
void Transcript::Closed(std::string_view name) {
    if (name == kSocialTip || name == kLostDialog) return;  // their lines say how they end
    PopupClosed(name);
    // The machine screen's pop-ups go with the screen: one it closes under them (a lost connection) tells no close.
    if (name == ConfigSceneModel::GamePlay)
        for (const std::string& open : std::vector<std::string>(popups_))
            if (ClosedLine(open)) PopupClosed(open);
    // Forgetting the text makes the same words count as news when the pop-up opens again;
    // otherwise Shown would drop them as a repeat.
    if (const auto it = shown_.find(name); it != shown_.end()) shown_.erase(it);
    if (const auto line = ClosedLine(name)) {
        Line(std::string(*line));
        return;
    }
    if (const auto it = openScenes_.find(name); it != openScenes_.end()) {
        Line(it->second + " closed");
        openScenes_.erase(it);
        return;
    }
    if (!engine::SceneManager::IsRegistered(name) && Lookup(kPopupNames, name)) {
        Line("closed " + PopupName(name));
        return;
    }
    Detail((engine::SceneManager::IsRegistered(name) ? "scene \"" + std::string(name) + "\" closed"
                                                     : "closed " + std::string(name)));
}

void Transcript::CatchUpLogin() {
    // The login's step is heard on the bus a frame after the login, and the lobby can show its first texts in that
    // frame: the login's line is written first whenever the network brought the two.
    if (loginWritten_ || gameStep_ != 5 || MainController::GameStep < 6) return;
    // The flag is set only once the line is written. Without a client it stays clear, and the
    // step's own event writes the login later.
    if (ClientGameSlot* client = ClientGameSlot::Instance.get()) {
        Step(6, *client);
        loginWritten_ = true;
    }
}

// Each text passes a row of filters, and the order counts: the late login line first, then texts
// kept for Opened, downloads with their own progress rule, repeats and clock ticks. What is left
// is news: it goes to the recorder if the place has a name, then to a line if the place has a
// wording, and otherwise to the details.
void Transcript::Shown(std::string_view where, std::string_view text) {
    CatchUpLogin();
    if (where == kSocialTipBonus || where == kLostDialogTitle) {
        shown_.insert_or_assign(std::string(where), std::string(text));
        return;
    }
    // The machine screen's pop-ups that wait for the player (each has its closing line).
    if (ClosedLine(where)) PopupOpened(where);
    if (DownloadCode(where) != 0) {
        DownloadShown(where, text);
        return;
    }
    // A text already showing there is no news, nor is a countdown's tick.
    const auto it = shown_.find(where);
    if (it != shown_.end() && it->second == text) return;
    const bool tick = it != shown_.end() && CountdownTick(where, it->second, text);
    // A tick is stored too, so the next one is compared with the latest text. "hidden" is stored
    // like any other text, so a badge that returns with its old number is written again.
    shown_.insert_or_assign(std::string(where), std::string(text));
    if (tick) {
        Detail("shown " + std::string(where) + ": " + std::string(text));
        return;
    }
    // The place is looked up only with a recorder present and a visible text; in the other cases
    // the empty optional skips the call.
    if (const auto place = recorder_ && text != "hidden" ? PlaceName(where) : std::nullopt)
        recorder_->Shown(*place, std::string(text));

    const std::string raw = "shown " + std::string(where) + ": " + std::string(text);
    auto prefix = OwnLine(where);
    for (const auto& [place, bar] : kChallengeBars)
        if (!prefix && where.substr(0, place.size()) == place) prefix = bar;
    // A broadcast win's still picture: its labels and its rows of cells.
    if (!prefix && where.starts_with(BroadcastMessage_DetailControllers::ShownAt)) prefix = "broadcast replay: ";
    if (prefix) {
        // A badge or bar that goes shows nothing.
        if (text == "hidden") {
            Detail(raw);
        } else {
            Line(std::string(*prefix) + std::string(text));
            const bool poolJackpot = std::find(std::begin(kPoolJackpotPlaces), std::end(kPoolJackpotPlaces), where) !=
                                     std::end(kPoolJackpotPlaces);
            // The labels are gathered only for the places that announce a pool jackpot, as this
            // searches the machine's texts. The line follows the win's own, indented to show that
            // it belongs to it.
            if (const std::string pools = poolJackpot ? PoolLabels() : std::string(); !pools.empty())
                Line("  pools shown: " + pools);
        }
        return;
    }
    if (where == InboxControllers::ShownBurst) {
        if (const auto line = Lookup(kInboxBursts, text)) {
            Line(std::string(*line));
            return;
        }
    }
    Detail(raw);
}

// Writes progress by quarters instead of every percent. At 0, 10, 30, 45 and 50 percent the lines
// say 0%, 25% and 50%; the 10 and the 45 stay in a quarter already written and become details.
// Progress is kept per place, so a tile in the favourites counts apart from the same machine's
// tile elsewhere.
void Transcript::DownloadShown(std::string_view where, std::string_view text) {
    const int code = DownloadCode(where);
    constexpr std::string_view favourites = "FavoMachines/";
    const std::string machine = "machine " + std::to_string(code) +
                                (where.substr(0, favourites.size()) == favourites ? " (in the favourites)" : "");
    if (text == "complete" || text == "failed") {
        // Dropping the entry lets a later download at the same place, such as a retry after a
        // failure, start again from the first quarter.
        if (const auto it = downloadQuarters_.find(where); it != downloadQuarters_.end()) downloadQuarters_.erase(it);
        Line(text == "complete" ? machine + " downloaded" : "the download of " + machine + " failed");
        return;
    }
    const int percent = DownloadPercent(text);
    auto it = downloadQuarters_.find(where);
    // Starting at -1 makes 0% the first advance, so the beginning of a download has its line.
    if (it == downloadQuarters_.end()) it = downloadQuarters_.emplace(std::string(where), -1).first;
    // A text without a percentage is handled before the division, because -1 / 25 is 0 in whole
    // numbers and would pass for 0%. The cap holds the result at quarter 4, that is 100%.
    const int quarter = percent < 0 ? -1 : std::min(percent, 100) / 25;
    if (quarter > it->second) {
        it->second = quarter;
        Line(machine + " downloading: " + std::to_string(quarter * 25) + "%");
    } else {
        Detail("shown " + std::string(where) + ": " + std::string(text));
    }
}

void Transcript::ObserveLoading() {
    LoadingControllers* loading = LoadingControllers::Instance;
    const std::string_view form =
        LoadingControllers::IsLoading ? std::string_view(LoadingControllers::LoadingType) : std::string_view();
    // Compared with the form seen last, so each change gives one line. A form that is none of the
    // three and not empty gives no line but is still remembered.
    if (form != loadingForm_) {
        loadingForm_ = form;
        if (form == LoadingControllers::LoadingLogin)
            Line("loading screen: logging in");
        else if (form == LoadingControllers::LoadingEnterGame)
            Line("loading screen: entering a machine");
        else if (form == LoadingControllers::LoadingBackHome)
            Line("loading screen: back to the lobby");
        else if (form.empty())
            Line("loading screen closed");
        // Each change of form starts the bar afresh, so a second loading screen writes its 0%
        // again even if the one before stopped there.
        barTenths_ = -1;
    }
    if (loading == nullptr) return;

    const bool barShown = Active(loading->ProcessGroup);
    // The small addition keeps a product just under a whole number from being cut down: 5.99999
    // becomes 6.00009 and counts as 6. A progress of 0.45 gives 4, written as 40%; at 0.5 the odd
    // 5 is skipped. -1 marks a hidden bar.
    const int tenths = barShown ? static_cast<int>(loading->Process * 10.0f + 1e-4f) : -1;
    // One line per fifth of the bar, and when it is full.
    if (barShown && tenths != barTenths_ && (tenths % 2 == 0 || tenths >= 10)) {
        barTenths_ = tenths;
        Line("loading bar " + std::to_string(std::min(tenths, 10) * 10) + "%");
    }
}

void Transcript::ObserveStartup() {
    const IGuideService& guide = ServiceSlot<IGuideService>::Get();
    const bool shown = guide.IsGuideShow();
    if (shown && !guideShown_) {
        const std::string type = guide.GuideType();
        const auto name = Lookup(kGuideNames, type);
        // The name is kept for the closing line, since the guide's type may be different by the
        // time the pop-up goes.
        guideOpen_ = name ? std::string(*name) : "guide pop-up " + type;
        Line(guideOpen_ + " opens" +
             (type == GuideControllers::TypeClientUpdate ? " (" + guide.GuideParams() + ")" : std::string()));
    } else if (!shown && guideShown_) {
        Line(guideOpen_ + " closed");
    }
    guideShown_ = shown;
}

void Transcript::OnStartupStep(const std::shared_ptr<IEventData>& data) {
    const auto reached = std::dynamic_pointer_cast<StartupStepEventData>(data);
    if (!reached) return;
    // A failure leaves the last step untouched and returns, so no step line is written for it.
    if (reached->FailureReason) {
        startupFailure_ = StartupFailureInWords(*reached->FailureReason);
        // A login after the zone was joined once is the session's own reconnect, not its start-up.
        Line((zoneJoined_ ? "logging in again failed: " : "start-up failed: ") + startupFailure_);
        return;
    }
    const std::int32_t step = reached->Step;
    // Every login starts at step 1, before the server names the player: whether it is a returning player is
    // decided by the id kept from an earlier session.
    if (step == 1) {
        const auto record = UserModel::Instance();
        // Taken at step 1 because the login at step 6 may fill in the player's id; read then, a
        // new player would look like a returning one.
        if (record) userIdAtStart_ = record->UserID.value_or("");
    }
    // Cleared for each login, so a reconnect gets its own login line.
    if (step == 1) loginWritten_ = false;
    // CatchUpLogin may have written this line already, when a lobby text arrived before the event.
    const bool written = step == 6 && loginWritten_;
    if (ClientGameSlot* client = ClientGameSlot::Instance.get(); client && !written) Step(step, *client);

    if (step == 10) {
        startupFailure_.clear();
        zoneJoined_ = true;
    }
    // The step kept from the event before is compared, so a step 10 reported twice in a row
    // neither sets the ledger's starting coins again nor repeats the line.
    if (step == 10 && gameStep_ != 10) {
        if (const auto zone = ServiceSlot<IClientState>::Get().JoinZoneResp_N()) {
            coins_.LoggedIn(zone->chips);
            Line("zone joined: " + Coins(zone->chips) + " coins, level " + std::to_string(zone->game_level));
        }
    }
    // Set last, because the test for step 10 above needs the previous value.
    gameStep_ = step;
}

// Writes the line for one step of a login. It is reached from OnStartupStep and, for step 6, from
// CatchUpLogin; steps without a case are passed over, and the joined zone is reported by
// OnStartupStep itself.
void Transcript::Step(int step, const ClientGameSlot& client) {
    switch (step) {
    // A configuration once downloaded stays in force: a login after a lost connection fetches none.
    case 1:
        if (configDownloaded_)
            Line("logging in again with the configuration downloaded before");
        else
            Line("fetching the configuration from " +
                 StringFormat::Format(ClientBase::URLConfigSetting(), Utility::GetPlatformName() + "_1", ""));
        break;
    case 2:
        Line(std::string(configDownloaded_ ? "" : "configuration downloaded and in force; ") +
             "fetching the server list from " + NetSettings::ServerListUrl);
        // Set after the line is built, so the first pass mentions the configuration and later ones
        // do not. Step 1 of the next login reads the same flag.
        configDownloaded_ = true;
        break;
    case 3: {
        std::string error;
        // The list is parsed again here just to describe the choice; the server itself was picked
        // before and is read from the client. An empty text counts as no list received, and a list
        // that fails to parse or has no entries as not usable, both followed by "the default
        // server".
        const auto items = client.ServerUrl_Data.empty()
                               ? std::nullopt
                               : ClientBase::DeserializeServicesItems(client.ServerUrl_Data, error);
        const std::string source = items && !items->Services.empty()
                                       ? "from a server list of " + std::to_string(items->Services.size())
                                       : std::string(client.ServerUrl_Data.empty() ? "no server list received"
                                                                                   : "the server list is not usable") +
                                             ": the default server";
        // A list with a single entry leaves nothing to draw, so the weights are left out.
        if (items && items->Services.size() > 1) Line(ListEntryChosen(items->Services, client.url, client.portId));
        Line("server chosen: " + client.url + " port " + std::to_string(client.portId) + ", secure port " +
             std::to_string(client.httpsPort) + " (" + source + ")");
        break;
    }
    case 4: Line("connecting to " + client.url + ":" + std::to_string(client.portId)); break;
    case 5: Line("connected; encryption handshake"); break;
    case 6: {
        const auto record = UserModel::Instance();
        const std::string id = record ? record->UserID.value_or("") : std::string();
        const std::string socialId = record ? record->FacebookUserId.value_or("") : std::string();
        // New or returning depends on the id kept at step 1, not on the one just received. The
        // social id is added only when the session logged in that way and the record holds one.
        Line("logged in as player " + id + (userIdAtStart_.empty() ? " (new player)" : " (returning player)") +
             (ClientBase::IsFacebookLogin && !socialId.empty() ? " with social id " + socialId : std::string()));
        break;
    }
    default: break;
    }
}
