// The README's commands and every `./lumora` example of the pages in docs/, run as written, each checked for the
// lines its page writes under it.
//
// An example is an indented line starting with "./lumora "; the indented lines right under it are lines of its
// output, in their order (a line ending in " ..." is the start of one, a line "..." stands for any, and a word in
// angle brackets such as "<machines>" for a whole number, a count the page does not write down). The command
// runs from the source folder (a script path such as docs/scripts/NAME.txt is the page's own), as fast as it goes
// unless it names a speed, and in a data folder of the test's: a fresh one, or for examples of one page that name
// the same --data-dir, one folder they share in their order. An example that shows no lines must end with its
// session's summary.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "ProgramRun.h"
#include "tests/TestPaths.h"

namespace {

namespace fs = std::filesystem;

struct Example {
    std::string page;  // relative to the source folder
    int line = 0;
    std::string command;
    std::vector<std::string> shows;
};

// Examples run one after another in one data folder.
struct Examples {
    std::string name;
    std::vector<Example> examples;
};

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::vector<Example> ReadPage(const fs::path& source, const std::string& page) {
    std::ifstream in(source / page);
    std::vector<Example> examples;
    bool inExample = false;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const bool indented = line.rfind("    ", 0) == 0;
        const std::string text = Trim(line);
        if (indented && text.rfind("./lumora ", 0) == 0) {
            examples.push_back({page, number, text, {}});
            inExample = true;
        } else if (indented && inExample && !text.empty()) {
            examples.back().shows.push_back(text);
        } else {
            inExample = false;
        }
    }
    return examples;
}

// The value of `--data-dir` in a command, or none.
std::string DataDirOf(const std::string& command) {
    static const std::regex dataDir("--data-dir ([^ ;]+)");
    std::smatch found;
    return std::regex_search(command, found, dataDir) ? found[1].str() : std::string();
}

std::vector<Examples> AllExamples() {
    const fs::path source = testpaths::SourceDir();
    std::vector<std::string> pages = {"README.md"};
    std::vector<std::string> docs;
    for (const auto& entry : fs::directory_iterator(source / "docs"))
        if (entry.path().extension() == ".md") docs.push_back("docs/" + entry.path().filename().string());
    std::sort(docs.begin(), docs.end());
    pages.insert(pages.end(), docs.begin(), docs.end());
    std::vector<Examples> all;
    for (const auto& page : pages) {
        std::map<std::string, std::size_t> shared;  // a --data-dir named on this page: its group in `all`
        for (auto& example : ReadPage(source, page)) {
            const std::string folder = DataDirOf(example.command);
            if (!folder.empty() && shared.count(folder) != 0) {
                all[shared[folder]].examples.push_back(std::move(example));
                continue;
            }
            std::string name = fs::path(page).stem().string() + "_line" + std::to_string(example.line);
            std::replace_if(
                name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) == 0; }, '_');
            if (!folder.empty()) shared[folder] = all.size();
            all.push_back({name, {std::move(example)}});
        }
    }
    return all;
}

// The shell line that runs an example as written, with the program for ./lumora and the test's data folder.
std::string ShellLine(const std::string& command, const fs::path& data) {
    const auto end = command.find(';');
    std::string lumora = command.substr(0, end);
    const std::string rest = end == std::string::npos ? std::string() : command.substr(end);
    lumora = "'" + std::string(testpaths::Program()) + "'" + lumora.substr(std::string("./lumora").size());
    while (!lumora.empty() && lumora.back() == ' ') lumora.pop_back();
    const std::string folder = DataDirOf(lumora);
    if (folder.empty()) {
        lumora += " --data-dir '" + data.string() + "'";
    } else {
        const auto at = lumora.find("--data-dir " + folder);
        lumora.replace(at, 11 + folder.size(), "--data-dir '" + (data / folder).string() + "'");
    }
    if (lumora.find(" --speed ") == std::string::npos) lumora += " --speed 0";
    return "cd '" + std::string(testpaths::SourceDir()) + "' && { " + lumora + rest + "; } 2>&1";
}

// A transcript line as a page writes it: without the clock an unseeded session stamps it with, nor its indent.
std::string AsWritten(const std::string& line) {
    static const std::regex stamp("^\\[ *[0-9.]+ s\\] ");
    return Trim(std::regex_replace(line, stamp, ""));
}

// A shown line with its counts in angle brackets as a pattern: each "<word>" a whole number (digits, with commas),
// the rest as written.
std::regex CountPattern(const std::string& shown) {
    static const std::regex count("<[a-z]+>");
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    std::string pattern;
    auto from = shown.cbegin();
    for (std::sregex_iterator it(shown.begin(), shown.end(), count), end; it != end; ++it) {
        pattern += std::regex_replace(std::string(from, shown.cbegin() + it->position()), special, "\\$&");
        pattern += "[0-9][0-9,]*";
        from = shown.cbegin() + it->position() + it->length();
    }
    pattern += std::regex_replace(std::string(from, shown.cend()), special, "\\$&");
    return std::regex(pattern);
}

// Whether a session's line is the one a page shows.
std::function<bool(const std::string&)> Matcher(const std::string& shown) {
    constexpr std::string_view more = " ...";
    const bool start = shown.size() > more.size() && shown.ends_with(more);
    std::string written = start ? shown.substr(0, shown.size() - more.size()) : shown;
    if (written.find('<') != std::string::npos) {
        return [start, pattern = CountPattern(written)](const std::string& line) {
            return start ? std::regex_search(line, pattern, std::regex_constants::match_continuous)
                         : std::regex_match(line, pattern);
        };
    }
    return [start, written = std::move(written)](const std::string& line) {
        return start ? line.rfind(written, 0) == 0 : line == written;
    };
}

// A failure names the examples by their page and line.
void PrintTo(const Examples& examples, std::ostream* out) { *out << examples.name; }

class Docs : public ProgramFolder, public testing::WithParamInterface<Examples> {};

TEST_P(Docs, AnExampleShowsTheLinesItsPageWritesUnderIt) {
    for (const auto& example : GetParam().examples) {
        const std::string where = example.page + ":" + std::to_string(example.line) + ": " + example.command;
        const ProgramRun run = RunCommand(ShellLine(example.command, root_ / "data"));
        std::vector<std::string> lines;
        for (const auto& line : run.lines) lines.push_back(AsWritten(line));
        EXPECT_EQ(run.ExitCode(), 0) << where << "\n" << (lines.empty() ? "" : lines.back());
        if (example.shows.empty()) {
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [](const std::string& line) { return line.rfind("summary: player ", 0) == 0; }))
                << where << ": no summary; last line: " << (lines.empty() ? "" : lines.back());
            continue;
        }
        auto at = lines.begin();
        for (const auto& shown : example.shows) {
            if (shown == "...") continue;
            const auto found = std::find_if(at, lines.end(), Matcher(shown));
            if (found == lines.end()) {
                // What the session wrote from the last line found on, to see where it went otherwise.
                std::string after;
                for (auto i = at; i != lines.end() && i - at < 30; ++i) after += "    " + *i + "\n";
                ADD_FAILURE() << where << "\nno line \"" << shown << "\" after line " << (at - lines.begin())
                              << " of " << lines.size() << "; from there:\n"
                              << after;
                break;
            }
            at = found + 1;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, Docs, testing::ValuesIn(AllExamples()),
                         [](const testing::TestParamInfo<Examples>& info) { return info.param.name; });

// The README's two commands, and the CI running its test command.
TEST(Readme, NamesThePlayAndTestCommandsThatTheCiRuns) {
    const fs::path source = testpaths::SourceDir();
    std::ifstream readme(source / "README.md");
    std::vector<std::string> lines;
    for (std::string line; std::getline(readme, line);) lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    ./lumora play"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "    scripts/test"), lines.end());
    std::ifstream ci(source / ".ci" / "run");
    const std::string run((std::istreambuf_iterator<char>(ci)), std::istreambuf_iterator<char>());
    EXPECT_NE(run.find("exec scripts/test"), std::string::npos);
}

}  // namespace
