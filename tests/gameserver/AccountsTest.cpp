/*
 * Exercises the game server's player store on real database files, its import of older JSON state,
 * and the responder that plays back scripted replies. Many store tests open a store in an inner
 * block, change it and let it close, then open a second store on the same file to see what was
 * kept. Responder tests load script text and take the entries back out in order. Both halves also
 * check that refused input leaves nothing half done: no overwritten file, no partly queued script.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "StoreFileSql.h"
#include "protocol/ProtoLoader.h"
#include "protocol/ProtoMessages.h"
#include "tools/gameserver/Responder.h"
#include "tools/gameserver/store/PlayerStateImport.h"
#include "tools/gameserver/store/PlayerStore.h"

using gameserver::PlayerStateImport;
using gameserver::PlayerStore;
using gameserver::Responder;
using gameserver::ScriptStep;

namespace {

// This process's folder, removed with what is in it when the process ends.
const std::filesystem::path& ProcessFolder() {
    // Built on the first call and destroyed at normal process exit, so the folder exists before
    // any path in it is handed out.
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("lumora-accounts-" + std::to_string(::getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // The overload with an error code does not throw; an exception leaving this destructor
            // would end the process.
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

// A fresh path in this process's folder. The folder is named by the process id, which the system reuses, so what
// an earlier process left there (a file or a whole folder) is removed.
std::filesystem::path TempFile(const std::string& name) {
    // Each call deletes what is at the path and creates nothing. A test that reopens a file must
    // therefore keep the returned path: asking again by the same name would erase the store it
    // just wrote.
    auto path = ProcessFolder() / name;
    std::filesystem::remove_all(path);
    return path;
}

// A file that cannot be opened reads as an empty string, so a comparison with expected text fails
// but a search for absent text passes.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// A credential belongs to one account. A wrong or empty one for an existing account is Refused, an
// id without an account is Unknown, and the first account's credential does not open the second.
TEST(PlayerStore, CredentialChecks) {
    PlayerStore store;
    const auto issued = store.Create("device-1");
    EXPECT_EQ(issued.credential.size(), 64u);
    EXPECT_EQ(store.Verify(issued.record.Id, issued.credential), PlayerStore::Check::Accepted);
    EXPECT_EQ(store.Verify(issued.record.Id, ""), PlayerStore::Check::Refused);
    EXPECT_EQ(store.Verify(issued.record.Id, issued.credential + "x"), PlayerStore::Check::Refused);
    EXPECT_EQ(store.Verify("999", issued.credential), PlayerStore::Check::Unknown);
    const auto other = store.Create("device-2");
    EXPECT_NE(other.record.Id, issued.record.Id);
    EXPECT_NE(other.credential, issued.credential);
    EXPECT_EQ(store.Verify(other.record.Id, issued.credential), PlayerStore::Check::Refused);
}

TEST(PlayerStore, StateFileResumesAndKeepsNoCredential) {
    // Leaves the parent folder absent, so the store has to create it before it can create its
    // file.
    std::filesystem::remove_all(TempFile("new-folder"));
    const auto file = TempFile("new-folder") / "players";
    std::string id;
    std::string credential;
    {
        PlayerStore store(file);
        auto issued = store.Create("device");
        id = issued.record.Id;
        credential = issued.credential;
        // Changes only the local record; the balance reaches the file through Update.
        issued.record.Chips = 1234;
        ASSERT_TRUE(store.Update(issued.record));
    }
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask keeps the nine permission bits; 0600 means read and write for the owner and nothing
    // for group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // The credential's text must not be in the file, yet the reopened store still accepts it
    // below, so what is kept has to be something derived from it.
    EXPECT_EQ(ReadAll(file).find(credential), std::string::npos);

    PlayerStore again(file);
    EXPECT_EQ(again.Verify(id, credential), PlayerStore::Check::Accepted);
    EXPECT_EQ(again.Find(id)->Chips, 1234);
    // The numbering resumes after a restart; starting over would hand the first account's id to a
    // new player.
    EXPECT_NE(again.Create("next").record.Id, id);
}

TEST(PlayerStore, AStoreWrittenBeforeQueuedFeaturesKeepsItsSeriesAndStoresTheQueue) {
    const auto file = TempFile("old-layout");
    std::string id;
    {
        PlayerStore store(file);
        id = store.Create("device").record.Id;
    }
    // The machine state as stores were laid out before the queued features, in columns.
    const std::string old =
        "CREATE TABLE machine_state (player_id INTEGER NOT NULL, machine_id INTEGER NOT NULL, "
        "bet_index INTEGER NOT NULL, line INTEGER NOT NULL, bet INTEGER NOT NULL, free_left INTEGER NOT NULL, "
        "free_done INTEGER NOT NULL, free_won INTEGER NOT NULL, feature_mode INTEGER NOT NULL, "
        "respin_left INTEGER NOT NULL, respin_done INTEGER NOT NULL, respin_won INTEGER NOT NULL, "
        "sticky TEXT NOT NULL, PRIMARY KEY (player_id, machine_id));"
        "INSERT INTO machine_state VALUES (" +
        std::to_string(*PlayerStateImport::AccountNumber(id)) + ", 11, 2, 20, 500, 6, 4, 900, 3, 0, 0, 0, '4.9');";
    // Runs after the first store has closed, so nothing else holds the file. The table keys
    // players by number, which is why the textual id is converted for the insert.
    gameservertest::Alter(file, old.c_str());

    PlayerStore store(file);
    // The inserted row reads back by column: bet 500, 6 free spins left, 900 won, and the sticky
    // text '4.9' split at the dot into 4 and 9.
    auto state = store.FindSeries(id, 11);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Bet, 500);
    EXPECT_EQ(state->FreeLeft, 6);
    EXPECT_EQ(state->FreeWon, 900);
    EXPECT_EQ(state->Sticky, (std::vector<std::int32_t>{4, 9}));
    // The older table has no column for this, so it must come out as 0 and not fail the read.
    EXPECT_EQ(state->QueuedFeatures, 0);
    state->QueuedFeatures = 2;
    // Writing 2 and reading it back shows that the older file now has room for the queue as well.
    ASSERT_TRUE(store.UpdateWithSeries(*store.Find(id), 11, *state));
    EXPECT_EQ(store.FindSeries(id, 11)->QueuedFeatures, 2);
}

TEST(PlayerStore, AnOrderIsCreditedOnceAcrossAccountsAndRestarts) {
    const auto file = TempFile("orders");
    std::string first;
    std::string second;
    {
        PlayerStore store(file);
        first = store.Create("device-a").record.Id;
        second = store.Create("device-b").record.Id;
        gameserver::PlayerRecord after;
        // Also fills the optional last argument with the account as it stands after the credit,
        // here the starting chips plus 600.
        ASSERT_EQ(store.CreditOrder(first, "GPA.7", "coins2", 600, &after), PlayerStore::Credit::Credited);
        EXPECT_EQ(after.Chips, PlayerStore::StartingChips + 600);
        // The order id alone decides, not the pair of order and account, so a second account
        // cannot claim an order already used by the first.
        EXPECT_EQ(store.CreditOrder(second, "GPA.7", "coins2", 600), PlayerStore::Credit::AlreadyCredited);
        // Uses a fresh order id, so the unknown account is the only ground for refusal.
        EXPECT_EQ(store.CreditOrder("999", "GPA.8", "coins2", 600), PlayerStore::Credit::UnknownPlayer);
    }
    PlayerStore again(file);
    EXPECT_EQ(again.CreditOrder(first, "GPA.7", "coins2", 600), PlayerStore::Credit::AlreadyCredited);
    EXPECT_EQ(again.Find(first)->Chips, PlayerStore::StartingChips + 600);
    EXPECT_EQ(again.Find(second)->Chips, PlayerStore::StartingChips);
    // Shows that the second account was turned away earlier because of the order id and can still
    // be credited for a new one.
    EXPECT_EQ(again.CreditOrder(second, "GPA.9", "coins2", 600), PlayerStore::Credit::Credited);
}

// The changes of one transaction: all gone when it is not committed (what is read then is the stored account), and
// kept together when it is, a change refused inside it (an unknown account) leaving the others, an order credited
// inside it joining them.
TEST(PlayerStore, ATransactionsChangesStandOrFallTogether) {
    const auto file = TempFile("together");
    std::string id;
    {
        PlayerStore store(file);
        auto player = store.Create("device-t").record;
        id = player.Id;
        {
            // Leaving this block without Commit drops the changes. Until then, reads through the
            // same store already see them, hence 5 inside the block and the starting chips after
            // it.
            PlayerStore::Transaction changes(store);
            player.Chips = 5;
            ASSERT_TRUE(store.UpdateWithValue(player, "mark", "one"));
            EXPECT_EQ(store.Find(id)->Chips, 5);
        }
        EXPECT_EQ(store.Find(id)->Chips, PlayerStore::StartingChips);
        EXPECT_FALSE(store.FindValue(id, "mark"));
        {
            PlayerStore::Transaction changes(store);
            // The local record is untouched by the rollback and still holds 5, so the new value is
            // set explicitly.
            player.Chips = 7;
            ASSERT_TRUE(store.UpdateWithValue(player, "mark", "two"));
            auto stranger = player;
            stranger.Id = "999";
            // A refused write reports false but does not end the transaction; the update before it
            // and the credit after it are still committed.
            EXPECT_FALSE(store.UpdateWithSeries(stranger, 1, {}));
            EXPECT_EQ(store.CreditOrder(id, "GPA.1", "coins2", 100), PlayerStore::Credit::Credited);
            // The repeat is caught although the first credit is not yet committed, so the check
            // covers the open transaction's own orders.
            EXPECT_EQ(store.CreditOrder(id, "GPA.1", "coins2", 100), PlayerStore::Credit::AlreadyCredited);
            EXPECT_TRUE(changes.Commit());
        }
        // The credit builds on the balance written inside the transaction: 7 + 100 = 107, not the
        // starting chips plus 100.
        EXPECT_EQ(store.Find(id)->Chips, 107);
    }
    PlayerStore again(file);
    EXPECT_EQ(again.Find(id)->Chips, 107);
    EXPECT_EQ(again.FindValue(id, "mark"), "two");
}

TEST(PlayerStore, DamagedStateFileIsNotOverwritten) {
    const auto file = TempFile("damaged.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // store looks at it.
    std::ofstream(file) << "{ not json";
    // The braces matter: PlayerStore(file) as a statement would declare a new variable called file
    // and open nothing from this path.
    EXPECT_THROW(PlayerStore{file}, std::runtime_error);
    EXPECT_EQ(ReadAll(file), "{ not json");
}

TEST(PlayerStore, JsonStateIsImportedOnceWithItsNumbersChecked) {
    const auto file = TempFile("legacy-players");
    // Hashed with the store's own function, so that the plain text "secret" can be verified after
    // the import.
    const std::string hash = PlayerStore::HashCredential("secret");
    const std::string json = R"({"nextId": 100010, "players": [
        {"id": "100001", "credentialSha256": ")" +
                             hash + R"(", "name": "Ann", "deviceId": "d1", "chips": 1234,
         "level": 7, "exp": 99},
        {"id": "100002", "credentialSha256": ")" +
                             hash + R"(", "chips": 9.5e24, "level": 2.5, "exp": 5},
        {"id": "not-a-number", "credentialSha256": ")" +
                             hash + R"("}]})";
    std::ofstream(file) << json;
    {
        PlayerStore store(file);
        // Three entries go in and two come out: the one whose id is not a number is left behind
        // without stopping the import.
        EXPECT_EQ(store.Count(), 2u);
        EXPECT_EQ(store.Verify("100001", "secret"), PlayerStore::Check::Accepted);
        const auto ann = store.Find("100001");
        EXPECT_EQ(ann->Name, "Ann");
        EXPECT_EQ(ann->Chips, 1234);
        EXPECT_EQ(ann->Level, 7);
        const auto refused = store.Find("100002");
        EXPECT_EQ(refused->Chips, 0);  // the out-of-range balance is refused, not wrapped
        // A level of 2.5 is not a whole number, so the starting level 1 is used; exp 5 from the
        // same entry is still taken, since refusal is per field.
        EXPECT_EQ(refused->Level, 1);
        EXPECT_EQ(refused->Exp, 5);
        // The new id comes from the file's nextId, not from the highest imported id, which would
        // have led to 100003.
        EXPECT_EQ(store.Create("next").record.Id, "100010");
    }
    // The import keeps the original text byte for byte beside the database that takes over its
    // name.
    EXPECT_EQ(ReadAll(file.string() + ".json-backup"), json);
    // Searching backwards from position 0 can only match at the start, so this asks whether the
    // file begins with the database header.
    EXPECT_EQ(ReadAll(file).rfind("SQLite format 3", 0), 0u);
    PlayerStore again(file);  // the database now, not imported a second time
    // Two imported players and the one created afterwards; the count would differ if the backup or
    // the old text were read in again.
    EXPECT_EQ(again.Count(), 3u);
    EXPECT_EQ(again.Find("100001")->Chips, 1234);
}

TEST(PlayerStateImport, RefusesEachBadNumberByPlayerAndField) {
    // Has the 64 characters expected of a stored hash, so only the field under test can cause a
    // refusal.
    const std::string hash(64, 'a');
    struct Case {
        const char* field;
        std::string value;
        bool refused;
    };
    // The cases sit on the edges of the types: 9223372036854775807 fits 64 bits and one more does
    // not, and level stops at 2147483647. 1e6 passes because it is a whole number, whatever its
    // notation, while 0.5, a quoted "12" and true are refused.
    for (const Case& c : std::vector<Case>{{"chips", "9.5e24", true},
                                           {"chips", "9223372036854775807", false},
                                           {"chips", "9223372036854775808", true},
                                           {"chips", "-9223372036854775808", false},
                                           {"chips", "-9.3e18", true},
                                           {"chips", "1e6", false},
                                           {"chips", "0.5", true},
                                           {"chips", "\"12\"", true},
                                           {"level", "2147483647", false},
                                           {"level", "2147483648", true},
                                           {"exp", "true", true}}) {
        const auto state = PlayerStateImport::Read(R"({"players": [{"id": "5", "credentialSha256": ")" + hash +
                                                   R"(", ")" + c.field + "\": " + c.value + "}]}");
        // The player is kept even when one of its fields is refused.
        ASSERT_EQ(state.Players.size(), 1u) << c.field << " " << c.value;
        // Has to stop the test on a mismatch, because the first refusal is indexed just below.
        ASSERT_EQ(state.Refusals.size(), c.refused ? 1u : 0u) << c.field << " " << c.value;
        if (c.refused) {
            EXPECT_NE(state.Refusals[0].find(std::string("player 5 field ") + c.field), std::string::npos);
        }
    }
    // A players value that is not a list makes the whole text unusable and throws, whereas a bad
    // entry within a list is only reported.
    EXPECT_THROW(PlayerStateImport::Read(R"({"players": {}})"), std::runtime_error);
    const auto skipped = PlayerStateImport::Read(R"({"nextId": 1e300, "players": [1, {"id": "05"},
        {"id": "7", "credentialSha256": "short"}]})");
    EXPECT_TRUE(skipped.Players.empty());
    EXPECT_FALSE(skipped.NextId);
    // One refusal for the nextId of 1e300 and one for each of the three entries: a bare number,
    // the id "05" and the short hash.
    EXPECT_EQ(skipped.Refusals.size(), 4u);
}

TEST(Responder, EntriesAreUsedOnceInOrder) {
    Responder responder;
    responder.Queue("spin", {ScriptStep::Bare("a")});
    responder.Queue("spin", {ScriptStep::Bare("b"), ScriptStep::Fault(ScriptStep::Kind::Drop)});
    // Pending counts entries, not steps: three steps are queued here, but in two entries, and Take
    // removes a whole entry at a time.
    EXPECT_EQ(responder.Pending("spin"), 2u);
    EXPECT_EQ(responder.Take("spin")->at(0).command, "a");
    const auto second = responder.Take("spin");
    ASSERT_EQ(second->size(), 2u);
    EXPECT_EQ(second->at(1).kind, ScriptStep::Kind::Drop);
    EXPECT_FALSE(responder.Take("spin").has_value());
}

TEST(Responder, LoadsScriptText) {
    Responder responder;
    // For each command the outer list holds entries and each inner list holds the steps of one
    // entry, so "spin" has two entries, the first with two steps.
    responder.LoadJson(R"({"spin": [[{"cmd": "spin", "b": "0a00", "delay": 0.5}, {"fault": "silence"}],
                                    [{"cmd": "spin", "error": "no coins"}]],
                           "login": [[{"cmd": "joinZone"}]]})");
    auto first = responder.Take("spin");
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ(first->at(0).payload, ScriptStep::Payload::Bytes);
    // The "b" text is read as hex, two digits to a byte: "0a00" becomes 0x0a, 0x00.
    EXPECT_EQ(first->at(0).bytes, (std::vector<std::uint8_t>{0x0a, 0x00}));
    EXPECT_DOUBLE_EQ(first->at(0).delaySeconds, 0.5);
    EXPECT_EQ(first->at(1).kind, ScriptStep::Kind::Silence);
    auto second = responder.Take("spin");
    EXPECT_EQ(second->at(0).payload, ScriptStep::Payload::ErrorBytes);
    // The "error" text is not sent raw but wrapped in a serialized Error message, so it is decoded
    // before comparing.
    EXPECT_EQ(ProtoLoader::DeserializeObject<ProtoMessage::Error>(second->at(0).bytes)->message, "no coins");
    EXPECT_EQ(responder.Take("login")->at(0).payload, ScriptStep::Payload::None);
}

// Delays the timer cannot take were once queued, and converting them to a timer wait overflowed.
TEST(Responder, RefusesDelaysLongerThanADay) {
    // 86400.5 lies half a second past the limit of 24 * 3600 = 86400, which itself is accepted
    // below; the other two are far beyond any timer's range.
    for (const char* text : {R"({"spin": [[{"fault": "drop", "delay": 1e43}]]})", R"({"spin": [[{"delay": 1e52}]]})",
                             R"({"spin": [[{"delay": 86400.5}]]})"}) {
        Responder responder;
        EXPECT_THROW(responder.LoadJson(text), std::runtime_error) << text;
        EXPECT_EQ(responder.Pending("spin"), 0u) << text;
    }
    Responder responder;
    responder.LoadJson(R"({"spin": [[{"delay": 86400}]]})");
    EXPECT_EQ(responder.Take("spin")->at(0).Delay(), std::chrono::hours(24));
}

TEST(Responder, StartUpFaultsStandOnlyWhereTheyCanAct) {
    // Read as written: the login error's code and text (or the defaults), the crypto entry's one fault.
    Responder responder;
    responder.LoadJson(R"({"login": [[{"fault": "login-error", "code": 7, "error": "banned"}], [{"fault": "login-error"}]],
                           "crypto": [[{"fault": "bad-handshake"}], [{"fault": "silence"}], [{"fault": "drop"}],
                                      [{"fault": "malformed"}]]})");
    // Takes the front entry only if it begins with the given kind; otherwise it returns nothing
    // and leaves the queue as it was.
    const auto first = responder.TakeStartingWith("login", ScriptStep::Kind::LoginError);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->at(0).code, 7);
    EXPECT_EQ(first->at(0).text, "banned");
    const auto second = responder.TakeStartingWith("login", ScriptStep::Kind::LoginError);
    EXPECT_EQ(second->at(0).code, 3);
    EXPECT_EQ(second->at(0).text, "the login was refused");
    for (const auto kind : {ScriptStep::Kind::BadHandshake, ScriptStep::Kind::Silence, ScriptStep::Kind::Drop,
                            ScriptStep::Kind::Malformed}) {
        EXPECT_EQ(responder.Take("crypto")->at(0).kind, kind);
    }
    // What follows a successful login waits behind nothing: a login error is taken only from the front.
    responder.LoadJson(R"({"login": [[{"cmd": "joinZone"}], [{"fault": "login-error"}]]})");
    // The front entry is an ordinary message, so nothing is removed. Once Take has consumed it,
    // the login error reaches the front and can be taken.
    EXPECT_FALSE(responder.TakeStartingWith("login", ScriptStep::Kind::LoginError).has_value());
    EXPECT_EQ(responder.Take("login")->at(0).kind, ScriptStep::Kind::Message);
    EXPECT_TRUE(responder.TakeStartingWith("login", ScriptStep::Kind::LoginError).has_value());

    // A login error must be alone in a "login" entry and have a numeric code. A "crypto" entry
    // holds exactly one step, one of the four faults read above, and a bad handshake belongs
    // nowhere else. The last cases refuse a lost step with another after it and an answer with a
    // delay.
    for (const char* text :
         {R"({"login": [[{"fault": "login-error"}, {"fault": "drop"}]]})", R"({"spin": [[{"fault": "login-error"}]]})",
          R"({"login": [[{"fault": "login-error", "code": "x"}]]})", R"({"spin": [[{"fault": "bad-handshake"}]]})",
          R"({"crypto": [[{"cmd": "x"}]]})", R"({"crypto": [[{"fault": "drop"}, {"fault": "drop"}]]})",
          R"({"crypto": [[{"fault": "logout"}]]})", R"({"crypto": [[]]})",
          R"({"crypto": [[{"fault": "lost"}]]})", R"({"login": [[{"fault": "answer"}]]})",
          R"({"spin": [[{"fault": "lost"}, {"cmd": "x"}]]})", R"({"spin": [[{"fault": "answer", "delay": 1}]]})"}) {
        Responder refusing;
        EXPECT_THROW(refusing.LoadJson(text), std::runtime_error) << text;
        EXPECT_EQ(refusing.Pending("login") + refusing.Pending("crypto") + refusing.Pending("spin"), 0u) << text;
    }
}

TEST(Responder, BadScriptsQueueNothing) {
    // Covers broken JSON, wrong nesting, an unknown fault, hex of odd length ("abc") or with other
    // letters ("zz"), and a negative delay. In the last text "ok" is valid and comes first, yet it
    // must not be queued either: a script is accepted whole or not at all.
    for (const char* text : {"[", "[]", R"({"spin": {}})", R"({"spin": [{}]})", R"({"spin": [[{"fault": "boom"}]]})",
                             R"({"spin": [[{"b": "abc"}]]})", R"({"spin": [[{"b": "zz"}]]})",
                             R"({"ok": [[{"cmd": "x"}]], "spin": [[{"delay": -1}]]})"}) {
        Responder responder;
        EXPECT_THROW(responder.LoadJson(text), std::runtime_error) << text;
        EXPECT_EQ(responder.Pending("ok") + responder.Pending("spin"), 0u) << text;
    }
}
