// The symbols a machine's rules put on its windows (PlayParts::PlacedSymbols): every shipped definition holds
// them, and a definition that lacks one (its symbol entry, pays and strip cells taken out, the rest as shipped)
// is refused naming the machine and the symbol, where it used to be accepted and showed an id it did not have.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>
#include <string>

#include "tests/gameserver/MachineDefinitions.h"
#include "tests/gameserver/ShippedMachines.h"
#include "tools/gameserver/maths/engine/MachineFiles.h"
#include "tools/gameserver/maths/engine/MachineRules.h"

namespace {

std::string Shipped(int code) { return gameservertest::ShippedText(code); }

// The definition without symbol `id`: its entry and every entry named by it go, and its strip cells show
// `instead`.
std::string Without(const std::string& text, std::int32_t id, std::int32_t instead) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str()));
    const std::string name = std::to_string(id);
    struct Walker : pugi::xml_tree_walker {
        std::string name;
        std::string instead;
        std::vector<pugi::xml_node> gone;
        bool for_each(pugi::xml_node& node) override {
            if (node.attribute("Id").value() == name) gone.push_back(node);
            for (const char* strip : {"Value", "ValueFreeSpin", "ValueFreeSpinExtra"}) {
                auto attribute = node.attribute(strip);
                if (!attribute || std::string(node.name()) != "ReelData") continue;
                std::stringstream cells(attribute.value());
                std::string cell;
                std::string out;
                while (std::getline(cells, cell, '.'))
                    out += (out.empty() ? "" : ".") + (cell == name ? instead : cell);
                attribute.set_value(out.c_str());
            }
            return true;
        }
    } walker;
    walker.name = name;
    walker.instead = std::to_string(instead);
    doc.traverse(walker);
    for (auto& node : walker.gone) node.parent().remove_child(node);
    std::ostringstream out;
    doc.save(out);
    return out.str();
}

TEST(PlacedSymbolsTest, ADefinitionWithoutASymbolItsRulesPlaceIsRefused) {
    int placing = 0;
    for (const int code : machinetest::DefinitionCodes()) {
        SCOPED_TRACE("machine " + std::to_string(code));
        const std::string text = Shipped(code);
        const auto machine = slotmaths::MachineFiles::FromText(text);
        const auto* rules = machine->Rules();
        if (!rules || rules->Parts().PlacedSymbols.empty()) continue;
        ++placing;
        const std::int32_t plain = machine->Definition().Symbols().front().Id;
        for (const auto id : rules->Parts().PlacedSymbols) {
            SCOPED_TRACE("symbol " + std::to_string(id));
            EXPECT_TRUE(machine->Definition().SymbolOf(id));
            if (id == plain) continue;
            try {
                slotmaths::MachineFiles::FromText(Without(text, id, plain));
                ADD_FAILURE() << "accepted";
            } catch (const slotmaths::DefinitionError& e) {
                EXPECT_NE(std::string(e.what()).find("machine " + std::to_string(code) + " places symbol " +
                                                     std::to_string(id) + ","),
                          std::string::npos)
                    << e.what();
            }
        }
    }
    EXPECT_GT(placing, 0);
}

}  // namespace
