/*
 * Turns the XML text of a slot machine's definition into a Definition, or throws DefinitionError
 * at the first broken rule, so that a caller never receives a half-read object.
 * DefinitionReader::Read takes the sections in a fixed order because later ones are checked
 * against earlier ones: strips look their ids up among the symbols, while pay lines, gift reels
 * and strip sets are measured against the reels. The helpers above it turn attributes into bounded
 * numbers, flags and id lists. The Definition methods at the end derive their answers from the
 * finished data and change nothing.
 */
#include "slotdef/Definition.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace slotdef {

namespace {

// `text` as a whole number from `low` to `high`; `what()` names it in the error ("BetData.BaseBet"), asked only
// for one.
template <typename What>
std::int64_t WholeNumber(std::string_view text, const What& what, std::int64_t low, std::int64_t high) {
    std::int64_t value = 0;
    // from_chars takes no leading space or plus sign and reports overflow, and the check on stop
    // refuses trailing characters. "25" passes; "25 ", "2.5" and an empty text throw.
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || stop != text.data() + text.size()) {
        throw DefinitionError(what() + " is not a whole number: \"" + std::string(text) + "\"");
    }
    if (value < low || value > high) {
        throw DefinitionError(what() + " = " + std::string(text) + " lies outside " + std::to_string(low) + " to " +
                              std::to_string(high));
    }
    return value;
}

std::int64_t Number(const pugi::xml_node& node, const char* name, std::int64_t low, std::int64_t high,
                    std::int64_t fallback = 0) {
    const pugi::xml_attribute attribute = node.attribute(name);
    // The fallback stands for a missing attribute only and is not held to low and high, so a
    // caller can pass a value outside the range to recognise absence. An attribute that is present
    // but empty is still parsed, and refused.
    if (!attribute) return fallback;
    return WholeNumber(
        attribute.value(), [&] { return std::string(node.name()) + "." + name; }, low, high);
}

int Int(const pugi::xml_node& node, const char* name, int low, int high, int fallback = 0) {
    // The cast loses nothing: a parsed value lies between two int bounds, and the fallback is an
    // int itself.
    return static_cast<int>(Number(node, name, low, high, fallback));
}

bool Flag(const pugi::xml_node& node, const char* name) {
    const std::string_view text = node.attribute(name).value();
    // A missing attribute reads as an empty text, so absent and empty both mean false. Other
    // spellings, such as "True" or "1", throw.
    if (text.empty() || text == "false") return false;
    if (text == "true") return true;
    throw DefinitionError(std::string(node.name()) + "." + name + " is not true or false: \"" + std::string(text) +
                          "\"");
}

// "a.b.c" into whole numbers. With Parts::SkipEmpty (gift ids, written ".7.8.") empty parts are skipped; otherwise an
// empty part is refused like any other that is not a number, and only an empty text gives no numbers.
enum class Parts { SkipEmpty, Strict };
std::vector<std::int32_t> Ids(std::string_view text, const char* what, std::int32_t low, std::int32_t high,
                              Parts parts = Parts::Strict) {
    std::vector<std::int32_t> ids;
    if (text.empty()) return ids;
    std::size_t start = 0;
    // The bound includes text.size(), so a text that ends in a point yields one last empty part.
    // "3.5." therefore gives 3 and 5 and then throws under Strict, while ".7.8." under SkipEmpty
    // gives just 7 and 8.
    while (start <= text.size()) {
        std::size_t stop = text.find('.', start);
        if (stop == std::string_view::npos) stop = text.size();
        const std::string_view part = text.substr(start, stop - start);
        if (!part.empty() || parts == Parts::Strict) {
            std::int32_t value = 0;
            const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (ec != std::errc() || end != part.data() + part.size() || value < low || value > high) {
                throw DefinitionError(std::string(what) + " holds \"" + std::string(part) + "\", not a number from " +
                                      std::to_string(low) + " to " + std::to_string(high));
            }
            ids.push_back(value);
        }
        start = stop + 1;
    }
    return ids;
}

}  // namespace

// The definition's symbols must be read before this is called, since each id is looked up among
// them. `where` serves only the error texts. An empty text gives an empty strip; whether that is
// acceptable is left to the caller.
std::vector<std::int32_t> ParseStrip(const Definition& definition, std::string_view text, const std::string& where) {
    auto strip = Ids(text, where.c_str(), 0, DefinitionLimits::MaxSymbolId);
    if (strip.size() > DefinitionLimits::MaxStripLength) {
        throw DefinitionError(where + " holds more than " + std::to_string(DefinitionLimits::MaxStripLength) +
                              " symbol ids");
    }
    for (const auto id : strip) {
        if (!definition.SymbolOf(id)) {
            throw DefinitionError(where + " names symbol " + std::to_string(id) + ", not defined");
        }
    }
    return strip;
}

// Keeps no state of its own: each step receives the Definition being built and fills its part,
// relying on what earlier steps have put there.
class DefinitionReader {
public:
    static Definition Read(std::string_view xml) {
        // Checked before parsing, so an oversized text costs no XML tree.
        if (xml.size() > DefinitionLimits::MaxTextBytes) {
            throw DefinitionError("definition text is " + std::to_string(xml.size()) + " bytes, more than " +
                                  std::to_string(DefinitionLimits::MaxTextBytes));
        }
        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
        if (!parsed) throw DefinitionError(std::string("definition is not XML: ") + parsed.description());
        const pugi::xml_node root = document.child("SlotData");
        if (!root) throw DefinitionError("definition has no SlotData root");

        Definition d;
        d.Version = Int(root, "Version", 0, 1'000'000);
        d.Name = root.attribute("Name").value();
        const pugi::xml_node bet = Required(root, "BetData");
        // A missing BaseBet counts as 1, and a written one must be at least 1, so a definition
        // read here never has a bet unit of 0.
        d.BaseBet = Int(bet, "BaseBet", 1, DefinitionLimits::MaxBaseBet, 1);
        d.BetLineDefault = Int(bet, "BetLineDefault", 0, DefinitionLimits::MaxBaseBet);
        d.BetItems = Items(bet, "BetItem", DefinitionLimits::MaxBaseBet);
        d.FreeSpinItems = Items(bet, "FreeSpinItem", DefinitionLimits::MaxAwardedSpins);
        ReadSymbols(Required(root, "SymbolsData"), d);
        ReadReels(Required(root, "ReelsData"), d);
        ReadRewards(Required(root, "RewardsData"), d);
        ReadScatters(Required(root, "ScatersData"), d);
        // Gifts and both kinds of strip sets are optional. A missing section arrives as a null
        // node, which has no children, so the set lists simply stay empty.
        ReadGifts(root.child("GiftSymbolsData"), d);
        d.FreeSpinSets = StripSets(root.child("FreeSpinSets"), "FreeSpinSet", "Mode", "free-spin set of mode", d);
        d.BetStripSets = StripSets(root.child("BetStripSets"), "BetStripSet", "Type", "bet strip set of type", d);
        return d;
    }

private:
    // The whole numbers of `parent`'s `name` children (<BetItem>25</BetItem>), each from 0 to `high`.
    static std::vector<std::int32_t> Items(const pugi::xml_node& parent, const char* name, std::int32_t high) {
        std::vector<std::int32_t> items;
        for (const pugi::xml_node item : parent.children(name)) {
            const auto what = [&] {
                return std::string(parent.name()) + " " + name + " " + std::to_string(items.size());
            };
            // Tested before the item is added, so exactly MaxListEntries items are still accepted.
            // `what` reads items.size() when called, so an error names the zero-based position of
            // the item at fault, as in "BetData BetItem 2".
            if (items.size() == DefinitionLimits::MaxListEntries) throw DefinitionError(what() + " is one too many");
            items.push_back(static_cast<std::int32_t>(WholeNumber(item.text().get(), what, 0, high)));
        }
        return items;
    }

    // A strip `where` of a reel of `rows` rows: at least that long unless it may be empty and is.
    static std::vector<std::int32_t> ReelStrip(const Definition& d, const char* text, const std::string& where,
                                               int rows, bool mayBeEmpty) {
        auto strip = ParseStrip(d, text, where);
        // A missing attribute gives an empty strip, which passes only where mayBeEmpty is set. A
        // strip that holds anything must fill the reel's window: two ids on a reel of three rows
        // are refused in either case.
        if ((!mayBeEmpty || !strip.empty()) && strip.size() < static_cast<std::size_t>(rows)) {
            throw DefinitionError(where + " is shorter than its rows");
        }
        return strip;
    }

    // The `name` children of `node`, each keyed by its `key` and holding one ReelData per reel.
    static std::vector<Definition::StripSet> StripSets(const pugi::xml_node& node, const char* name, const char* key,
                                                       const char* what, const Definition& d) {
        std::vector<Definition::StripSet> sets;
        for (const pugi::xml_node s : node.children(name)) {
            if (sets.size() == DefinitionLimits::MaxListEntries)
                throw DefinitionError(std::string("definition has too many ") + name);
            // Int would turn a missing key into 0, which could not be told from a set really keyed
            // 0, so absence is refused first.
            if (!s.attribute(key))
                throw DefinitionError(std::string(name) + " " + std::to_string(sets.size()) + " has no " + key);
            Definition::StripSet set;
            set.Key = Int(s, key, 0, DefinitionLimits::MaxParam);
            const std::string where = std::string(what) + " " + std::to_string(set.Key);
            for (const pugi::xml_node r : s.children("ReelData")) {
                const std::size_t reel = set.Strips.size();
                // Must come before d.Reels[reel] is read below, as a surplus reel would index past
                // the end. Too few reels can be seen only after the loop, where the count is
                // compared.
                if (reel == d.Reels.size()) throw DefinitionError(where + " holds more reels than the definition");
                const std::string strip = where + ", reel " + std::to_string(reel) + " ";
                const int rows = d.Reels[reel].Rows;
                set.Strips.push_back(ReelStrip(d, r.attribute("Value").value(), strip + "strip", rows, false));
                set.FreeStrips.push_back(
                    ReelStrip(d, r.attribute("ValueFreeSpin").value(), strip + "free-spin strip", rows, true));
            }
            if (set.Strips.size() != d.Reels.size()) {
                throw DefinitionError(where + " holds " + std::to_string(set.Strips.size()) + " reels, not " +
                                      std::to_string(d.Reels.size()));
            }
            sets.push_back(std::move(set));
        }
        return sets;
    }

    static pugi::xml_node Required(const pugi::xml_node& parent, const char* name) {
        const pugi::xml_node node = parent.child(name);
        if (!node) throw DefinitionError(std::string("definition has no ") + name);
        return node;
    }

    static void ReadSymbols(const pugi::xml_node& node, Definition& d) {
        std::size_t records = 0;
        for (const pugi::xml_node s : node.children("SymbolData")) {
            // Counts every record, repeated ids included, because repeats are parsed in full
            // before they are dropped and so cost work as well.
            if (++records > DefinitionLimits::MaxSymbols) throw DefinitionError("definition has too many symbols");
            Definition::Symbol symbol;
            symbol.Id = Int(s, "Id", 0, DefinitionLimits::MaxSymbolId);
            symbol.Type = Int(s, "Type", 0, 1'000'000);
            symbol.Name = s.attribute("Name").value();
            symbol.Sprite = s.attribute("SpriteName").value();
            symbol.Width = Int(s, "Width", 0, DefinitionLimits::MaxArtSize);
            symbol.Height = Int(s, "Height", 0, DefinitionLimits::MaxArtSize);
            for (const pugi::xml_node row : s.children("SymbolRewardData")) {
                if (symbol.Rows.size() == DefinitionLimits::MaxPayRowsPerSymbol) {
                    throw DefinitionError("symbol " + std::to_string(symbol.Id) + " has too many pay rows");
                }
                const int count = Int(row, "Count", 1, DefinitionLimits::MaxCells);
                const int pay = Int(row, "BonusAmount", 0, DefinitionLimits::MaxPay);
                // Pay is indexed by symbol count and grows to the largest one met: rows of 3
                // paying 5 and 4 paying 20 give 0, 0, 0, 5, 20. If a count is repeated, the later
                // pay stands in Pay, while Rows keeps both entries.
                if (symbol.Pay.size() <= static_cast<std::size_t>(count)) symbol.Pay.resize(count + 1u, 0);
                symbol.Pay[static_cast<std::size_t>(count)] = pay;
                symbol.Rows.push_back({count, pay});
            }
            const auto id = static_cast<std::size_t>(symbol.Id);
            // index_ and types_ grow together, so an id within one is within both. Ids skipped on
            // the way get index 0, meaning no symbol, and type Plain.
            if (d.index_.size() <= id) {
                d.index_.resize(id + 1, 0);
                d.types_.resize(id + 1, Plain);
            }
            // The first symbol of an id is the one results name (the client looks ids up the same way).
            if (d.index_[id] != 0) continue;
            d.types_[id] = symbol.Type;
            d.symbols_.push_back(std::move(symbol));
            // Taken after the push, so it is one more than the symbol's position, which leaves 0
            // free to mean none. The first symbol stores 1.
            d.index_[id] = static_cast<std::int32_t>(d.symbols_.size());
        }
        if (d.symbols_.empty()) throw DefinitionError("definition has no symbols");
    }

    static void ReadReels(const pugi::xml_node& node, Definition& d) {
        for (const pugi::xml_node r : node.children("ReelData")) {
            if (d.Reels.size() == DefinitionLimits::MaxReels) throw DefinitionError("definition has too many reels");
            const int index = d.ReelCount();
            Definition::Reel reel;
            // The -1 marks a missing Count, which the next line reports by reel number. A written
            // 0 does not get that far, as Int refuses it.
            reel.Rows = Int(r, "Count", 1, DefinitionLimits::MaxRowsPerReel, -1);
            if (reel.Rows < 1) throw DefinitionError("reel " + std::to_string(index) + " has no row count");
            const std::string where = "reel " + std::to_string(index);
            reel.Strip = ReelStrip(d, r.attribute("Value").value(), where + " strip", reel.Rows, false);
            reel.FreeStrip =
                ReelStrip(d, r.attribute("ValueFreeSpin").value(), where + " free-spin strip", reel.Rows, true);
            // The free-spin and extra strips may each be absent; HasFreeStrips and HasExtraStrips
            // tell later whether all reels have them.
            reel.ExtraStrip = ReelStrip(d, r.attribute("ValueFreeSpinExtra").value(),
                                        "the ValueFreeSpinExtra of ReelData " + std::to_string(index), reel.Rows, true);
            d.Reels.push_back(std::move(reel));
        }
        if (d.Reels.empty()) throw DefinitionError("definition has no reels");
        // Every pay row reaches the window's cells, so that a count of the window's symbols is always a row.
        const auto cells = static_cast<std::size_t>(d.CellCount()) + 1;
        for (auto& symbol : d.symbols_) {
            if (symbol.Pay.size() < cells) symbol.Pay.resize(cells, 0);
        }
    }

    static void ReadRewards(const pugi::xml_node& node, Definition& d) {
        d.AllLine = Flag(node, "AllLine");
        d.Sticky = Flag(node, "Sticky");
        for (const pugi::xml_node r : node.children("RewardData")) {
            if (d.Lines.size() == DefinitionLimits::MaxLines) throw DefinitionError("definition has too many lines");
            const std::string where = "pay line " + std::to_string(d.Lines.size());
            const auto rows = Ids(r.attribute("Line").value(), where.c_str(), 1, DefinitionLimits::MaxRowsPerReel);
            // Must hold before the loop below, which uses the same index for rows and d.Reels.
            if (rows.size() != d.Reels.size()) throw DefinitionError(where + " does not name one row per reel");
            std::vector<std::int8_t> line;
            for (std::size_t reel = 0; reel < rows.size(); ++reel) {
                if (rows[reel] > d.Reels[reel].Rows) throw DefinitionError(where + " names a row the reel lacks");
                // The text counts rows from 1 and the stored line from 0: "1.2.3" on three reels
                // becomes 0, 1, 2. The lower bound of 1 given to Ids keeps the result from going
                // negative.
                line.push_back(static_cast<std::int8_t>(rows[reel] - 1));
            }
            d.Lines.push_back(std::move(line));
        }
        // A ways machine may go without lines, but any it does list are still read and checked
        // above.
        if (!d.AllLine && d.Lines.empty()) throw DefinitionError("a line machine without pay lines");
        if (d.AllLine) {
            // Counted up to the limit only: a long row of tall reels would overflow the product.
            std::int64_t ways = 1;
            for (const auto& reel : d.Reels) {
                // Dividing the limit tests the next product without computing it. Five reels of
                // three rows step through 3, 9, 27, 81 and 243, each compared before the
                // multiplication.
                if (reel.Rows > 0 && ways > DefinitionLimits::MaxWays / reel.Rows)
                    throw DefinitionError("a ways machine with too many ways");
                ways *= reel.Rows;
            }
        }
    }

    static void ReadScatters(const pugi::xml_node& node, Definition& d) {
        d.ScatterLeftToRight = Flag(node, "IsLeftToRight");
        d.ScatterMinCount = Int(node, "MinCount", 0, DefinitionLimits::MaxCells);
        d.ScatterFreeSpinMinCount = Int(node, "FreeSpinMinCount", 0, DefinitionLimits::MaxCells);
        d.ExtraFreeSpinCount = Int(node, "ExtraFreeSpinCount", 0, DefinitionLimits::MaxAwardedSpins);
        std::size_t entries = 0;
        for (const pugi::xml_node r : node.children("ScaterData")) {
            // One limit covers both kinds of entry, those with a Count and those without, since
            // both lists grow from this loop.
            if (++entries > DefinitionLimits::MaxListEntries)
                throw DefinitionError("definition has too many scatter rules");
            Definition::Rule rule;
            rule.Type = Int(r, "Type", 0, 1'000'000);
            rule.Awarded = Int(r, "FreeSpinCount", 0, DefinitionLimits::MaxAwardedSpins);
            // An entry without a count names the free spins of a free-spin type the player picks.
            if (!r.attribute("Count")) {
                d.FreeSpinTypes.push_back(rule);
                continue;
            }
            rule.Count = Int(r, "Count", 1, DefinitionLimits::MaxCells);
            d.Rules.push_back(rule);
        }
        for (const pugi::xml_node s : node.children("ScaterSpecialData")) {
            if (d.Specials.size() == DefinitionLimits::MaxListEntries)
                throw DefinitionError("definition has too many special scatter entries");
            Definition::Special special;
            special.Param1 = Int(s, "Param1", 0, DefinitionLimits::MaxParam);
            special.Param2 = Int(s, "Param2", 0, DefinitionLimits::MaxParam);
            special.Param3 = s.attribute("Param3").value();
            if (special.Param3.size() > DefinitionLimits::MaxWordLength) {
                throw DefinitionError("special scatter entry " + std::to_string(d.Specials.size()) +
                                      " has a Param3 longer than " + std::to_string(DefinitionLimits::MaxWordLength));
            }
            d.Specials.push_back(std::move(special));
        }
    }

    static void ReadGifts(const pugi::xml_node& node, Definition& d) {
        // Sized before the early return, so GiftReels has one entry per reel, all false, even when
        // the definition has no gift section.
        d.GiftReels.assign(d.Reels.size(), false);
        if (!node) return;
        d.Gift = Flag(node, "Gift");
        d.GiftIds = Ids(node.attribute("Id").value(), "gift ids", 0, DefinitionLimits::MaxSymbolId, Parts::SkipEmpty);
        // A reel counts when its index text occurs anywhere in NeedInReel, as the client reads it.
        const std::string reels = node.attribute("NeedInReel").value();
        for (std::size_t reel = 0; reel < d.Reels.size(); ++reel) {
            // A plain substring search that looks at no separators: "1.3" marks reels 1 and 3, and
            // "12" also marks reels 1 and 2.
            d.GiftReels[reel] = reels.find(std::to_string(reel)) != std::string::npos;
        }
    }
};

Definition Definition::Parse(std::string_view xml) { return DefinitionReader::Read(xml); }

int Definition::MaxRowCount() const {
    int rows = 0;
    for (const auto& reel : Reels) rows = std::max(rows, reel.Rows);
    return rows;
}

// The last symbol of type Scatter wins, as the loop does not stop at the first. Failing that, the
// last WildScatter that has pay rows is taken; one without rows is passed over. The result is
// nullptr when neither exists, and otherwise points into symbols_, so it lives no longer than this
// Definition.
const Definition::Symbol* Definition::ScatterSymbol() const {
    const Symbol* found = nullptr;
    for (const auto& symbol : symbols_) {
        if (symbol.Type == Scatter) found = &symbol;
    }
    if (found) return found;
    for (const auto& symbol : symbols_) {
        if (symbol.Type == WildScatter && !symbol.Rows.empty()) found = &symbol;
    }
    return found;
}

int Definition::ScatterFreeSpinsFor(int count, bool inFreeSpins) const {
    const int minimum = inFreeSpins ? ScatterFreeSpinMinCount : ScatterMinCount;
    if (count <= 0 || count < minimum) return 0;
    int best = 0, spins = 0;
    for (const auto& rule : Rules) {
        // Picks the rule with the highest Count that the scatters reach, whatever the order of the
        // rules. With 10 spins for 3 and 15 for 4, a count of 3 gives 10, and 4 or more gives 15.
        // The strict comparison keeps the first of two rules with equal counts.
        if ((rule.Type == Scatter || rule.Type == WildScatter) && rule.Count <= count && rule.Count > best) {
            best = rule.Count;
            spins = rule.Awarded;
        }
    }
    return spins;
}

// True only when every reel has a free-spin strip, so one missing strip means the set cannot be
// used as a whole.
bool Definition::HasFreeStrips() const {
    for (const auto& reel : Reels) {
        if (reel.FreeStrip.empty()) return false;
    }
    return true;
}

bool Definition::HasExtraStrips() const {
    for (const auto& reel : Reels) {
        if (reel.ExtraStrip.empty()) return false;
    }
    return true;
}

std::int64_t Definition::BetUnit() const {
    // The line default replaces BaseBet only on a line machine whose BaseBet is 1. BaseBet 1 with
    // BetLineDefault 25 gives 25; a BaseBet of 50 or a ways machine keeps BaseBet.
    return BaseBet == 1 && !AllLine && BetLineDefault > 0 ? BetLineDefault : BaseBet;
}

std::int64_t Definition::BetMultiplier(std::int64_t bet) const {
    const std::int64_t divisor = BetUnit();
    // Whole division that drops the remainder: with a unit of 25, bets of 1250 and 1260 both give
    // 50. The test on divisor covers a Definition filled by hand with a BaseBet of 0.
    return divisor > 0 ? bet / divisor : 0;
}

}  // namespace slotdef
