/*
 * Checks that player records and configuration trees keep their values when written as XML text or
 * as a length-prefixed binary file and read back. A shared builder makes a player whose fields
 * cover the awkward cases: a secret, null and empty strings, lists, markup characters and unset
 * dates. The main round trip pins the text, reads it back and writes it again, because equal text
 * from the second writing also covers fields that are not checked singly. Other tests look at log
 * dumps, or feed in odd and damaged input, where a failed read must give null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <regex>

#include "StorageTestSupport.h"
#include "app/config/ConfigSetting.h"
#include "app/player/SerializerHelper.h"
#include "app/player/UserModel.h"

namespace {

using storagetest::ModelTest;
using storagetest::TempFolder;

// The search moves on by one character after a match, so overlapping matches count too: aa occurs
// twice in aaa.
std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Machines 1, 7 and 12 carry different kinds of data: a number list, a string list holding markup
// and an empty item, and a record without a name. The round trip reads them back by position, in
// this order.
std::shared_ptr<UserModel> PlayerWithThreeMachines() {
    auto user = std::make_shared<UserModel>();
    user->Intial();
    user->UserID = "u-77";
    user->FacebookAccessToken = "EAAB-secret-token";
    user->InterstitialShowTime = LocalDateTime::FromParts(2024, 3, 7, 13, 5, 9);
    user->SlotMachineDataGet(1, "Roverad")->LastResultindex = std::vector<std::int32_t>{3, 1, 2};
    user->SlotMachineDataGet(7, "Panda")->GameDatas = std::vector<std::string>{"a<b", ""};
    user->SlotMachineDataGet(12, std::nullopt)->LastBetindex = 4;
    return user;
}

using SerializerHelperTest = ModelTest;

TEST_F(SerializerHelperTest, PlayerRecordXmlForm) {
    const std::string xml = SerializerHelper::Serialize(*PlayerWithThreeMachines());

    // Searching backwards from position 0 can match just at the start, which makes this a
    // starts-with test. It also fixes UserID as the first field.
    EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<UserModel>\n  <UserID>u-77</UserID>\n", 0), 0u)
        << xml;
    EXPECT_EQ(xml.find("xmlns"), std::string::npos);
    EXPECT_EQ(xml.find("secret-token"), std::string::npos);
    EXPECT_EQ(xml.find("FacebookAccessToken"), std::string::npos);
    // A null string is left out; an empty one is an empty element.
    EXPECT_EQ(xml.find("FacebookEmail"), std::string::npos);
    EXPECT_NE(xml.find("<FacebookName />"), std::string::npos);

    // Three sibling machine records inside the one SlotMachinesData element, scalars as attributes.
    EXPECT_EQ(Count(xml, "<SlotMachinesData>"), 1u);
    EXPECT_EQ(Count(xml, "<SlotMachineData "), 3u);
    EXPECT_TRUE(std::regex_search(
        xml, std::regex("<SlotMachinesData>\\n    <SlotMachineData Version=\"1\" Name=\"Roverad\" IsLocal=\"true\"")));
    // A list of numbers is a run of elements named after the field, without a wrapper.
    EXPECT_NE(xml.find("      <LastResultindex>3</LastResultindex>\n      <LastResultindex>1</LastResultindex>\n"
                       "      <LastResultindex>2</LastResultindex>\n"),
              std::string::npos);
    EXPECT_NE(xml.find("<GameDatas>a&lt;b</GameDatas>"), std::string::npos);
    EXPECT_NE(xml.find("<InterstitialShowTime>2024-03-07T13:05:09</InterstitialShowTime>"), std::string::npos);
    // A date that was not set is still written, as the minimum value, unlike a null string.
    // Reading it gives MinValue again.
    EXPECT_NE(xml.find("<InterstitialRefreshTime>0001-01-01T00:00:00</InterstitialRefreshTime>"), std::string::npos);
    EXPECT_NE(xml.find("<NeedNewUserGuide>true</NeedNewUserGuide>"), std::string::npos);
    EXPECT_EQ(xml.back(), '>');

    const auto back = SerializerHelper::Deserialize<UserModel>(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->UserID, "u-77");
    // The token was not written, so the copy has none although the original had one.
    EXPECT_FALSE(back->FacebookAccessToken.has_value());
    EXPECT_FALSE(back->FacebookEmail.has_value());
    EXPECT_EQ(back->FacebookName, "");
    EXPECT_EQ(back->InterstitialShowTime, LocalDateTime::FromParts(2024, 3, 7, 13, 5, 9));
    EXPECT_EQ(back->InterstitialRefreshTime, LocalDateTime::MinValue());
    ASSERT_TRUE(back->SlotMachinesData && back->SlotMachinesData->SlotMachineData);
    const auto& machines = *back->SlotMachinesData->SlotMachineData;
    ASSERT_EQ(machines.size(), 3u);
    EXPECT_EQ(machines[0]->Version, 1);
    EXPECT_EQ(machines[0]->LastResultindex, (std::vector<std::int32_t>{3, 1, 2}));
    EXPECT_EQ(machines[1]->Version, 7);
    // The empty item must survive as an item; dropping it would leave a list of one.
    EXPECT_EQ(machines[1]->GameDatas, (std::vector<std::string>{"a<b", ""}));
    EXPECT_EQ(machines[2]->Version, 12);
    EXPECT_FALSE(machines[2]->Name.has_value());
    EXPECT_EQ(machines[2]->LastBetindex, 4);
    EXPECT_FALSE(machines[2]->LastResultindex.has_value());
    // Writing what was read gives the same text.
    EXPECT_EQ(SerializerHelper::Serialize(*back), xml);
}

TEST_F(SerializerHelperTest, LogDumpsNeverShowTheAccessToken) {
    storagetest::UploadingModelLogContext context;
    ScopedService<ILogContext> installed(&context);
    const auto user = PlayerWithThreeMachines();
    // Building the player may have logged something. The checks below index the lines by position
    // and need exactly the two dumps.
    lines.clear();
    // The first call puts the XML form into the message, the second a list of fields in which a
    // nested object appears merely by its type name. The record is formatted in two different
    // ways, so a token left out of one dump says nothing about the other.
    AppUtilities::Debugger::WarnSerializer(user.get(), "record {0}");
    AppUtilities::Debugger::LogObject(user.get(), "dump {0}");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("<SlotMachineData Version=\"7\""), std::string::npos);
    EXPECT_NE(lines[1].find(" FieldType : UserID = u-77; "), std::string::npos);
    EXPECT_NE(lines[1].find(" FieldType : SlotMachinesData = SlotMachinesData; "), std::string::npos);
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("FacebookAccessToken"), std::string::npos) << line;
    }
}

TEST_F(SerializerHelperTest, NumbersAndFlagsInInvariantForm) {
    ConfigSetting tree;
    tree.VideoBonusConfig = std::make_shared<VideoBonusConfig>();
    tree.VideoBonusConfig->StaySeconds_GamePlay = 0.1f;
    tree.VideoBonusConfig->SpaceSeconds_GamePlay = -2.5e-7f;
    tree.VideoBonusConfig->IsShow_Home = true;
    tree.InterstitialsConfig = std::make_shared<InterstitialsConfig>();
    // Six significant digits, a common default for doubles, would turn this into 1.23457e+06. The
    // fraction .125 is exact in binary, so the value can be compared for equality after reading.
    tree.InterstitialsConfig->RemovePay = 1234567.125;
    // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int.
    tree.InterstitialsConfig->LevelLimit = -2147483647 - 1;
    tree.InterstitialsConfig->AF_Source = "Organic|\"Ads\" & more";

    const std::string xml = SerializerHelper::Serialize(tree);
    EXPECT_NE(xml.find("StaySeconds_GamePlay=\"0.1\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("IsShow_Home=\"true\" IsShow_GamePlay=\"false\""), std::string::npos);
    EXPECT_NE(xml.find("RemovePay=\"1234567.125\""), std::string::npos);
    EXPECT_NE(xml.find("LevelLimit=\"-2147483648\""), std::string::npos);
    // A section that is null writes nothing; a null attribute is left out.
    EXPECT_EQ(xml.find("SlotMachinesConfig"), std::string::npos);
    EXPECT_EQ(xml.find("InterstitialsConfig Name="), std::string::npos);

    const auto back = SerializerHelper::Deserialize<ConfigSetting>(xml);
    ASSERT_TRUE(back && back->VideoBonusConfig && back->InterstitialsConfig);
    EXPECT_EQ(back->VideoBonusConfig->StaySeconds_GamePlay, 0.1f);
    EXPECT_EQ(back->VideoBonusConfig->SpaceSeconds_GamePlay, -2.5e-7f);
    EXPECT_EQ(back->InterstitialsConfig->RemovePay, 1234567.125);
    EXPECT_EQ(back->InterstitialsConfig->LevelLimit, -2147483647 - 1);
    EXPECT_EQ(back->InterstitialsConfig->AF_Source, "Organic|\"Ads\" & more");
    EXPECT_FALSE(back->InterstitialsConfig->Name.has_value());
    EXPECT_FALSE(back->SlotMachinesConfig);
}

TEST_F(SerializerHelperTest, ReadingIgnoresWhatTheRecordLacks) {
    // The first SlotMachineConfig sits under an unknown element and must be skipped with it, so
    // two machines remain and not three. Spaces around a number, a plus sign and 1 for true are
    // accepted: " 3 " reads as 3 and "+4" as 4.
    const auto tree = SerializerHelper::Deserialize<ConfigSetting>(
        "<ConfigSetting Extra=\"1\">\n"
        "  <Unknown><SlotMachineConfig Version=\"9\" /></Unknown>\n"
        "  <SlotMachinesConfig Other=\"x\">\n"
        "    <SlotMachineConfig Version=\" 3 \" MachineDownloadVersion=\"+4\" Color=\"red\" />\n"
        "    <Note>ignored</Note>\n"
        "    <SlotMachineConfig Version=\"1\" />\n"
        "  </SlotMachinesConfig>\n"
        "  <ServerConfig IsServerUpdate=\"1\" />\n"
        "</ConfigSetting>");
    ASSERT_TRUE(tree && tree->SlotMachinesConfig && tree->SlotMachinesConfig->SlotMachineConfig);
    const auto& machines = *tree->SlotMachinesConfig->SlotMachineConfig;
    ASSERT_EQ(machines.size(), 2u);
    EXPECT_EQ(machines[0]->Version, 3);
    EXPECT_EQ(machines[0]->MachineDownloadVersion, 4);
    // Attributes missing from the text leave numbers at 0, while missing strings and sections stay
    // null.
    EXPECT_EQ(machines[0]->MinClientVersion, 0);
    EXPECT_EQ(machines[1]->Version, 1);
    EXPECT_EQ(tree->SlotMachinesConfig->ManifestVersion, 0);
    ASSERT_TRUE(tree->ServerConfig);
    EXPECT_TRUE(tree->ServerConfig->IsServerUpdate);
    EXPECT_FALSE(tree->ServerConfig->ServerUpdateTip.has_value());
    EXPECT_FALSE(tree->PromotesConfig);
}

TEST_F(SerializerHelperTest, TextsThatDoNotParseGiveNull) {
    struct Case {
        const char* xml;
        const char* why;
    };
    // The second text is part of the expected reason, so a case fails if the input is refused on
    // other grounds. 2147483648 is one above the largest int; 1.5, 0x10 and inf are refused
    // although a looser parser might take a prefix or a special form.
    const Case cases[] = {
        {"", "not well-formed"},
        {"<ConfigSetting>", "not well-formed"},
        {"<?xml version=\"1.0\"?><ConfigSetting><Bankrupt MinChip=\"1\"></ConfigSetting>", "not well-formed"},
        {"<UserModel />", "root element"},
        {"just text", "No document element"},
        {"<ConfigSetting><Bankrupt MinChip=\"ten\" /></ConfigSetting>", "attribute MinChip of Bankrupt"},
        {"<ConfigSetting><Bankrupt MinChip=\"2147483648\" /></ConfigSetting>", "attribute MinChip"},
        {"<ConfigSetting><Bankrupt MinChip=\"1.5\" /></ConfigSetting>", "attribute MinChip"},
        {"<ConfigSetting><ServerConfig IsServerUpdate=\"yes\" /></ConfigSetting>", "IsServerUpdate"},
        {"<ConfigSetting><InterstitialsConfig RemovePay=\"0x10\" /></ConfigSetting>", "RemovePay"},
        {"<ConfigSetting><VideoBonusConfig StaySeconds_GamePlay=\"inf\" /></ConfigSetting>", "StaySeconds"},
    };
    for (const Case& c : cases) {
        ConfigSetting tree;
        std::string why;
        EXPECT_FALSE(SerializerHelper::DeserializeInto(tree, c.xml, &why)) << c.xml;
        EXPECT_NE(why.find(c.why), std::string::npos) << c.xml << " -> " << why;
        EXPECT_FALSE(SerializerHelper::Deserialize<ConfigSetting>(c.xml)) << c.xml;
    }
    // The same strictness holds for values in element text: a word for a number, a 30th of
    // February, and 1,2 as a single list item, although list items are separate elements.
    EXPECT_FALSE(SerializerHelper::Deserialize<UserModel>("<UserModel><Level>x</Level></UserModel>"));
    EXPECT_FALSE(SerializerHelper::Deserialize<UserModel>(
        "<UserModel><InterstitialShowTime>2024-02-30T00:00:00</InterstitialShowTime></UserModel>"));
    EXPECT_FALSE(SerializerHelper::Deserialize<UserModel>(
        "<UserModel><SlotMachinesData><SlotMachineData><LastResultindex>1,2</LastResultindex></SlotMachineData>"
        "</SlotMachinesData></UserModel>"));
}

TEST_F(SerializerHelperTest, DateTimeTextForms) {
    // A tick is 100 nanoseconds, so 1234500 ticks are 0.12345 seconds and print as the seven
    // digits 1234500.
    const LocalDateTime fraction(LocalDateTime::FromParts(2023, 12, 31, 23, 59, 58).Value() +
                                 LocalDateTime::Ticks{1234500});
    EXPECT_EQ(fraction.ToText(), "2023-12-31T23:59:58.1234500");
    EXPECT_EQ(LocalDateTime::Parse(fraction.ToText()), fraction);
    // Five digits read as the same fraction. The offset is dropped without shifting the clock:
    // 23:59:58 at +02:00 stays 23:59:58.
    EXPECT_EQ(LocalDateTime::Parse("2023-12-31T23:59:58.12345+02:00"), fraction);
    EXPECT_EQ(LocalDateTime::Parse("0001-01-01T00:00:00Z"), LocalDateTime::MinValue());
    // In turn: no time part, month 13, hour 24, a point without digits, an offset without its
    // colon, year 0, and a trailing space. Parsing must account for the whole text.
    for (const char* bad : {"2023-12-31", "2023-13-01T00:00:00", "2023-12-31T24:00:00", "2023-12-31T00:00:00.",
                            "2023-12-31T00:00:00+0200", "0000-01-01T00:00:00", "2023-12-31T00:00:00 "}) {
        EXPECT_FALSE(LocalDateTime::Parse(bad).has_value()) << bad;
    }
}

TEST_F(SerializerHelperTest, FileForms) {
    TempFolder files;
    const auto user = PlayerWithThreeMachines();
    // The test itself creates none of the folders a, b and c, so writing has to work without them.
    const std::string xmlPath = (files.path() / "a" / "b" / "user.xml").string();
    const std::string binaryPath = (files.path() / "c" / "user.bin").string();
    SerializerHelper::XmlSerialize(*user, xmlPath);
    SerializerHelper::BinarySerialize(*user, binaryPath);

    const auto fromXml = SerializerHelper::XmlDeserialize<UserModel>(xmlPath);
    const auto fromBinary = SerializerHelper::BinaryDeserialize<UserModel>(binaryPath);
    ASSERT_TRUE(fromXml && fromBinary);
    // Compared as text because the token is missing from the copies, so they differ from the
    // original in that field.
    EXPECT_EQ(SerializerHelper::Serialize(*fromXml), SerializerHelper::Serialize(*user));
    EXPECT_EQ(SerializerHelper::Serialize(*fromBinary), SerializerHelper::Serialize(*user));
    // The two forms are not interchangeable, and a cut binary file is refused.
    EXPECT_FALSE(SerializerHelper::BinaryDeserialize<UserModel>(xmlPath));
    // One byte less leaves the body shorter than the length stored in the header.
    std::filesystem::resize_file(binaryPath, std::filesystem::file_size(binaryPath) - 1);
    EXPECT_FALSE(SerializerHelper::BinaryDeserialize<UserModel>(binaryPath));
    EXPECT_FALSE(SerializerHelper::XmlDeserialize<UserModel>((files.path() / "missing.xml").string()));
}

TEST_F(SerializerHelperTest, BinaryFileWhoseLengthDisagreesWithItsXmlIsRefused) {
    TempFolder files;
    const std::string xml = SerializerHelper::Serialize(*PlayerWithThreeMachines());
    // Builds the file by hand: four marker bytes, the length as four bytes with the lowest first,
    // then the XML. A length of 300, 0x12C, becomes 2C 01 00 00.
    const auto container = [](std::uint32_t length, const std::string& body) {
        std::string bytes("LBO\x01", 4);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
        return bytes + body;
    };
    const auto size = static_cast<std::uint32_t>(xml.size());
    // Every body here is well-formed XML of the record: only the length header tells them apart.
    struct Case {
        const char* name;
        std::string bytes;
        bool accepted;
    };
    const Case cases[] = {
        {"length and body agree", container(size, xml), true},
        {"length one more than the body", container(size + 1, xml), false},
        {"length one less than the body", container(size - 1, xml), false},
        {"length of zero", container(0, xml), false},
    };
    for (const Case& c : cases) {
        const std::string path = (files.path() / "user.bin").string();
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before it is read; trunc clears what the previous case wrote.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        EXPECT_EQ(SerializerHelper::BinaryDeserialize<UserModel>(path) != nullptr, c.accepted) << c.name;
    }
}

}  // namespace
