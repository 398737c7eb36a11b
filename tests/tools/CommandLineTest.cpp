// The build's programs answer a command line alike: --help and --version on the standard output with status 0, the
// one version line; a command line that is not understood with status 2 and one line on the standard error that
// names the option, the value, the argument or the command, in the build's own words.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/config/IdsModel.h"
#include "tests/tools/ToolPrograms.h"
#include "tools/gameserver/store/PlayerStore.h"
#include "tools/gameserver/store/RoundStore.h"

namespace {

namespace fs = std::filesystem;

// Names the captured stream on which a row's words must appear; the loop takes the opposite one as
// the stream that must be empty.
enum class Stream { Out, Err };

// One command line with the answer expected of it. The table fills these by position, so a field
// added or moved here shifts the meaning of each row.
struct Row {
    // The short name, not a path: the loop turns it into the path of the built program and also
    // uses it in failure messages.
    const char* program;
    // Pasted into the shell line as it stands, so the shell splits it into words; a row that
    // passes a path puts its own single quotes around it.
    std::string arguments;
    int status;
    Stream stream;  // where the words are; the other stream stays empty
    // Sought as a substring, not compared whole. A row that ends its text with a newline also pins
    // the end of that line, while one without it leaves the rest of the line open.
    std::string says;
};

// What one run gave back. Exit codes lie between 0 and 255, so a status of -1 can match no
// expected value and stands for a run that did not exit normally.
struct Answer {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as written, so texts can be compared exactly. A file that cannot be
// opened gives an empty string, the same as an empty file.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives each test a new folder of its own and runs the programs inside it, so relative paths on a
// command line land there and go away with it.
class ToolCommandLines : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X's in place, so they must stay at the end
        // of the string and the string must not be const.
        std::string pattern = (fs::path(testing::TempDir()) / "tool-lines-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Set only once the folder exists. If mkdtemp fails, the assertion leaves SetUp first and
        // root_ stays empty, so TearDown has nothing to remove.
        root_ = pattern;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs `program arguments` from a shell in the test's folder. A line that were taken would start the program's
    // work (a server serves until interrupted): the timeout ends it, and the row fails on its status.
    // `environment` is what env(1) takes before the program: variables to set, -u NAME to unset one.
    Answer Run(const char* program, const std::string& arguments, const std::string& environment = {}) const {
        // Both names are the same for every run in a test, so each run overwrites the files of the
        // one before. Answer therefore carries the texts themselves, and a test may hold several
        // answers at once.
        const fs::path out = root_ / "out.txt";
        const fs::path err = root_ / "err.txt";
        // The cd comes first and is joined with &&, so the program never starts in another folder.
        // Paths are in single quotes and so must not contain one; environment and arguments are
        // left bare for the shell to split. When the time is up timeout exits with 124, a status
        // no test here expects. Standard input is /dev/null, so a program that reads it meets the
        // end at once instead of waiting.
        const std::string command = "cd '" + root_.string() + "' && env " + environment + " timeout 60 '" + program +
                                    "' " + arguments + " >'" + out.string() + "' 2>'" + err.string() + "' </dev/null";
        // This is a wait status, not an exit code, and has to be decoded: on Linux a program that
        // exits with 2 gives 512 here, from which WEXITSTATUS takes the 2.
        const int status = std::system(command.c_str());
        // The files are read only after system has returned, when the shell and the program it
        // waited for are done writing. WIFEXITED is also false for the -1 that system returns when
        // it cannot start a child.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Read(out), Read(err)};
    }

    // Must be an absolute path: the shell opens the redirections after its cd, so a relative one
    // would be looked up inside the folder itself.
    fs::path root_;
};

// Builds the expected line from the shared version constant, so a new version needs no edit in the
// table.
std::string Version(const char* program) { return std::string(program) + " " + std::string(IdsModel::Version) + "\n"; }

// Each row is a process of its own, but all rows share one folder and the input files made at the
// top, so a row must not change what a later one relies on.
TEST_F(ToolCommandLines, EachLineHasItsStatusAndItsWordsOnItsStream) {
    // Only a path: nothing creates this file, and the rows that expect "there is no such file"
    // need it to stay absent through the whole table.
    const std::string missing = (root_ / "none.xml").string();
    const std::string folder = (root_ / "a-folder").string();
    // A path that exists but is no file, which lets the rows tell the folder message apart from
    // the one for a missing file.
    fs::create_directory(folder);
    const auto write = [this](const char* name, const char* text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the path is returned.
        std::ofstream(root_ / name, std::ios::binary) << text;
        return (root_ / name).string();
    };
    const std::string notJson = write("not-json.json", "{\n  \"bundles\": [ oops ]\n}\n");
    // Valid JSON that serves two kinds of row: as gift codes it fails because it is an object and
    // not a list, as bundle sources because it has no "bundles" key.
    const std::string noList = write("no-list.json", "{\"x\": 1}");
    // Gets past the check for a "bundles" list and fails on its single entry, which has no 'name'.
    // The expected message calls that entry bundle 1, so entries are counted from one.
    const std::string nameless = write("nameless.json", "{\"bundles\": [{\"assets\": []}]}");
    const std::string notXml = write("not-a-definition.xml", "plain words");
    // Several refused values sit just past a limit: 65536 where ports end at 65535, 1025 where
    // threads end at 1024, and 2592001 where 30 days of 86400 seconds make 2592000. If a limit
    // changes, both the value and the message in its row have to follow.
    const std::vector<Row> rows = {
        // lumora
        {"lumora", "--help", 0, Stream::Out, "Usage: lumora [OPTIONS] SUBCOMMAND"},
        {"lumora", "help", 0, Stream::Out, "Usage: lumora [OPTIONS] SUBCOMMAND"},
        {"lumora", "help play", 0, Stream::Out, "Usage: lumora play [OPTIONS]"},
        {"lumora", "--version", 0, Stream::Out, Version("lumora")},
        {"lumora", "", 2, Stream::Err, "lumora: a command is needed; the commands: play, machines, help\n"},
        {"lumora", "spin", 2, Stream::Err, "lumora: spin is not a command; the commands: play, machines, help\n"},
        {"lumora", "help spin", 2, Stream::Err, "lumora: spin is not a command; the commands: play, machines, help\n"},
        {"lumora", "--bogus", 2, Stream::Err, "lumora: --bogus is not an option of lumora;"},
        {"lumora", "play --sideways", 2, Stream::Err, "lumora: --sideways is not an option of lumora play\n"},
        {"lumora", "play play", 2, Stream::Err, "lumora: unexpected argument \"play\" (lumora play takes no more)\n"},
        {"lumora", "play --spins 1 --spins 2", 2, Stream::Err, "lumora: --spins is given more than once\n"},
        {"lumora", "play --spins", 2, Stream::Err, "lumora: --spins needs a value\n"},
        {"lumora", "play --purchasing-problem 2592001", 2, Stream::Err,
         "--purchasing-problem: takes a number of seconds from 1 to 2592000 (30 days) (not \"2592001\")\n"},
        {"lumora", "play --server 127.0.0.1:1 --purchasing-problem 60", 2, Stream::Err,
         "lumora: --purchasing-problem goes with the embedded server\n"},
        // The embedded server's gift codes: the file lumora-server --gift-codes reads, refused in the same words.
        {"lumora", "play --gift-codes '" + missing + "'", 2, Stream::Err,
         "lumora: cannot read " + missing + ": there is no such file\n"},
        {"lumora", "play --gift-codes '" + folder + "'", 2, Stream::Err,
         "lumora: " + folder + " is a folder, not a file\n"},
        {"lumora", "play --gift-codes '" + noList + "'", 2, Stream::Err, "lumora: gift codes: not a JSON list\n"},
        {"lumora", "play --server 127.0.0.1:1 --gift-codes '" + noList + "'", 2, Stream::Err,
         "lumora: --gift-codes goes with the embedded server\n"},
        {"lumora", "help machines", 0, Stream::Out, "Usage: lumora machines [OPTIONS]"},
        {"lumora", "machines --sideways", 2, Stream::Err, "lumora: --sideways is not an option of lumora machines\n"},
        {"lumora", "machines 3", 2, Stream::Err, "lumora: unexpected argument \"3\" (lumora machines takes no more)\n"},
        {"lumora", "play --summary-json", 2, Stream::Err, "lumora: --summary-json needs a value\n"},
        {"lumora", "play --summary-json '" + folder + "' --data-dir data", 1, Stream::Err,
         "lumora: cannot write the summary " + folder + ": Is a directory\n"},
        // lumora-server
        {"lumora-server", "--help", 0, Stream::Out, "Usage: lumora-server [OPTIONS]"},
        {"lumora-server", "-h", 0, Stream::Out, "--timed-jackpot MACHINE:TYPE:HOURS"},
        {"lumora-server", "--version", 0, Stream::Out, Version("lumora-server")},
        {"lumora-server", "--bogus", 2, Stream::Err, "lumora-server: --bogus is not an option of lumora-server\n"},
        {"lumora-server", "--port 1 --bogus", 2, Stream::Err, "--bogus is not an option of lumora-server\n"},
        {"lumora-server", "stray", 2, Stream::Err, "lumora-server: unexpected argument \"stray\""},
        {"lumora-server", "--port", 2, Stream::Err, "lumora-server: --port needs a value\n"},
        {"lumora-server", "--port 65536", 2, Stream::Err,
         "lumora-server: --port: takes a port number from 0 (a free port) to 65535 (not \"65536\")\n"},
        {"lumora-server", "--secure-port x", 2, Stream::Err, "--secure-port: takes a port number"},
        {"lumora-server", "--drain-coins -5", 2, Stream::Err,
         "--drain-coins: takes a number of coins, 0 or more (not \"-5\")\n"},
        {"lumora-server", "--top-bar-activity 5", 2, Stream::Err, "--top-bar-activity: takes 0 to 4 (not \"5\")\n"},
        {"lumora-server", "--top-bar-activity 1 --top-bar-activity 2", 2, Stream::Err,
         "--top-bar-activity is given more than once\n"},
        {"lumora-server", "--time-limited-store-now 4", 2, Stream::Err,
         "--time-limited-store-now: takes 1, 2 or 3 (not \"4\")\n"},
        {"lumora-server", "--purchasing-problem 0", 2, Stream::Err,
         "--purchasing-problem: takes a number of seconds from 1 to 2592000 (30 days) (not \"0\")\n"},
        {"lumora-server", "--timed-jackpot 1:1:2 --timed-jackpot 1:4:2", 2, Stream::Err,
         "--timed-jackpot: takes MACHINE:TYPE:HOURS with TYPE 1 to 3 and HOURS above 0 (not \"1:4:2\")\n"},
        {"lumora-server", "--host 999.1.1.1", 2, Stream::Err,
         "lumora-server: --host: takes an IP address of this machine, such as 127.0.0.1 or ::1 (not \"999.1.1.1\")\n"},
        {"lumora-server", "--config '" + folder + "'", 2, Stream::Err,
         "lumora-server: " + folder + " is a folder, not a file\n"},
        {"lumora-server", "--state '" + folder + "' --port 0 --secure-port 0", 1, Stream::Err,
         "lumora-server: player state " + folder + " is a folder: the state is one file, made where it is missing\n"},
        {"lumora-server", "--cert chain.pem", 2, Stream::Err, "lumora-server: --cert goes with --key\n"},
        {"lumora-server", "--gift-codes '" + noList + "'", 2, Stream::Err,
         "lumora-server: gift codes: not a JSON list\n"},
        {"lumora-server", "--replay 1", 2, Stream::Err, "lumora-server: --replay goes with --state\n"},
        {"lumora-server", "--replay 0 --state x.db", 2, Stream::Err,
         "lumora-server: --replay: takes a round number from 1 (not \"0\")\n"},
        {"lumora-server", "--replay 1 --state '" + missing + "'", 2, Stream::Err,
         "lumora-server: cannot read " + missing + ": there is no such file\n"},
        {"lumora-server", "--replay 1 --state '" + folder + "'", 2, Stream::Err,
         "lumora-server: " + folder + " is a folder, not a file\n"},
        {"lumora-server", "--config '" + missing + "'", 2, Stream::Err, "lumora-server: cannot read " + missing + ": there is no such file\n"},
        // lumora-rtp
        {"lumora-rtp", "--help", 0, Stream::Out, "Usage: lumora-rtp [OPTIONS] [definitions...]"},
        {"lumora-rtp", "--version", 0, Stream::Out, Version("lumora-rtp")},
        {"lumora-rtp", "--bogus", 2, Stream::Err, "lumora-rtp: --bogus is not an option of lumora-rtp\n"},
        {"lumora-rtp", "--spins", 2, Stream::Err, "lumora-rtp: --spins needs a value\n"},
        {"lumora-rtp", "--spins 0", 2, Stream::Err,
         "lumora-rtp: --spins: takes a whole number of spins from 1 (not \"0\")\n"},
        {"lumora-rtp", "--threads 1025", 2, Stream::Err,
         "--threads: takes a whole number from 1 to 1024 (not \"1025\")\n"},
        {"lumora-rtp", "--precision 0", 2, Stream::Err,
         "lumora-rtp: --precision: takes a percentage above 0, at most 100 (not \"0\")\n"},
        {"lumora-rtp", "--seed 1 --seed 2", 2, Stream::Err, "lumora-rtp: --seed is given more than once\n"},
        {"lumora-rtp", "--precision 0.05 --pools", 2, Stream::Err, "lumora-rtp: --precision goes without --pools\n"},
        {"lumora-rtp", "'" + missing + "'", 2, Stream::Err, "lumora-rtp: cannot read " + missing + ": there is no such file\n"},
        {"lumora-rtp", "'" + folder + "'", 2, Stream::Err, "lumora-rtp: " + folder + " is a folder, not a file\n"},
        {"lumora-rtp", "'" + notXml + "'", 1, Stream::Err, "lumora-rtp: " + notXml + ": definition is not XML"},
        // bundlepack
        {"bundlepack", "--help", 0, Stream::Out, "Usage: bundlepack [OPTIONS] SOURCES.json OUT_DIR PLATFORM"},
        {"bundlepack", "--version", 0, Stream::Out, Version("bundlepack")},
        {"bundlepack", "", 2, Stream::Err, "bundlepack: SOURCES.json is missing\n"},
        {"bundlepack", "sources.json out", 2, Stream::Err, "bundlepack: PLATFORM is missing\n"},
        {"bundlepack", "--bogus", 2, Stream::Err, "bundlepack: --bogus is not an option of bundlepack\n"},
        {"bundlepack", "a b c d", 2, Stream::Err, "bundlepack: unexpected argument \"d\""},
        {"bundlepack", "'" + missing + "' out Android", 2, Stream::Err,
         "bundlepack: cannot read " + missing + ": there is no such file\n"},
        {"bundlepack", "'" + folder + "' out Android", 2, Stream::Err, "bundlepack: " + folder + " is a folder, not a file\n"},
        {"bundlepack", "'" + notJson + "' out Android", 1, Stream::Err,
         "bundlepack: " + notJson + " is not JSON (line 2, column 16)\n"},
        {"bundlepack", "'" + noList + "' out Android", 1, Stream::Err, "bundlepack: " + noList + " has no \"bundles\" list\n"},
        {"bundlepack", "'" + nameless + "' out Android", 1, Stream::Err,
         "bundlepack: " + nameless + ", bundle 1 is not as a bundle is described: key 'name' not found\n"},
    };
    // The checks in this loop are EXPECTs, so one failing row is reported and the remaining rows
    // still run.
    for (const Row& row : rows) {
        const std::string name = row.program;
        // BundlePack is the fallback, not a match: a row whose program name is mistyped runs
        // bundlepack and fails on its answer.
        const char* program = name == "lumora"          ? toolprograms::Lumora()
                              : name == "lumora-server" ? toolprograms::Server()
                              : name == "lumora-rtp"    ? toolprograms::Rtp()
                                                        : toolprograms::BundlePack();
        // Used only in failure messages, where the short name reads better than the full path that
        // is run.
        const std::string line = name + " " + row.arguments;
        const Answer answer = Run(program, row.arguments);
        EXPECT_EQ(answer.status, row.status) << line;
        // References into answer, which lives until the end of this pass, so neither text is
        // copied.
        const std::string& words = row.stream == Stream::Out ? answer.out : answer.err;
        const std::string& other = row.stream == Stream::Out ? answer.err : answer.out;
        EXPECT_NE(words.find(row.says), std::string::npos) << line << "\n" << words;
        EXPECT_EQ(other, "") << line;
        // An error is its line and where the options are; no usage page is dumped with it.
        if (row.status != 0) {
            // Counts newline characters, leaving room for the error line and one line after it.
            // Rows with status 0 are exempt because a help page has many lines.
            EXPECT_LE(std::count(words.begin(), words.end(), '\n'), 2) << line << "\n" << words;
        }
    }
}

// Every help page is filled to 118 characters a line, the options' descriptions in their column.
TEST_F(ToolCommandLines, HelpPagesFitTheirWidth) {
    // Lists the subcommands' pages beside the main ones, since each is printed by its own command
    // line; a new subcommand's page is checked only once it is added here.
    const std::vector<std::pair<const char*, const char*>> pages = {
        {toolprograms::Lumora(), "--help"},      {toolprograms::Lumora(), "play --help"},
        {toolprograms::Lumora(), "machines --help"},
        {toolprograms::Server(), "--help"},      {toolprograms::Rtp(), "--help"},
        {toolprograms::BundlePack(), "--help"},
    };
    for (const auto& [program, arguments] : pages) {
        const Answer answer = Run(program, arguments);
        // An ASSERT, so a page that fails to print ends the test here instead of being measured.
        ASSERT_EQ(answer.status, 0) << program << " " << arguments;
        std::istringstream lines(answer.out);
        int count = 0;
        // getline drops the newline, so the limit applies to the text alone. It is measured in
        // bytes, so a character outside ASCII counts as more than one. The count goes up only
        // after a line has been read.
        for (std::string line; std::getline(lines, line); ++count) {
            EXPECT_LE(line.size(), 118u) << program << " " << arguments << ": " << line;
        }
        // Without this an empty page would pass, as the loop above would have no line to object
        // to.
        EXPECT_GT(count, 5) << program << " " << arguments;
    }
    // A description that goes on goes on under its column, not from the page's edge.
    const Answer play = Run(toolprograms::Lumora(), "play --help");
    // The option text is padded so that its description starts after 30 characters: 2 of indent,
    // 11 of "--seed UINT" and 17 spaces. The next check expects a continued line to begin with the
    // same 30 as spaces.
    EXPECT_NE(play.out.find("  --seed UINT                 seeds the client's random source"), std::string::npos);
    EXPECT_NE(play.out.find("\n                              clock while the game waits"), std::string::npos)
        << play.out;
}

// `lumora machines` lists every machine a session can play, a line each under its heading; --json the same.
TEST_F(ToolCommandLines, TheMachineListGivesEachMachinesGridPaysSourceAndFeatures) {
    const Answer table = Run(toolprograms::Lumora(), "machines");
    ASSERT_EQ(table.status, 0) << table.err;
    EXPECT_EQ(table.err, "");
    // The first entry is the heading and the others are machines. The line for machine 12 is one
    // string written as two adjacent literals; a comma between them would make two entries,
    // neither of which is in the table. The ways follow from the grid: 5 reels of 3 rows give 3 to
    // the 5th, 243, and 6 reels of 3 give 729.
    const std::vector<std::string> expected = {
        "code  name                grid         pays       source    features",
        "   1  Roverad             5x3          25 lines   built in  wild, scatter, free spins (10, 15, 20)",
        "  12  zirid888            5x3          243 ways   download  wild, scatter, free spins (10, 15, 20), "
        "re-spins (8, 10, 15, 25)",
        "  44  Rezororozo          7-6-5-5-6-7  384 lines  download  wild, scatter, free spins (8, 10, 15, 20)",
        "  46  Duzezare            5x4          1024 ways  download  wild, scatter, free spins (8), chips",
        "  57  ZuvurIdadodiv       5x4          20 lines   download  wild, scatter, free spins",
        "  71  Davevu II           5x6          7776 ways  download  wild, scatter, free spins (8, 10, 12)",
        "  80  Ravivezo            6x3          729 ways   download  wild, scatter, free spins (8, 10, 12, 15)",
        "  86  Davevu              5x6          7776 ways  download  wild, scatter, free spins (8, 10, 12)",
    };
    std::vector<std::string> lines;
    std::istringstream text(table.out);
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    // Calling front() on an empty vector is undefined, so the test has to stop here if nothing was
    // printed.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), expected.front());
    // Starts after the heading and looks for each line anywhere in the output, so further machines
    // or another order do not fail the test, but a change in a listed line's text or padding does.
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_NE(std::find(lines.begin(), lines.end(), expected[i]), lines.end()) << expected[i] << "\n" << table.out;

    const Answer json = Run(toolprograms::Lumora(), "machines --json");
    ASSERT_EQ(json.status, 0) << json.err;
    // parse throws on text that is not JSON, and GoogleTest reports the exception as a failure of
    // this test.
    const auto list = nlohmann::json::parse(json.out);
    ASSERT_TRUE(list.is_array());
    // One object a line of the table, in its order.
    ASSERT_EQ(list.size() + 1, lines.size());
    // Entry i belongs to line i + 1 because of the heading, and the size check above keeps that
    // index in range. The expected text is the code right-aligned in four columns: for 12, four
    // spaces and "12" make six characters, and dropping as many as the code has digits, two,
    // leaves "  12".
    for (std::size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(lines[i + 1].substr(0, 4), (std::string(4, ' ') + std::to_string(list[i]["code"].get<int>())).substr(
                                                  std::to_string(list[i]["code"].get<int>()).size()));
    // Returns a copy of the entry, or a null value when no entry has the code. A missing machine
    // then shows up as a failed comparison and not as an exception.
    const auto machine = [&list](int code) {
        for (const auto& entry : list)
            if (entry["code"] == code) return entry;
        return nlohmann::json();
    };
    // Compares whole objects: key order does not matter, but a key too many or too few fails. The
    // raw strings need the j delimiter because the features contain a parenthesis followed by a
    // quote, which would end a plain raw string early. A machine has either "lines" or "ways", as
    // in the table.
    EXPECT_EQ(machine(1), nlohmann::json::parse(R"j({"code": 1, "name": "Roverad", "built_in": true, "reels": 5,
        "rows": [3, 3, 3, 3, 3], "lines": 25, "features": ["wild", "scatter", "free spins (10, 15, 20)"]})j"));
    EXPECT_EQ(machine(12), nlohmann::json::parse(R"j({"code": 12, "name": "zirid888", "built_in": false, "reels": 5,
        "rows": [3, 3, 3, 3, 3], "ways": 243,
        "features": ["wild", "scatter", "free spins (10, 15, 20)", "re-spins (8, 10, 15, 25)"]})j"));
    // Indexing the null value of a missing machine gives null again, so this too fails as a
    // comparison. The six numbers are the grid the table prints as 7-6-5-5-6-7.
    EXPECT_EQ(machine(44)["rows"], nlohmann::json::parse("[7, 6, 5, 5, 6, 7]"));
}

// A seeded session writes its summary as JSON, and lumora-server plays each of its stored rounds again from the
// data folder's records, as the transcript wrote the spin; a round that is not there is named so.
TEST_F(ToolCommandLines, ASessionsSummaryFileAndItsRoundsPlayedAgain) {
    // The relative names put the data folder and the summary in the test's folder. The grids and
    // sums expected below belong to this seed and this number of spins, so changing either means
    // new expected values.
    const Answer play =
        Run(toolprograms::Lumora(), "play --seed 1 --speed 0 --spins 3 --data-dir data --summary-json summary.json");
    ASSERT_EQ(play.status, 0) << play.err;
    // The middle row of the second spin, which comes back without the stars in the replay of round
    // 2. That win is three Q: two are the starred ones here and the other stands in the row below.
    EXPECT_NE(play.out.find("  | BELL   Q*     Q*     K      CHERRY\n"), std::string::npos) << play.out;
    // Both sides are parsed, so layout and key order do not matter. The coins add up: 2000000 at
    // the start, less 300 for three bets of 100, plus 36 won, gives 1999736.
    EXPECT_EQ(nlohmann::json::parse(Read(root_ / "summary.json")), nlohmann::json::parse(R"({
        "player": "100001", "machine": {"code": 1, "name": "Roverad"}, "played": true,
        "spins": {"paid": 3, "failed": 0, "free_spins_and_re_spins": 0},
        "coins": {"start": 2000000, "won": 36, "bet": 300, "bonuses": 0, "purchases": 0, "jackpots": 0,
                  "unaccounted": 0, "end": 1999736},
        "exit_status": 0, "ended": "the player has played 3 spins and stops"})"));
    // Nothing but the summary is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 4);  // data, out, err, summary

    // Unlike Row, out and err hold the complete texts and are compared whole, so a line too many
    // on either stream fails.
    struct Replay {
        int round;
        int status;
        std::string out;
        std::string err;
    };
    // Relative to the folder Run changes into. The same spelling is expected back in the message
    // for round 4, so the path given and the path reported have to stay alike.
    const std::string state = "data/lumora-server-players";
    // The balances chain from round to round: round 1 ends at 1,999,900, where round 2 starts, and
    // 100 bet and 36 won take that to 1,999,836. Round 4 is the first number past the three spins
    // played.
    const std::vector<Replay> replays = {
        {1, 0,
         "round 1: player 100001 at machine 1 (Roverad), a paid spin at bet 100\n"
         "  | SCATTER BAR     BELL    J       A\n"
         "  | CHERRY  CHERRY  BAR     J       J\n"
         "  | J       A       Q       Q       SEVEN\n"
         "  no win\n"
         "  coins 2,000,000 -> 1,999,900\n"
         "the replay gives the stored round again\n",
         ""},
        {2, 0,
         "round 2: player 100001 at machine 1 (Roverad), a paid spin at bet 100\n"
         "  | BAR    A      K      CHERRY SEVEN\n"
         "  | BELL   Q      Q      K      CHERRY\n"
         "  | Q      J      CHERRY Q      K\n"
         "  line 11: 3 Q 36\n"
         "  win 36\n"
         "  coins 1,999,900 -> 1,999,836\n"
         "the replay gives the stored round again\n",
         ""},
        {4, 1, "", "lumora-server: round 4 cannot be played again: " + state + " has no such round\n"},
    };
    // Each replay is a new server process that has only the stored records to work from, so
    // nothing carries over from the session or from the replay before it.
    for (const Replay& r : replays) {
        const Answer answer = Run(toolprograms::Server(), "--replay " + std::to_string(r.round) + " --state " + state);
        EXPECT_EQ(answer.status, r.status) << r.round;
        EXPECT_EQ(answer.out, r.out) << r.round;
        EXPECT_EQ(answer.err, r.err) << r.round;
    }
}

// A round whose machine has no maths of its own (its spins show a fixed grid) is named as one that cannot be
// played again.
TEST_F(ToolCommandLines, ARoundOfAMachineWithoutMathsIsNotPlayedAgain) {
    const fs::path state = root_ / "players.db";
    {
        // The inner block ends the life of both stores before the server program opens the same
        // file. The order matters too: rounds is built on what players shares, so it is declared
        // second and destroyed first.
        gameserver::PlayerStore players(state);
        gameserver::RoundStore rounds(*players.Shared());
        gameserver::RoundRecord round;
        round.PlayerId = "100001";
        // Machine 0 is the one the expected message describes as having no definition, and that is
        // what makes the replay refuse this round.
        round.MachineId = 0;
        round.Bet = 100;
        ASSERT_TRUE(rounds.Append(round));
        // Read back from the record after Append. The command line below asks for round 1, so any
        // other number would make the server answer about a round that is not there.
        ASSERT_EQ(round.Id, 1);
    }
    // The bare file name reaches the file written above because Run starts the program inside
    // root_.
    const Answer answer = Run(toolprograms::Server(), "--replay 1 --state players.db");
    EXPECT_EQ(answer.status, 1);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err,
              "lumora-server: round 1 cannot be played again: machine 0 has no definition: its spins show a fixed "
              "grid, not one its maths played\n");
}

// Without --data-dir a session keeps its data in $XDG_DATA_HOME/lumora (an absolute XDG_DATA_HOME only), else in
// ~/.local/share/lumora; with neither variable it names the option to give.
TEST_F(ToolCommandLines, ASessionWithoutADataFolderUsesTheUsersDataFolder) {
    const std::string root = root_.string();
    // One setting of the two variables and where the data must end up. The environment text goes
    // to env(1) unquoted, so the paths in it carry their own quotes.
    struct Case {
        std::string environment;
        int status;
        std::string folder;  // where the session keeps its data; empty for none
        std::string says;
    };
    // The first case sets both variables to show that XDG_DATA_HOME wins over HOME. The third uses
    // home2 and not home, because the second has already made a data folder under home and its
    // leftovers could hide a failure.
    const std::vector<Case> cases = {
        {"XDG_DATA_HOME='" + root + "/xdg' HOME='" + root + "/home'", 0, root + "/xdg/lumora",
         "lumora starting (data folder " + root + "/xdg/lumora)\n"},
        {"-u XDG_DATA_HOME HOME='" + root + "/home'", 0, root + "/home/.local/share/lumora",
         "lumora starting (data folder " + root + "/home/.local/share/lumora)\n"},
        {"XDG_DATA_HOME=relative HOME='" + root + "/home2'", 0, root + "/home2/.local/share/lumora",
         "lumora starting (data folder " + root + "/home2/.local/share/lumora)\n"},
        {"-u XDG_DATA_HOME -u HOME", 2, "", "lumora: no data folder: neither HOME nor XDG_DATA_HOME is set; give --data-dir\n"},
    };
    for (const Case& c : cases) {
        const Answer answer = Run(toolprograms::Lumora(), "play --spins 0 --speed 0 --seed 1", c.environment);
        EXPECT_EQ(answer.status, c.status) << c.environment << "\n" << answer.err;
        // The words are looked for on the stream that fits the status: the starting line on the
        // output, the refusal on the error stream. The other stream is not required to be empty
        // here.
        EXPECT_NE((c.status == 0 ? answer.out : answer.err).find(c.says), std::string::npos)
            << c.environment << "\n" << answer.out << answer.err;
        // With an empty folder the path below would shrink to a bare file name, looked up in the
        // working directory of the test itself.
        if (!c.folder.empty()) {
            EXPECT_TRUE(fs::exists(fs::path(c.folder) / "lumora-server-players")) << c.folder;
        }
    }
    // The sessions ran inside root_, so had the relative XDG_DATA_HOME been used as given, its
    // folder would be here.
    EXPECT_FALSE(fs::exists(root_ / "relative"));
    // Likewise, a session that fell back to a plain data folder in its working directory would
    // have left one here.
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

}  // namespace
