// The machines' feature command records: the values a record's handed fields take, the faults the check refuses
// in a record, and the records the build lists from the rules headers.

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "slotdef/FeatureRecord.h"
#include "slotdef/cell_respin/Rules_DuzuRoza.h"
#include "slotdef/classic/Rules_5dedivev.h"
#include "slotdef/classic/Rules_Zidorizovirizavi.h"
#include "slotdef/classic/Rules_ridur88.h"
#include "slotdef/hold/Rules_Duzezare.h"
#include "slotdef/intrusion/Rules_Zovezuzudev.h"
#include "slotdef/intrusion/Rules_Zuvazidozud.h"
#include "slotdef/wilds/Rules_Ridazizu.h"

namespace {

using slotdef::FeatureField;
using slotdef::FeatureRecord;

// Misfit compares a list of handed values with the fields of one record and answers with a text,
// empty when the values fit. The texts are compared whole, so a change of wording, the singular in
// "1 value" included, has to be made here as well.
TEST(FeatureRecordTest, TheValuesOfTheHandedFieldsFitOrSayWhyNot) {
    struct Row {
        const char* What;
        // A reference, so a row asks the rules header's own record and not a copy. It also makes
        // Row unassignable, which does no harm while the rows are built once and then only read.
        const FeatureRecord& Record;
        std::vector<std::int32_t> Values;
        std::string Misfit;
    };
    // The count is of handed values, not of the message's fields: IntrusionResult has a number and
    // a game room but takes one value, so {2} fits and {2, 7} does not. A flag must be 0 or 1, and
    // its place is named counting from 1: {3, 7} has the right count of two and is refused for
    // field 1. A plain number may be negative.
    const std::vector<Row> rows = {
        {"no field, no value", slotdef::Rules_5dedivev::RandomFeature, {}, ""},
        {"no field, a value", slotdef::Rules_5dedivev::RandomFeature, {1}, "it takes 0 values, not 1"},
        {"a number", slotdef::Rules_Zidorizovirizavi::CardPick, {19}, ""},
        {"a number, negative", slotdef::Rules_Zidorizovirizavi::CardPick, {-1}, ""},
        {"a number missing", slotdef::Rules_Zidorizovirizavi::CardPick, {}, "it takes 1 value, not 0"},
        {"a number and one too many", slotdef::Rules_Zidorizovirizavi::CardPick, {1, 2}, "it takes 1 value, not 2"},
        {"a flag of 0", slotdef::Rules_Ridazizu::Feature, {0}, ""},
        {"a flag of 1", slotdef::Rules_Ridazizu::Feature, {1}, ""},
        {"a flag of 2", slotdef::Rules_Ridazizu::Feature, {2}, "the flag of field 1 is 2, not 0 or 1"},
        {"a flag of -1", slotdef::Rules_Ridazizu::Feature, {-1}, "the flag of field 1 is -1, not 0 or 1"},
        {"a flag and a number", slotdef::Rules_DuzuRoza::FeatureReq, {1, 7}, ""},
        {"a flag and no number", slotdef::Rules_DuzuRoza::FeatureReq, {1}, "it takes 2 values, not 1"},
        {"a bad flag before a number",
         slotdef::Rules_DuzuRoza::FeatureReq,
         {3, 7},
         "the flag of field 1 is 3, not 0 or 1"},
        {"an empty list", slotdef::Rules_Duzezare::Feature, {}, ""},
        {"a list of one", slotdef::Rules_Duzezare::Feature, {4}, ""},
        {"a list of five", slotdef::Rules_Duzezare::Feature, {0, 1, 2, 3, 4}, ""},
        // the game room and the fixed field take no value of their own
        {"a number and the game room", slotdef::Rules_Zuvazidozud::IntrusionResult, {2}, ""},
        {"the game room handed", slotdef::Rules_Zuvazidozud::IntrusionResult, {2, 7}, "it takes 1 value, not 2"},
        {"a number and a fixed one", slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize, {7000}, ""},
        {"the fixed one handed", slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize, {7000, 3}, "it takes 1 value, not 2"},
    };
    // The trace adds the row's name to a failure, and EXPECT_EQ lets the loop go on, so one run
    // shows all the rows that fail.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(row.Record.Misfit(row.Values), row.Misfit);
    }
}

TEST(FeatureRecordTest, TheCheckRefusesARecordThatIsNotWellMadeAndTwoThatGiveOneCommand) {
    using Log = FeatureRecord::Log;
    struct Row {
        const char* What;
        // Held by value, unlike the row of the test above, because these records are made in the
        // table itself. The table outlives the loop, so the pointer handed to Check stays valid.
        FeatureRecord Record;
        std::string Fault;
    };
    // Tags have to rise from above 0: 2 then 1 is refused, and a lone tag of 0 gets the same text.
    // A list has no set length, so values for a handed field behind it could not be told from its
    // own; a fixed field takes no value and may follow. Log::Own and OwnLine need each other, so
    // either one alone gives the same fault.
    const std::vector<Row> rows = {
        {"no command", {.Message = "CardReq", .Fields = {FeatureField::Number(1)}}, "a record without a command"},
        {"a field without a message",
         {.Command = "a", .Fields = {FeatureField::Number(1)}},
         "a field without a message (a)"},
        {"tags not rising",
         {.Command = "b", .Message = "ZivudirFeatureReq", .Fields = {FeatureField::Number(2), FeatureField::Flag(1)}},
         "tags not rising (b)"},
        {"a tag of 0",
         {.Command = "c", .Message = "CardReq", .Fields = {FeatureField::Number(0)}},
         "tags not rising (c)"},
        {"a field after an unused place",
         {.Command = "d", .Message = "CardReq", .Fields = {FeatureField{}, FeatureField::Number(1)}},
         "a field after an unused place (d)"},
        {"a number after the list",
         {.Command = "e", .Message = "CardReq", .Fields = {FeatureField::Numbers(1), FeatureField::Number(2)}},
         "a handed field after the list (e)"},
        {"a game room first",
         {.Command = "f", .Message = "SandsIntrusionResultReq", .Fields = {FeatureField::GameRoom(1)}},
         "a game room without a number before it (f)"},
        {"an own log without its line",
         {.Command = "g", .Logged = Log::Own},
         "an own line and Log::Own not together (g)"},
        {"a line without the own log",
         {.Command = "h", .Logged = Log::WithParams, .OwnLine = "h {0}"},
         "an own line and Log::Own not together (h)"},
        {"a fixed field after the list",
         {.Command = "i", .Message = "SpinReq", .Fields = {FeatureField::Numbers(3), FeatureField::Fixed(4, 3)}},
         ""},
        {"a message without fields", {.Command = "j", .Message = "CommonInteger"}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(row.Record.Fault(), row.Fault);
        // Fault and Check must agree on each record. The list handed to Check has one entry, so a
        // clash with another record cannot be the reason for a throw.
        if (row.Fault.empty()) {
            EXPECT_NO_THROW(FeatureRecord::Check({&row.Record}));
        } else {
            EXPECT_THROW(FeatureRecord::Check({&row.Record}), std::logic_error);
        }
    }

    // This record has no fault of its own kind to show; it is refused beside CardPick because the
    // two give one command. CardPick passes beside a record with another command.
    const FeatureRecord other{.Command = "card"};
    EXPECT_THROW(FeatureRecord::Check({&slotdef::Rules_Zidorizovirizavi::CardPick, &other}), std::logic_error);
    EXPECT_NO_THROW(
        FeatureRecord::Check({&slotdef::Rules_Zidorizovirizavi::CardPick, &slotdef::Rules_Ridazizu::Feature}));
}

TEST(FeatureRecordTest, TheBuildListsEveryRulesHeadersRecordsInTheOrderOfTheHeadersNames) {
    const auto& all = FeatureRecord::All();
    // An assertion that ends the test, since front() and back() on an empty vector are undefined.
    ASSERT_FALSE(all.empty());
    // 5dedivev's header is the first by name (digits before capitals before small letters), ridur88's the last;
    // a header's records keep their order.
    EXPECT_EQ(all.front(), &slotdef::Rules_5dedivev::RandomFeature);
    // With a single record, size() - 2 would wrap round to a huge unsigned index, so the length is
    // settled first.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[all.size() - 2], &slotdef::Rules_ridur88::Feature);
    EXPECT_EQ(all.back(), &slotdef::Rules_ridur88::DiceMiniGame);
    // The list's size stands for "not found", as no index can reach it.
    std::size_t intrusion = all.size(), prize = all.size();
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Addresses are compared, not contents: the list has to point at the headers' own records.
        if (all[i] == &slotdef::Rules_Zovezuzudev::IntrusionResult) intrusion = i;
        if (all[i] == &slotdef::Rules_Zovezuzudev::FreeSpinBonusPrize) prize = i;
    }
    ASSERT_LT(intrusion, all.size());
    // Neighbours in the list, in this order, show that nothing is sorted or slipped in between the
    // records of one header.
    EXPECT_EQ(prize, intrusion + 1);
}

}  // namespace
