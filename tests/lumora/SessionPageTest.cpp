// The page of a session (lumora play --html): what it says of a record, what a browser draws of it, and the page of
// a real session against the embedded server.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PngPixels.h"
#include "ProgramRun.h"
#include "tools/lumora/SessionPage.h"

namespace {

namespace fs = std::filesystem;
using Record = SessionRecord;
using Place = std::pair<int, int>;  // reel, row from the top

// A spin of five reels and three rows: a win across a V of cells, a chip beside it, a short last reel, a symbol
// name a page must escape; then what followed it. A free spin and a tap that started no spin come after it.
Record Fixture() {
    Record record;
    record.Summary = "summary: 1 spin & 1 free spin";
    record.Before.push_back(Record::Shown{"top bar coins", "1,000"});
    Record::Spin spin;
    spin.Machine = 33;
    spin.MachineName = "Zoredi";
    spin.Number = 1;
    spin.Bet = 100;
    spin.Started = spin.Landed = true;
    spin.Win = 300;
    spin.FreeSpinsWon = 8;
    const char* names[3][5] = {{"ACE", "KING", "<b>&\"Q'", "CHIP", ""},
                               {"JACK", "ACE", "KOI", "ACE", "TIGER"},
                               {"ACE", "TIGER", "KOI", "JACK", "ACE"}};
    auto& rows = spin.Grids.emplace_back().Rows;
    for (const auto& row : names) {
        rows.emplace_back();
        for (const char* name : row) rows.back().push_back({name, false, ""});
    }
    for (const auto& [reel, row] : std::vector<Place>{{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 2}}) rows[row][reel].Paid = true;
    rows[0][3].Chip = "300";
    spin.Then.push_back(Record::Shown{"win line tip", "3 WINS 300 <line 4>"});
    spin.Then.push_back(
        Record::Dialog{"free-spin start pop-up",
                       {Record::Shown{"free-spin start pop-up", "open one of two boxes"},
                        Record::Action{"the player opens box 2"}, Record::Shown{"box pick", "box 2 opened"}}});
    spin.Then.push_back(Record::Coins{1000, 1200, {{"spin", 300}, {"hourly bonus", -100}}});
    record.Spins.push_back(spin);

    Record::Spin free = spin;
    free.Kind = Record::SpinKind::Free;
    free.Left = 7;
    free.Win = 0;
    free.FreeSpinsWon = 0;
    free.Then.clear();
    for (auto& row : free.Grids.front().Rows)
        for (auto& cell : row) cell.Paid = false;
    record.Spins.push_back(free);
    Record::Spin tapped;
    tapped.Number = 2;
    record.Spins.push_back(tapped);
    return record;
}

struct CellSeen {
    std::string classes;
    Place at;
    std::string inside;
};

// The grid cells of a page (or of one section of it), in their order.
std::vector<CellSeen> Cells(const std::string& html) {
    static const std::regex cell(R"re(<div class="cell([^"]*)" data-reel="(\d+)" data-row="(\d+)"[^>]*>(.*?)</div>)re");
    std::vector<CellSeen> cells;
    for (std::sregex_iterator it(html.begin(), html.end(), cell), end; it != end; ++it)
        cells.push_back({(*it)[1], {std::stoi((*it)[2]), std::stoi((*it)[3])}, (*it)[4]});
    return cells;
}

std::set<Place> PaidOf(const std::vector<CellSeen>& cells) {
    std::set<Place> paid;
    for (const auto& cell : cells)
        if (cell.classes.find(" paid") != std::string::npos) paid.insert(cell.at);
    return paid;
}

const std::set<Place> kFixturePaid{{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 2}};

// Where each of `texts` first appears in `html` after the one before; npos for one that does not follow.
std::vector<std::size_t> InOrder(const std::string& html, const std::vector<std::string>& texts) {
    std::vector<std::size_t> at;
    std::size_t from = 0;
    for (const auto& text : texts) {
        const std::size_t found = html.find(text, from);
        at.push_back(found);
        if (found != std::string::npos) from = found + text.size();
    }
    return at;
}

TEST(SessionPage, AGridMarksExactlyThePaidCellsAndShowsEachChipsValue) {
    const std::string html = SessionPage::Html(Fixture(), "a session");
    const auto cells = Cells(html);
    // Two drawn grids of 15 cells; the tap that started no spin draws none.
    ASSERT_EQ(cells.size(), 30u);
    const std::vector<CellSeen> first(cells.begin(), cells.begin() + 15);
    const std::vector<CellSeen> free(cells.begin() + 15, cells.end());
    EXPECT_EQ(PaidOf(first), kFixturePaid);
    EXPECT_TRUE(PaidOf(free).empty());
    for (const auto& cell : first) {
        const bool chip = cell.at == Place{3, 0};
        EXPECT_EQ(cell.inside.find("<span class=\"chip\">300</span>") != std::string::npos, chip)
            << cell.at.first << "," << cell.at.second;
        EXPECT_EQ(cell.classes == " empty", (cell.at == Place{4, 0})) << cell.at.first << "," << cell.at.second;
    }
}

TEST(SessionPage, TextsAreEscapedAndThePageNeedsNothingFromOutside) {
    const std::string html = SessionPage::Html(Fixture(), "a <session>");
    EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;Q&#39;"), std::string::npos);
    EXPECT_NE(html.find("<title>a &lt;session&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("3 WINS 300 &lt;line 4&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    for (const std::string outside : {"<script", "src=", "href=", "url(", "@import", "http:", "https:"})
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
}

TEST(SessionPage, EachSpinSaysWhatKindItIsAndWhatFollowedItInOrder) {
    const std::string html = SessionPage::Html(Fixture(), "a session");
    const auto at =
        InOrder(html, {"summary: 1 spin &amp; 1 free spin", "Before the first spin", "top bar coins:",
                       "<h2>Spin 1 &middot; bet 100 &middot; machine 33 Zoredi</h2>", "win 300, free spins +8",
                       "3 WINS 300", "free-spin start pop-up", "open one of two boxes", "the player opens box 2",
                       "box pick:", "box 2 opened", "coins 1,000 &rarr; 1,200", "spin +300", "hourly bonus -100",
                       "Free spin after spin 1 (7 left after it)", "no win", "Spin 2: tapped, but no spin started"});
    for (std::size_t i = 0; i < at.size(); ++i) EXPECT_NE(at[i], std::string::npos) << "text " << i;
    // The dialog's own place is not repeated before its texts.
    EXPECT_EQ(html.find("free-spin start pop-up:</span>"), std::string::npos);
}

// A spin's result names a jackpot paid apart from its win (a pick's pool, machine 16's), alone when the spin won
// nothing else; a jackpot already in the win (a collection's pools) is not told twice.
TEST(SessionPage, ASpinsResultNamesTheJackpotPaidApartFromItsWin) {
    struct Case {
        std::int64_t win, jackpotInWin, jackpots;
        const char* result;
    };
    const Case cases[] = {
        {0, 0, 0, "<p class=\"result\">no win</p>"},
        {0, 0, 2003, "<p class=\"result\">jackpot 2,003</p>"},
        {300, 0, 1000, "<p class=\"result\">win 300, jackpot 1,000</p>"},
        {1400, 1000, 1000, "<p class=\"result\">win 1,400</p>"},
        {1400, 1000, 3000, "<p class=\"result\">win 1,400, jackpot 2,000</p>"},
    };
    for (const Case& c : cases) {
        Record record = Fixture();
        record.Spins.resize(1);
        Record::Spin& spin = record.Spins.front();
        spin.FreeSpinsWon = 0;
        spin.Win = c.win;
        spin.JackpotInWin = c.jackpotInWin;
        spin.Jackpots = c.jackpots;
        EXPECT_NE(SessionPage::Html(record, "a session").find(c.result), std::string::npos) << c.result;
    }
}

class SessionPageFile : public ProgramFolder {
protected:
    std::string Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A disk that fills while the page is written: a file size limit in a child process stands for it (writes past it
// fail as a full disk's do). The page there before stays whole, or none is left, and no part of the new one.
TEST_F(SessionPageFile, APageIsWrittenWholeOrNotAtAll) {
    constexpr rlim_t room = 16384;
    Record many = Fixture();
    for (int i = 0; i < 100; ++i) many.Spins.push_back(many.Spins.front());
    ASSERT_GT(SessionPage::Html(many, "a long session").size(), room);
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "a page there before" : "no page before");
        const fs::path folder = root_ / (before ? "before" : "none");
        fs::create_directories(folder);
        const fs::path page = folder / "page.html";
        std::string why;
        if (before) {
            ASSERT_TRUE(SessionPage::Write(Fixture(), "a session", page.string(), why)) << why;
        }
        const std::string old = before ? Read(page) : std::string();
        ASSERT_LT(old.size(), room);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{room, room};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            std::string refused;
            std::_Exit(SessionPage::Write(many, "a long session", page.string(), refused) ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "the write is refused";
        EXPECT_EQ(fs::exists(page), before);
        if (before) {
            EXPECT_EQ(Read(page), old);
        }
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, before ? std::vector<std::string>{"page.html"} : std::vector<std::string>{});
    }
}

// The browser the page is drawn with: $LUMORA_CHROMIUM, else chromium on the PATH; empty without one.
std::string Chromium() {
    if (const char* given = std::getenv("LUMORA_CHROMIUM"); given != nullptr && *given != '\0') return given;
    std::istringstream path(std::getenv("PATH") != nullptr ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');)
        if (!folder.empty() && ::access((fs::path(folder) / "chromium").c_str(), X_OK) == 0)
            return (fs::path(folder) / "chromium").string();
    return {};
}

class SessionPageInABrowser : public ProgramFolder {
protected:
    void SetUp() override {
        ProgramFolder::SetUp();
        chromium_ = Chromium();
        if (chromium_.empty())
            GTEST_SKIP() << "chromium is not installed (scripts/bootstrap installs it; or set "
                            "LUMORA_CHROMIUM to a Chromium program): the page is not drawn";
    }

    // Chromium headless on the page with `what` ("--dump-dom", "--screenshot=FILE"); its standard output. The
    // browser's own exit ends the run, once the page has loaded and what was asked is written.
    ProgramRun Browse(const fs::path& page, const std::string& what) {
        return RunCommand("'" + chromium_ +
                          "' --headless --no-sandbox --disable-gpu --hide-scrollbars "
                          "--force-device-scale-factor=1 --window-size=900,700 --user-data-dir='" +
                          (root_ / "profile").string() + "' " + what + " 'file://" + page.string() + "' 2>/dev/null");
    }

    std::string chromium_;
};

TEST_F(SessionPageInABrowser, TheMarkedCellsAreDrawnWhereThePageSaysTheyAre) {
    const fs::path page = root_ / "page.html";
    std::string why;
    ASSERT_TRUE(SessionPage::Write(Fixture(), "a session", page.string(), why)) << why;

    // The document the browser built from the page marks the same cells.
    const ProgramRun dom = Browse(page, "--dump-dom");
    ASSERT_EQ(dom.ExitCode(), 0);
    std::string built;
    for (const auto& line : dom.lines) built += line + "\n";
    const auto cells = Cells(built);
    ASSERT_EQ(cells.size(), 30u) << built;
    EXPECT_EQ(PaidOf({cells.begin(), cells.begin() + 15}), kFixturePaid);

    // Its picture: the first grid's frame, then each cell at its place in it; a paid cell's edge is the mark's
    // colour, an unpaid cell's edge is its own tint, and no cell's inside is the mark's.
    const fs::path shot = root_ / "shot.png";
    ASSERT_EQ(Browse(page, "--screenshot='" + shot.string() + "'").ExitCode(), 0);
    const PngPixels png = PngPixels::Read(shot.string(), why);
    ASSERT_GT(png.width, 0) << why;
    int frameX = -1, frameY = -1;
    for (int y = 0; y < png.height && frameY < 0; ++y)
        for (int x = 0; x < png.width && frameY < 0; ++x)
            if (png.At(x, y) == SessionPage::FrameColour) frameX = x, frameY = y;
    ASSERT_GE(frameY, 0) << "no grid frame in the picture";
    using namespace SessionPage;
    for (int reel = 0; reel < 5; ++reel) {
        for (int row = 0; row < 3; ++row) {
            const int x = frameX + Gap + reel * (CellWidth + Gap), y = frameY + Gap + row * (CellHeight + Gap);
            ASSERT_LT(y + CellHeight, png.height);
            const std::uint32_t edge = png.At(x + 1, y + 1), inside = png.At(x + MarkWidth + 2, y + MarkWidth + 2);
            const std::string where = "reel " + std::to_string(reel) + ", row " + std::to_string(row);
            if (reel == 4 && row == 0) {
                EXPECT_EQ(edge, FrameColour) << where << ": a missing cell shows the frame";
            } else if (kFixturePaid.count({reel, row}) > 0) {
                EXPECT_EQ(edge, PaidColour) << where;
                EXPECT_NE(inside, PaidColour) << where;
            } else {
                EXPECT_EQ(edge, inside) << where;
                EXPECT_NE(edge, PaidColour) << where;
                EXPECT_NE(edge, FrameColour) << where;
            }
        }
    }
}

// One section of a page: its kind, heading, result and cells.
struct SectionSeen {
    std::string kind, heading, result;
    std::vector<CellSeen> cells;
};

// The text between `open` and the next `close` from `at` on (empty when there is none); `at` moves past it.
std::string Between(const std::string& text, const std::string& open, const std::string& close, std::size_t& at) {
    const std::size_t start = text.find(open, at);
    const std::size_t end = start == std::string::npos ? start : text.find(close, start + open.size());
    if (end == std::string::npos) {
        at = std::string::npos;
        return {};
    }
    at = end + close.size();
    return text.substr(start + open.size(), end - start - open.size());
}

std::vector<SectionSeen> Sections(const std::string& html) {
    std::vector<SectionSeen> sections;
    for (std::size_t at = 0;;) {
        const std::string section = Between(html, "<section class=\"spin ", "</section>", at);
        if (at == std::string::npos) return sections;
        std::size_t in = 0;
        SectionSeen seen;
        seen.kind = section.substr(0, section.find('"'));
        seen.heading = Between(section, "<h2>", "</h2>", in);
        seen.cells = Cells(section);
        seen.result = Between(section, "<p class=\"result\">", "</p>", in);
        sections.push_back(std::move(seen));
    }
}

class SessionPageOfASession : public ProgramFolder {};

TEST_F(SessionPageOfASession, APageThatCannotBeWrittenStopsTheSessionBeforeItStarts) {
    const std::string page = (root_ / "no-folder" / "page.html").string();
    const ProgramRun run = RunProgram("play --speed 0 --seed 5 --spins 1 --html '" + page + "' --data-dir '" +
                                      (root_ / "data").string() + "'");
    EXPECT_EQ(run.ExitCode(), 1);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "lumora: cannot write the page " + page + ": No such file or directory");
    EXPECT_FALSE(fs::exists(root_ / "data"));
}

// Seed 154 at machine 16 fills the wild bowl on its 12th spin, which wins nothing on its lines: the bowl's pick pays
// the mini jackpot apart from the spin's win, and the page heads that spin with the jackpot.
TEST_F(SessionPageOfASession, ASpinWhosePickPaysAJackpotIsHeadedWithTheJackpot) {
    const fs::path page = root_ / "page.html";
    const ProgramRun run = RunProgram("play --speed 0 --seed 154 --past-guide --machine 16 --spins 12 --html '" +
                                      page.string() + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.ExitCode(), 0);
    std::ifstream in(page);
    const auto sections =
        Sections(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    ASSERT_EQ(sections.size(), 12u);
    EXPECT_EQ(sections.back().result, "jackpot 2,003");
    for (std::size_t i = 0; i + 1 < sections.size(); ++i)
        EXPECT_EQ(sections[i].result.find("jackpot"), std::string::npos) << sections[i].heading;
}

// Seed 23 at machine 33 opens a box pick on its 43rd spin, whose re-spins end in a chip collection.
TEST_F(SessionPageOfASession, EachSpinOfAHoldAndSpinSessionShowsItsGridItsPaidCellsAndItsChips) {
    const fs::path page = root_ / "page.html";
    const ProgramRun run = RunProgram("play --speed 0 --seed 23 --past-guide --machine 33 --spins 44 --html '" +
                                      page.string() + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.ExitCode(), 0);
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(run.lines.empty());
    EXPECT_NE(html.find("<p class=\"summary\">" + run.lines.back() + "</p>"), std::string::npos);

    const auto sections = Sections(html);
    int paid = 0, reSpins = 0;
    const SectionSeen* lastReSpin = nullptr;
    for (const auto& section : sections) {
        paid += section.kind == "paid";
        if (section.kind == "respin") ++reSpins, lastReSpin = &section;
        ASSERT_EQ(section.cells.size(), 15u) << section.heading;
        // A spin that won shows the cells that paid; one that did not, none.
        const bool won = section.result.rfind("win ", 0) == 0;
        EXPECT_EQ(!PaidOf(section.cells).empty(), won) << section.heading << ": " << section.result;
        // A line's cells run from the first reel on, one reel after the other, each its symbol or a wild.
        std::set<int> lineReels;
        std::set<std::string> symbols;
        for (const auto& cell : section.cells) {
            if (cell.classes != " paid" || cell.inside == "SCATTER" || cell.inside.find("chip") != std::string::npos)
                continue;
            lineReels.insert(cell.at.first);
            if (cell.inside != "WILD") symbols.insert(cell.inside);
        }
        if (!lineReels.empty()) {
            EXPECT_EQ(*lineReels.begin(), 0) << section.heading;
            EXPECT_EQ(*lineReels.rbegin() + 1, static_cast<int>(lineReels.size())) << section.heading;
        }
        for (const auto& symbol : symbols) {
            const bool onTheFirstReel = std::any_of(section.cells.begin(), section.cells.end(), [&](const auto& cell) {
                return cell.at.first == 0 && cell.classes == " paid" &&
                       (cell.inside == symbol || cell.inside == "WILD");
            });
            EXPECT_TRUE(onTheFirstReel) << section.heading << ": " << symbol;
        }
        // Every chip shows its value: a value chip a multiple of the bet (100), a jackpot chip its tier.
        for (const auto& cell : section.cells) {
            static const std::regex chip(
                R"re(^(CHIP<span class="chip">[1-9][0-9,]*00</span>|<span class="chip">(MINI|MINOR|MAJOR)</span>)$)re");
            const bool isChip = cell.inside.find("CHIP") != std::string::npos ||
                                cell.inside.find("class=\"chip\"") != std::string::npos;
            if (isChip) {
                EXPECT_TRUE(std::regex_match(cell.inside, chip)) << section.heading << ": " << cell.inside;
            }
        }
    }
    EXPECT_EQ(paid, 44);
    ASSERT_GT(reSpins, 0) << "the session has no re-spins to show";
    // The series' last re-spin ends in the collection, which pays every chip on the grid.
    int chips = 0;
    for (const auto& cell : lastReSpin->cells) {
        if (cell.inside.find("class=\"chip\"") == std::string::npos) continue;
        ++chips;
        EXPECT_NE(cell.classes.find(" paid"), std::string::npos) << cell.at.first << "," << cell.at.second;
    }
    EXPECT_GT(chips, 0);
    // The box pick that opened the series, with the player's answer in it.
    std::size_t at = 0;
    const std::string dialog =
        Between(html, "<li class=\"dialog\"><div class=\"title\">free-spin start pop-up</div>", "</ul>", at);
    EXPECT_TRUE(std::regex_search(dialog, std::regex("<li class=\"answer\">&#9656; the player opens box [12]</li>")))
        << dialog;
}

// A grid as the transcript and the page tell it: its label ("grid 2", empty for a machine of one grid) and its
// rows of cells, each written as the transcript writes it ("CHIP:200*").
struct GridTold {
    std::string label;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const GridTold&) const = default;
};

std::ostream& operator<<(std::ostream& out, const GridTold& grid) {
    out << "[" << grid.label << "]";
    for (const auto& row : grid.rows) {
        out << " |";
        for (const auto& cell : row) out << " " << cell;
    }
    return out;
}

// The grid blocks of a transcript in their order: a "  grid N:" line starts a labelled one, a run of "  | " lines
// holds its rows.
std::vector<GridTold> TranscriptGrids(const std::vector<std::string>& lines) {
    std::vector<GridTold> grids;
    bool inGrid = false;
    for (const auto& line : lines) {
        static const std::regex label(R"re(^  (grid [0-9]+):$)re");
        std::smatch match;
        if (std::regex_match(line, match, label)) {
            grids.push_back({match[1], {}});
            inGrid = true;
            continue;
        }
        if (line.rfind("  | ", 0) != 0) {
            inGrid = false;
            continue;
        }
        if (!inGrid) grids.push_back({});
        inGrid = true;
        std::istringstream cells(line.substr(4));
        auto& row = grids.back().rows.emplace_back();
        for (std::string cell; cells >> cell;) row.push_back(cell);
    }
    return grids;
}

// The cells of one drawn grid, row by row as data-row numbers them, each as the transcript writes it.
std::vector<std::vector<std::string>> RowsOf(const std::vector<CellSeen>& cells) {
    static const std::regex badge(R"re(<span class="chip">(.*?)</span>)re");
    std::vector<std::vector<std::string>> rows;
    for (const auto& cell : cells) {
        if (static_cast<std::size_t>(cell.at.second) >= rows.size()) rows.resize(cell.at.second + 1);
        std::smatch chip;
        const bool hasChip = std::regex_search(cell.inside, chip, badge);
        std::string symbol = cell.inside.substr(0, cell.inside.find("<span"));
        std::string told = symbol.empty() && !hasChip ? std::string("-") : symbol.empty() ? chip[1].str() : symbol;
        if (hasChip && !symbol.empty()) told += ":" + chip[1].str();
        if (cell.classes.find(" paid") != std::string::npos) told += "*";
        rows[cell.at.second].push_back(told);
    }
    return rows;
}

// The grids a page draws in their order: a multi-grid spin's figures, each under its caption, or a spin's one grid.
std::vector<std::vector<GridTold>> PageGrids(const std::vector<std::string>& sections) {
    std::vector<std::vector<GridTold>> spins;
    static const std::regex board(
        R"re(<figure class="board" data-grid="([0-9]+)"><figcaption>(.*?)</figcaption>(.*?)</figure>)re");
    for (const auto& section : sections) {
        auto& grids = spins.emplace_back();
        for (std::sregex_iterator it(section.begin(), section.end(), board), end; it != end; ++it) {
            EXPECT_EQ("grid " + (*it)[1].str(), (*it)[2].str());
            grids.push_back({(*it)[2], RowsOf(Cells((*it)[3]))});
        }
        if (grids.empty() && !Cells(section).empty()) grids.push_back({"", RowsOf(Cells(section))});
    }
    return spins;
}

// Seed 3 at machine 59 plays one, two and four grids in its first ten spins: the page draws each grid apart under
// its label, and its grids are the transcript's, cell for cell.
TEST_F(SessionPageOfASession, AMultiGridSpinDrawsEachGridApartUnderItsLabelAndTheTranscriptWritesTheSameGrids) {
    const fs::path page = root_ / "page.html";
    const ProgramRun run = RunProgram("play --speed 0 --seed 3 --past-guide --machine 59 --spins 10 --html '" +
                                      page.string() + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.ExitCode(), 0);
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> sections;
    for (std::size_t at = 0;;) {
        std::string section = Between(html, "<section class=\"spin ", "</section>", at);
        if (at == std::string::npos) break;
        sections.push_back(std::move(section));
    }
    const auto spins = PageGrids(sections);
    std::vector<GridTold> drawn;
    std::set<std::size_t> counts;
    for (const auto& grids : spins) {
        counts.insert(grids.size());
        for (std::size_t i = 0; i < grids.size(); ++i) {
            // Each grid is a frame of its own of five reels and three rows, its rows counted from its own top.
            EXPECT_FALSE(grids[i].label.empty());
            ASSERT_EQ(grids[i].rows.size(), 3u) << grids[i];
            for (const auto& row : grids[i].rows) EXPECT_EQ(row.size(), 5u) << grids[i];
            if (i > 0) {
                EXPECT_NE(grids[i].label, grids[i - 1].label);
            }
            drawn.push_back(grids[i]);
        }
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{1, 2, 4}));
    EXPECT_EQ(drawn, TranscriptGrids(run.lines));
}

// A chip machine, and what its chips may show at the first bet of 100: each value chip's multiple of it and the
// jackpot tiers its chips name, from the machine's chip symbols, as its labels write them.
struct ChipMachine {
    int machine;
    std::set<std::string> values;
};

class ChipValueSession : public ProgramFolder, public testing::WithParamInterface<ChipMachine> {};

// Every chip a grid shows carries its value, the same on the page as in the transcript.
TEST_P(ChipValueSession, EveryChipShowsItsValueOnThePageAndInTheTranscript) {
    const ChipMachine& c = GetParam();
    const fs::path page = root_ / "page.html";
    const ProgramRun run =
        RunProgram("play --speed 0 --seed 3 --past-guide --machine " + std::to_string(c.machine) +
                   " --spins 60 --html '" + page.string() + "' --data-dir '" + (root_ / "data").string() + "'");
    ASSERT_EQ(run.ExitCode(), 0);
    const auto told = TranscriptGrids(run.lines);
    int chips = 0;
    for (const auto& grid : told) {
        for (const auto& row : grid.rows) {
            for (std::string cell : row) {
                if (!cell.empty() && cell.back() == '*') cell.pop_back();
                const bool tier = c.values.count(cell) > 0 && cell.find_first_of("0123456789") == std::string::npos;
                if (cell.rfind("CHIP", 0) != 0 && !tier) continue;
                ++chips;
                const std::string value = tier ? cell : cell.substr(std::min(cell.size(), std::size_t{5}));
                EXPECT_EQ(cell.rfind(tier ? cell : "CHIP:", 0), 0u) << "a chip without its value: " << cell;
                EXPECT_EQ(c.values.count(value), 1u) << cell;
            }
        }
    }
    EXPECT_GT(chips, 0) << "the session shows no chips";
    std::ifstream in(page);
    const std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> sections;
    for (std::size_t at = 0;;) {
        std::string section = Between(html, "<section class=\"spin ", "</section>", at);
        if (at == std::string::npos) break;
        sections.push_back(std::move(section));
    }
    std::vector<GridTold> drawn;
    for (const auto& grids : PageGrids(sections)) drawn.insert(drawn.end(), grids.begin(), grids.end());
    EXPECT_EQ(drawn, told);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ChipValueSession,
    testing::Values(
        ChipMachine{33, {"100", "200", "300", "400", "500", "800", "1,000", "1,500", "2,000", "5,000", "MINI", "MINOR",
                         "MAJOR"}},
        ChipMachine{38, {"100", "200", "300", "400", "500", "800", "1,000", "1,500", "2,000", "3,000", "MINI", "MINOR",
                         "MAJOR", "GRAND"}},
        ChipMachine{54, {"100", "200", "300", "400", "500", "800", "1,000", "1,500", "2,000", "5,000", "MINI", "MINOR",
                         "MAJOR"}},
        ChipMachine{60, {"100", "200", "300", "400", "500", "600", "800", "1,000", "1,200", "1,500", "2,000", "2,500",
                         "MINI", "MINOR", "MAJOR"}},
        ChipMachine{61, {"50", "100", "150", "200", "250", "300", "500", "800", "1,000", "1,500", "MINI", "MINOR",
                         "MAJOR", "GRAND"}},
        ChipMachine{66, {"100", "200", "300", "400", "500", "600", "800", "1,000", "1,500", "2,000", "3,000", "5,000",
                         "MINI", "MINOR", "MAJOR", "GRAND"}},
        // Its labels shorten thousands.
        ChipMachine{68, {"50", "100", "150", "200", "250", "300", "500", "750", "1K", "1.5K", "2.5K", "5K", "10K"}},
        ChipMachine{76, {"100", "200", "300", "400", "500", "600", "800", "1,000", "1,200", "1,500", "2,000", "2,500"}},
        ChipMachine{82, {"100", "200", "300", "400", "500", "800", "1,000", "1,500", "MINOR", "MAJOR", "GRAND"}},
        ChipMachine{83, {"100", "200", "300", "400", "500", "600", "800", "1,000"}}),
    [](const testing::TestParamInfo<ChipMachine>& info) { return "Machine" + std::to_string(info.param.machine); });

}  // namespace
