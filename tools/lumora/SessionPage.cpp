/*
 * Builds a session's page as one string from small helpers that each return a piece of it. Html
 * joins the inline style, the summary, what came before the first spin and a section for each
 * spin; a section joins heading, grids, result and happenings. The larger pieces are markup ready
 * to join, so escaping them again would show their tags as text. Nothing is kept between calls,
 * and Write has the whole page in memory before the file is touched.
 */
#include "tools/lumora/SessionPage.h"

#include <cstdio>
#include <string_view>

#include "app/text/NumberFormatter.h"
#include "tools/lumora/SessionFile.h"

namespace {

using Record = SessionRecord;

// Both kinds of quote are replaced too, so the result fits inside an attribute as well as between
// tags. Each input character is looked at once, so the ampersand of a replacement is not replaced
// again. The bytes of a UTF-8 letter outside ASCII match no case and pass unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string Coins(std::int64_t value) { return NumberFormatter::Format(value, "N0"); }
// The sign is written by hand and the magnitude formatted, so that a gain shows its plus: 500
// gives "+500", -500 gives "-500", and 0 counts as a gain, "+0".
std::string Signed(std::int64_t value) { return (value < 0 ? "-" : "+") + Coins(value < 0 ? -value : value); }

std::string Hex(std::uint32_t colour) {
    // Eight bytes hold the '#', six digits and the closing zero. The mask below keeps the value to
    // six digits, so the text is not cut: 0x1f2433 gives "#1f2433".
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(colour & 0xffffffu));
    return text;
}

// A light tint of a symbol's own, the same for every cell that shows it.
std::string Tint(std::string_view symbol) {
    std::uint32_t hash = 2166136261u;
    // This is 32-bit FNV-1a, written out because std::hash may differ between libraries, while a
    // symbol should keep its tint from page to page. The unsigned product wraps by design, and the
    // cast keeps bytes above 127 from being sign-extended.
    for (const char c : symbol) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Only the hue varies, from 0 to 359, so dark text stays readable on each tint. Two symbols
    // can share a hue; the name in the cell tells them apart.
    return "hsl(" + std::to_string(hash % 360) + ",55%,86%)";
}

// The sizes and colours that SessionPage.h fixes are put in from its constants, so a change there
// reaches the drawing. With border-box the edge lies inside the cell: a 96 px cell with 4 px edges
// keeps 88 px for its text, and paid and unpaid cells are equally large. Five reels by three rows
// thus make a frame of 5*96 + 4*4 + 2*4 = 504 by 3*64 + 2*4 + 2*4 = 208 px. The cells read --tint,
// which Grid sets on each one that has a symbol.
std::string Style() {
    using namespace SessionPage;
    const std::string px = "px";
    return "body{font:14px/1.45 'DejaVu Sans',Verdana,sans-serif;margin:16px;background:#f4f2ec;color:#20232b}"
           "h1{font-size:20px;margin:0 0 6px}"
           "p.summary{margin:4px 0 12px;font-weight:bold}"
           "p.legend{margin:0 0 12px;color:#555}"
           "section{background:#fff;border:1px solid #d8d4c8;border-radius:6px;padding:10px 12px;margin:10px 0;"
           "display:flex;flex-wrap:wrap;gap:8px 18px;align-items:flex-start}"
           "section h2{font-size:15px;margin:0;flex-basis:100%}"
           "section.free h2{color:#1b5e9a}section.respin h2{color:#7a3e00}"
           ".grid{display:grid;grid-auto-rows:" +
           std::to_string(CellHeight) + px + ";gap:" + std::to_string(Gap) + px + ";padding:" + std::to_string(Gap) +
           px + ";background:" + Hex(FrameColour) +
           ";flex:none}"
           ".grids{display:flex;flex-wrap:wrap;gap:8px " +
           std::to_string(BoardGap) + px +
           "}"
           "figure.board{margin:0}figure.board figcaption{font-size:13px;font-weight:bold;margin:0 0 3px}"
           ".cell{box-sizing:border-box;width:" +
           std::to_string(CellWidth) + px + ";height:" + std::to_string(CellHeight) + px +
           ";background:var(--tint);border:" + std::to_string(MarkWidth) + px +
           " solid var(--tint);display:flex;flex-direction:column;align-items:center;justify-content:center;"
           "font-size:12px;font-weight:bold;overflow:hidden;white-space:nowrap}"
           ".cell.paid{border-color:" +
           Hex(PaidColour) +
           "}"
           ".cell.empty{background:" +
           Hex(FrameColour) + ";border-color:" + Hex(FrameColour) +
           "}"
           ".chip{margin-top:3px;padding:0 7px;border-radius:9px;background:#2e7d32;color:#fff;font-size:11px}"
           ".side{flex:1;min-width:300px}"
           ".result{margin:0 0 4px;font-weight:bold}"
           "ol.then{list-style:none;margin:0;padding:0}ol.then>li{margin:2px 0}"
           ".place{color:#6a6f7c}"
           ".dialog{border:1px solid #8c6bb1;background:#f4effa;border-radius:4px;padding:4px 8px;margin:4px 0}"
           ".dialog .title{font-weight:bold;color:#4a2a7a}.dialog ul{margin:2px 0;padding-left:18px}"
           ".dialog li.answer{list-style:none;margin-left:-14px}"
           ".answer{color:#5b2c91;font-weight:bold}"
           ".action{color:#5b2c91}"
           ".coins{font-family:'DejaVu Sans Mono',monospace;font-size:13px}"
           ".cause{background:#eef3e8;border-radius:3px;padding:0 4px;margin-left:4px}";
}

std::string ShownItem(const Record::Shown& shown) {
    return "<span class=\"place\">" + Escaped(shown.Place) + ":</span> " + Escaped(shown.Text);
}

std::string Happening(const Record::Happening& happening) {
    if (const auto* shown = std::get_if<Record::Shown>(&happening))
        return "<li class=\"shown\">" + ShownItem(*shown) + "</li>";
    if (const auto* action = std::get_if<Record::Action>(&happening))
        return "<li class=\"action\">" + Escaped(action->Text) + "</li>";
    if (const auto* coins = std::get_if<Record::Coins>(&happening)) {
        std::string item = "<li class=\"coins\">coins " + Coins(coins->Before) + " &rarr; " + Coins(coins->After);
        for (const auto& cause : coins->Causes)
            item += "<span class=\"cause\">" + Escaped(cause.Name) + " " + Signed(cause.Coins) + "</span>";
        return item + "</li>";
    }
    // What is left is taken to be a dialog; std::get throws on another alternative, so a new kind
    // of happening needs its own branch above.
    const auto& dialog = std::get<Record::Dialog>(happening);
    std::string item = "<li class=\"dialog\"><div class=\"title\">" + Escaped(dialog.Title) + "</div><ul>";
    for (const auto& line : dialog.Lines) {
        if (const auto* answer = std::get_if<Record::Action>(&line)) {
            item += "<li class=\"answer\">&#9656; " + Escaped(answer->Text) + "</li>";
            continue;
        }
        const auto& shown = std::get<Record::Shown>(line);
        // A text whose place is the dialog itself goes without the place, which the title above
        // already names.
        item += "<li>" + (shown.Place == dialog.Title ? Escaped(shown.Text) : ShownItem(shown)) + "</li>";
    }
    return item + "</ul></li>";
}

std::string Happenings(const std::vector<Record::Happening>& list) {
    std::string out = "<ol class=\"then\">";
    for (const auto& happening : list) out += Happening(happening);
    return out + "</ol>";
}

// Number counts paid spins, so a free spin or re-spin carries the number of the paid spin it
// follows, and several headings can share it. Two free spins after spin 7 both read "Free spin
// after spin 7" and differ in how many are left.
std::string Heading(const Record::Spin& spin) {
    std::string heading;
    switch (spin.Kind) {
    case Record::SpinKind::Paid: heading = "Spin " + std::to_string(spin.Number); break;
    case Record::SpinKind::Free: heading = "Free spin after spin " + std::to_string(spin.Number); break;
    case Record::SpinKind::ReSpin: heading = "Re-spin after spin " + std::to_string(spin.Number); break;
    }
    // A tap that started nothing has only a number; its bet, machine and spins left were not
    // filled in, so the heading stops here.
    if (!spin.Started) return heading + ": tapped, but no spin started";
    if (spin.Kind != Record::SpinKind::Paid) heading += " (" + std::to_string(spin.Left) + " left after it)";
    // Left holds the auto-spins still to come here, but the free spins or re-spins in the branch
    // above.
    if (spin.Kind == Record::SpinKind::Paid && spin.Auto)
        heading += " (auto-spin, " + std::to_string(spin.Left) + " left)";
    heading += " &middot; bet " + Coins(spin.Bet) + " &middot; machine " + std::to_string(spin.Machine);
    if (!spin.MachineName.empty()) heading += " " + Escaped(spin.MachineName);
    return heading;
}

std::string Grid(const Record::Grid& grid) {
    // The first row gives the number of columns for the whole grid, which relies on rows of equal
    // length, as SessionRecorder::Cells makes them.
    const std::size_t reels = grid.Rows.empty() ? 0 : grid.Rows.front().size();
    std::string out = "<div class=\"grid\" style=\"grid-template-columns:repeat(" + std::to_string(reels) + "," +
                      std::to_string(SessionPage::CellWidth) + "px)\">";
    for (std::size_t row = 0; row < grid.Rows.size(); ++row) {
        for (std::size_t reel = 0; reel < grid.Rows[row].size(); ++reel) {
            const Record::Cell& cell = grid.Rows[row][reel];
            // Rows are stored with the top one first, so data-row 0 is the top row, the reverse of
            // the engine's count from the bottom.
            const std::string where =
                " data-reel=\"" + std::to_string(reel) + "\" data-row=\"" + std::to_string(row) + "\"";
            // An empty cell is still written: the browser fills the columns in order, and a cell
            // left out would shift those after it. It gets no tint and takes the frame's colour.
            if (cell.Symbol.empty()) {
                out += "<div class=\"cell empty\"" + where + "></div>";
                continue;
            }
            out += "<div class=\"cell" + std::string(cell.Paid ? " paid" : "") + "\"" + where +
                   " style=\"--tint:" + Tint(cell.Symbol) + "\"" + (cell.Paid ? " title=\"paid\"" : "") + ">";
            // A chip that shows its symbol's own name (a jackpot tier's) shows it once, as its badge.
            if (!cell.ChipIsItsName()) out += Escaped(cell.Symbol);
            if (!cell.Chip.empty()) out += "<span class=\"chip\">" + Escaped(cell.Chip) + "</span>";
            out += "</div>";
        }
    }
    return out + "</div>";
}

// The grids a spin played: a machine's one grid alone, a multi-grid machine's each apart under its label.
std::string Grids(const Record::Spin& spin) {
    if (spin.Grids.size() == 1 && spin.Grids.front().Label().empty()) return Grid(spin.Grids.front());
    std::string out = "<div class=\"grids\">";
    // Index counts from 0 and data-grid from 1, so the grid with Index 0 gets data-grid 1. A spin
    // without grids also comes this way and leaves an empty box.
    for (const auto& grid : spin.Grids)
        out += "<figure class=\"board\" data-grid=\"" + std::to_string(grid.Index + 1) + "\"><figcaption>" +
               Escaped(grid.Label()) + "</figcaption>" + Grid(grid) + "</figure>";
    return out + "</div>";
}

std::string Result(const Record::Spin& spin) {
    // A failure's lines take the place of the whole result, even when the reels landed.
    if (!spin.Failed.empty()) {
        std::string failed;
        for (const std::string& line : spin.Failed) failed += (failed.empty() ? "" : "; ") + Escaped(line);
        return failed;
    }
    // For a tap that started no spin the result stays empty, since the heading has already said
    // so.
    if (!spin.Landed) return spin.Started ? "the reels did not land" : "";
    // A jackpot the spin won that is paid apart from its win (a pick's pool) is named beside it, or alone.
    const std::int64_t jackpot = spin.JackpotApart();
    // With a win of 500 and a jackpot of 200 apart the text is "win 500, jackpot 200"; with the
    // jackpot alone it is "jackpot 200", and with neither "no win".
    std::string result = spin.Win > 0 ? "win " + Coins(spin.Win) : jackpot > 0 ? std::string() : "no win";
    if (jackpot > 0) result += (result.empty() ? "" : ", ") + std::string("jackpot ") + Coins(jackpot);
    // At most one of the next two parts shows: SpinEnded sets the count to 0 when it keeps the
    // name of what set the free spins.
    if (spin.FreeSpinsWon > 0) result += ", free spins +" + std::to_string(spin.FreeSpinsWon);
    if (!spin.FreeSpinsSetBy.empty()) result += ", " + Record::ChosenAward(spin.FreeSpinsSetBy);
    if (spin.ReSpinsWon > 0) result += ", re-spins +" + std::to_string(spin.ReSpinsWon);
    if (!spin.BigWin.empty()) result += ", " + Escaped(spin.BigWin);
    return result;
}

std::string SpinSection(const Record::Spin& spin, std::size_t index) {
    // The class picks the heading's colour in Style. "paid" on a section does not bring the gold
    // edge, since that rule asks for a cell.
    const char* kind = spin.Kind == Record::SpinKind::Free     ? "free"
                       : spin.Kind == Record::SpinKind::ReSpin ? "respin"
                                                               : "paid";
    // The id takes the running index, not spin.Number, because free spins and re-spins repeat the
    // number of their paid spin and an id has to be unique.
    std::string out = "<section class=\"spin " + std::string(kind) + "\" id=\"spin-" + std::to_string(index) +
                      "\"><h2>" + Heading(spin) + "</h2>";
    out += Grids(spin);
    out += "<div class=\"side\"><p class=\"result\">" + Result(spin) + "</p>" + Happenings(spin.Then) + "</div>";
    return out + "</section>";
}

}  // namespace

std::string SessionPage::Html(const SessionRecord& record, const std::string& title) {
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + Escaped(title) +
                       "</title><style>" + Style() + "</style></head><body>\n<h1>" + Escaped(title) + "</h1>";
    if (!record.Summary.empty()) page += "<p class=\"summary\">" + Escaped(record.Summary) + "</p>";
    page +=
        "<p class=\"legend\">Each grid shows the reels as they landed, the top row first: a gold edge marks a "
        "paid cell, a green badge a chip's value.</p>\n";
    // This section has no spin id, so "spin-1" remains the first spin whether or not something
    // came before it.
    if (!record.Before.empty())
        page += "<section class=\"before\"><h2>Before the first spin</h2><div class=\"side\">" +
                Happenings(record.Before) + "</div></section>\n";
    for (std::size_t i = 0; i < record.Spins.size(); ++i) page += SpinSection(record.Spins[i], i + 1) + "\n";
    return page + "</body></html>\n";
}

// SessionFile puts "the page" into its reason, so a failure reads "cannot write the page", then
// the file and the cause.
bool SessionPage::Write(const SessionRecord& record, const std::string& title, const std::string& file,
                        std::string& why) {
    // Whole or not at all: a disk that fills on the way leaves the page that was there before, or none.
    return SessionFile::Write(file, Html(record, title), "the page", why);
}
