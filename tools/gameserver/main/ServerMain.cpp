// lumora-server: the local game server as a program. Serves until interrupted.

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Resources.h"
#include "platform/securestore/PrivateFile.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/SlotsGame.h"

namespace {

void Usage() {
    std::cerr << "usage: lumora-server [--host ADDRESS] [--port N] [--secure-port N] [--state FILE]\n"
                 "                     [--script FILE] [--files DIR] [--config FILE]\n"
                 "                     [--cert CHAIN.pem --key KEY.pem [--root ROOT.pem]] [--ca-out FILE]\n"
                 "                     [--store-key STORE_PUBLIC_KEY.pem] [--timed-jackpot MACHINE:TYPE:HOURS]...\n"
                 "                     [--drain-coins N] [--top-bar-activity 0-4] [--gift-codes FILE]\n"
                 "                     [--time-limited-store-now 1|2] [--social-bonus N]\n"
                 "Without --cert a certificate chain is made at start; --ca-out writes its root for clients.\n"
                 "Without --files the bundles packed by the build are served; without --config the built-in\n"
                 "configuration (with the bundle versions of every machine) is. Every spin played is kept as a\n"
                 "round record in rounds.db beside the --state file (in memory without one). Purchases are\n"
                 "credited only with --store-key, the public key that checks the store's receipt signatures.\n"
                 "--timed-jackpot runs a timed progressive jackpot on a machine (TYPE 1: one pool, 2: three,\n"
                 "3: four) for that many hours from the start.\n"
                 "--drain-coins leaves every player who logs in with more than N coins with N, so that the\n"
                 "player soon cannot pay for a spin and meets the bankrupt offer.\n"
                 "--top-bar-activity names the timed challenge of the top bar (1 winner, 2 spin-collect,\n"
                 "3 lucky eggs, 4 card challenge, 0 none; the challenge rules' own by default); other\n"
                 "players' simulated wins and jackpots come every fourth spin and each heartbeat, except\n"
                 "with 0.\n"
                 "A time-limited store opens every 4 hours from the start for 1 hour, the feature store and\n"
                 "the wheel store taking turns; --time-limited-store-now opens one at once for an hour (1\n"
                 "feature, 2 wheel).\n"
                 "--gift-codes honours the gift codes of a JSON list, each {\"code\", \"coins\"} with \"from\" and\n"
                 "\"until\" (UTC, YYYY-MM-DDTHH:MM:SSZ) where its validity is bounded; every code pays once per\n"
                 "player. Without it every gift code is refused. A player counts as bankrupt below the\n"
                 "configuration's Bankrupt MinChip.\n"
                 "--social-bonus sets the coins an account gets once when it first logs in with a social-network\n"
                 "account (100,000 by default; 0 grants none).\n";
}

// The coin level below which the served configuration counts a player as bankrupt: its Bankrupt MinChip.
std::int64_t BankruptBelow(const std::string& configXml) {
    pugi::xml_document document;
    if (!document.load_string(configXml.c_str())) return gameserver::SlotsGameBonus::DefaultBankruptBelow;
    const auto minChip = document.child("ConfigSetting").child("Bankrupt").attribute("MinChip");
    return minChip ? minChip.as_llong() : gameserver::SlotsGameBonus::DefaultBankruptBelow;
}

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A port number as given on the command line: all digits, 0 to 65535 (0 picks a free port).
int Port(const std::string& option, const std::string& text) {
    int port = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, port);
    if (text.empty() || ec != std::errc() || stop != end || port < 0 || port > 65535) {
        throw std::runtime_error(option + " needs a port number from 0 to 65535, not \"" + text + "\"");
    }
    return port;
}

// A number of coins as given on the command line: all digits.
std::int64_t Coins(const std::string& option, const std::string& text) {
    std::int64_t coins = 0;
    const auto* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, coins);
    if (text.empty() || ec != std::errc() || stop != end || coins < 0) {
        throw std::runtime_error(option + " needs a number of coins, 0 or more, not \"" + text + "\"");
    }
    return coins;
}

struct TimedJackpot {
    int Machine = 0;
    int Type = 0;
    int Hours = 0;
};

// "MACHINE:TYPE:HOURS", each a whole number; TYPE 1 to 3, HOURS above 0.
// The schedule of time-limited stores: one every StorePeriod, open for StoreOpen.
constexpr std::chrono::hours kStorePeriod{4};
constexpr std::chrono::hours kStoreOpen{1};

std::int32_t StoreKind(const std::string& text) {
    if (text != "1" && text != "2") throw std::runtime_error("--time-limited-store-now takes 1 or 2, not " + text);
    return text[0] - '0';
}

std::int32_t TopBarActivity(const std::string& text) {
    if (text.size() != 1 || text[0] < '0' || text[0] > '4')
        throw std::runtime_error("--top-bar-activity takes 0 to 4, not " + text);
    return text[0] - '0';
}

TimedJackpot ParseTimedJackpot(const std::string& text) {
    TimedJackpot jackpot;
    int* fields[] = {&jackpot.Machine, &jackpot.Type, &jackpot.Hours};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (std::size_t i = 0; i < 3; ++i) {
        const auto [stop, ec] = std::from_chars(at, end, *fields[i]);
        const bool last = i == 2;
        if (ec != std::errc() || stop == at || (last ? stop != end : (stop == end || *stop != ':'))) {
            throw std::runtime_error("--timed-jackpot needs MACHINE:TYPE:HOURS, not \"" + text + "\"");
        }
        at = stop + 1;
    }
    if (jackpot.Type < 1 || jackpot.Type > 3 || jackpot.Hours <= 0) {
        throw std::runtime_error("--timed-jackpot needs TYPE 1 to 3 and HOURS above 0, not \"" + text + "\"");
    }
    return jackpot;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Debug::SetEcho(true);
    gameserver::ServerOptions options;
#ifdef LUMORA_BUNDLES_DIR
    options.FilesRoot = LUMORA_BUNDLES_DIR;
#endif
    if (auto config = engine::Resources::LoadText("Data/ConfigSetting")) options.ConfigXml = *config;
    std::string scriptFile;
    std::string caOut;
    std::vector<TimedJackpot> timedJackpots;
    std::optional<std::int32_t> topBarActivity;
    std::string storeKeyPem;
    std::optional<std::int64_t> drainCoins;
    std::optional<std::int32_t> storeNow;
    std::vector<gameserver::SlotsGameGiftCodes::Code> giftCodes;
    std::optional<std::int64_t> socialBonus;
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string arg = argv[i];
            auto value = [&]() -> std::string {
                if (i + 1 >= argc) throw std::runtime_error(arg + " needs a value");
                return argv[++i];
            };
            if (arg == "--host") {
                options.Host = value();
            } else if (arg == "--port") {
                options.GamePort = Port(arg, value());
            } else if (arg == "--secure-port") {
                options.SecurePort = Port(arg, value());
            } else if (arg == "--state") {
                options.StateFile = value();
            } else if (arg == "--script") {
                scriptFile = value();
            } else if (arg == "--files") {
                options.FilesRoot = value();
            } else if (arg == "--config") {
                options.ConfigXml = ReadText(value());
            } else if (arg == "--cert") {
                options.CertificateChainPem = ReadText(value());
            } else if (arg == "--key") {
                options.PrivateKeyPem = ReadText(value());
            } else if (arg == "--root") {
                options.RootCertificatePem = ReadText(value());
            } else if (arg == "--store-key") {
                storeKeyPem = ReadText(value());
            } else if (arg == "--ca-out") {
                caOut = value();
            } else if (arg == "--drain-coins") {
                drainCoins = Coins(arg, value());
            } else if (arg == "--timed-jackpot") {
                timedJackpots.push_back(ParseTimedJackpot(value()));
            } else if (arg == "--gift-codes") {
                const std::string file = value();
                giftCodes = gameserver::SlotsGameGiftCodes::Read(ReadText(file));
            } else if (arg == "--social-bonus") {
                socialBonus = Coins(arg, value());
            } else if (arg == "--top-bar-activity") {
                topBarActivity = TopBarActivity(value());
            } else if (arg == "--time-limited-store-now") {
                storeNow = StoreKind(value());
            } else if (arg == "--help" || arg == "-h") {
                Usage();
                return 0;
            } else {
                Usage();
                return 2;
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "lumora-server: " << e.what() << "\n";
        return 2;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        auto game = std::make_shared<gameserver::SlotsGame>();
        for (const auto& jackpot : timedJackpots) {
            game->MachineSide().Jackpots().OpenGeneral(jackpot.Machine, jackpot.Type,
                                                       std::int64_t{jackpot.Hours} * 60 * 60 * 1000);
        }
        if (!storeKeyPem.empty()) game->StoreSide().SetReceiptKeyPem(storeKeyPem);
        game->OfferSide().SetDrainTo(drainCoins);
        game->StoreSide().Schedule().Every(kStorePeriod, kStoreOpen);
        if (storeNow) game->StoreSide().Schedule().StartNow(*storeNow, kStoreOpen);
        game->BonusSide().SetGiftCodes(std::move(giftCodes));
        game->BonusSide().SetBankruptBelow(BankruptBelow(options.ConfigXml));
        if (socialBonus) game->BonusSide().SetSocialBindingBonus(*socialBonus);
        if (topBarActivity) game->EventSide().ChallengeRules().TopBarActivity = *topBarActivity;
        // Other players' wins on the tickers, unless the top bar is to stay quiet.
        if (topBarActivity != 0) game->Broadcasts().EverySpins = gameserver::SlotsGameBroadcasts::DemoEverySpins;
        gameserver::GameServer server(options, game);
        if (!scriptFile.empty()) server.Script().LoadFile(scriptFile);
        server.Start();
        if (!caOut.empty()) {
            std::ofstream out(caOut, std::ios::binary | std::ios::trunc);
            out << server.RootCertificatePem();
            if (!out) throw std::runtime_error("cannot write " + caOut);
        }
        std::cout << "game port " << server.GamePort() << "\nsecure port " << server.SecurePort() << "\n";
        for (const auto& pin : server.AuthorityPins()) std::cout << "pin " << pin << "\n";
        std::cout.flush();
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    } catch (const std::exception& e) {
        std::cerr << "lumora-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
