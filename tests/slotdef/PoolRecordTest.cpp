// The machines' pool records as the lobby's tiles and the game-server client find them: by the tile's pool name
// (exactly, case included) and by the command an answer names, the two machines that share one command, and the
// check that refuses two records that share a command or a name and disagree.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/PoolRecord.h"
#include "slotdef/hold/Rules_DozarOzodaru.h"
#include "slotdef/pick/Rules_Vozirudove.h"
#include "slotdef/hold/Rules_Zoredi.h"

namespace {

using slotdef::PoolRecord;

// ForName answers with a pointer to the record, or null for a name it does not know. Command and
// event are both checked, since "zoredi" and "magic" lead to the same pair of them.
TEST(PoolRecordTest, ATileNameFindsItsMachinesRecordExactlyAndNoOtherNameFindsOne) {
    struct Row {
        std::string_view Name;
        std::string_view Command;
        std::string_view Event;
    };
    // The first and last of the lobby's names, the two that share a command, and names in mixed case.
    const std::vector<Row> rows = {
        {"zoredi", "zorediJackpot", "ZorediGetJackPot"},
        {"magic", "zorediJackpot", "ZorediGetJackPot"},
        {"didaverurida", "deduzezeJackpot", "DidaverUridaGetJackPot"},
        {"DareVazezOvu", "northKingJackpot", "DareVazezOvu_GetJackPot"},
        {"RudareduZarero", "eggJackpot", "RudareduZareroGetJackPot"},
        {"3varazirori", "bullJackpot", "VaraziroriGetJackPot"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.Name));
        const PoolRecord* record = PoolRecord::ForName(row.Name);
        // Ends the test on a null record, which the next lines would otherwise dereference.
        ASSERT_NE(record, nullptr);
        // Command and Event are C strings; the view makes this a comparison of texts and not of
        // addresses.
        EXPECT_EQ(std::string_view(record->Command), row.Command);
        EXPECT_EQ(std::string_view(record->Event), row.Event);
    }
    // Each of these must miss. "Zoredi" and "rudareduzarero" differ from a listed name in case
    // alone, and "zorediJackpot" is a command, which does not serve as a name.
    for (const std::string_view name : {"Zoredi", "dareVazezOvu", "rudareduzarero", "general", "", "zorediJackpot"}) {
        EXPECT_EQ(PoolRecord::ForName(name), nullptr) << name;
    }
}

TEST(PoolRecordTest, AnAnswersCommandFindsTheRecordThatReadsIt) {
    // Two machines share this command, and either one's record would do as the answer. So the test
    // asks SameAnswer of both rather than comparing an address.
    const PoolRecord* shared = PoolRecord::ForCommand("zorediJackpot");
    ASSERT_NE(shared, nullptr);
    EXPECT_TRUE(shared->SameAnswer(slotdef::Rules_Zoredi::JackpotPools));
    EXPECT_TRUE(shared->SameAnswer(slotdef::Rules_DozarOzodaru::JackpotPools));

    const PoolRecord* evil = PoolRecord::ForCommand("evilJackpot");
    ASSERT_NE(evil, nullptr);
    // Here the address can be compared, as the command is expected to lead to this one machine's
    // record. The checks after it hold the fields one by one, so a change in the rules header
    // shows up as the field that moved.
    EXPECT_EQ(evil, &slotdef::Rules_Vozirudove::JackpotPools);
    EXPECT_EQ(evil->Body, PoolRecord::Request::Nothing);
    EXPECT_EQ(evil->Answer, PoolRecord::Message::Diamond);
    EXPECT_TRUE(evil->BaseList);
    EXPECT_TRUE(evil->SecondBaseList);
    EXPECT_FALSE(evil->Doubles);
    EXPECT_EQ(evil->AnswerCode, 69);

    EXPECT_EQ(PoolRecord::ForCommand("generalJackpot"), nullptr);
    EXPECT_EQ(PoolRecord::ForCommand("ZorediJackpot"), nullptr);
    // A known command with more text behind it finds nothing: the whole text has to match, not its
    // beginning.
    EXPECT_EQ(PoolRecord::ForCommand("evilJackpotSelect"), nullptr);
}

TEST(PoolRecordTest, EveryListedRecordHasACommandAnEventAndOneToSixTiers) {
    ASSERT_FALSE(PoolRecord::All().empty());
    for (const PoolRecord* record : PoolRecord::All()) {
        SCOPED_TRACE(std::string(record->Command));
        // Compares the characters; a plain inequality of the two pointers would hold even for an
        // empty command.
        EXPECT_STRNE(record->Command, "");
        EXPECT_STRNE(record->Event, "");
        EXPECT_GE(record->Tiers, 1);
        EXPECT_LE(record->Tiers, 6);
    }
}

// Check may accept a shared command only when the records would read an answer alike, because
// ForCommand has just the command to go by and returns a single record.
TEST(PoolRecordTest, RecordsThatShareACommandOrANameMustAgree) {
    // a and b differ in name alone, which is allowed. The records named "c" each differ from a in
    // one thing more: the event, the tiers or the body.
    constexpr PoolRecord a{.Name = "a", .Command = "aJackpot", .Event = "AGetJackPot"};
    constexpr PoolRecord b{.Name = "b", .Command = "aJackpot", .Event = "AGetJackPot"};
    constexpr PoolRecord otherEvent{.Name = "c", .Command = "aJackpot", .Event = "CGetJackPot"};
    constexpr PoolRecord otherTiers{.Name = "c", .Command = "aJackpot", .Event = "AGetJackPot", .Tiers = 3};
    constexpr PoolRecord otherBody{
        .Name = "c", .Command = "aJackpot", .Body = PoolRecord::Request::Nothing, .Event = "AGetJackPot"};
    // The reverse clash: another command and event under a name already taken, which would leave
    // ForName with two answers.
    constexpr PoolRecord sameName{.Name = "a", .Command = "dJackpot", .Event = "DGetJackPot"};
    // Two records that leave the name out do not count as sharing one, so both can stand in the
    // same list.
    constexpr PoolRecord unnamed1{.Command = "eJackpot", .Event = "EGetJackPot"};
    constexpr PoolRecord unnamed2{.Command = "fJackpot", .Event = "FGetJackPot"};

    EXPECT_NO_THROW(PoolRecord::Check({&a, &b, &unnamed1, &unnamed2}));
    // Each refusal is tried on a pair of its own, so one fault cannot hide that another goes
    // unnoticed.
    EXPECT_THROW(PoolRecord::Check({&a, &otherEvent}), std::logic_error);
    EXPECT_THROW(PoolRecord::Check({&a, &otherTiers}), std::logic_error);
    EXPECT_THROW(PoolRecord::Check({&a, &otherBody}), std::logic_error);
    EXPECT_THROW(PoolRecord::Check({&a, &sameName}), std::logic_error);
    // The machines' own list has to pass the same rules as the made-up records.
    EXPECT_NO_THROW(PoolRecord::Check(PoolRecord::All()));
}

}  // namespace
