#pragma once
// The standard bundles of a slot machine, made from its definition and a short manifest of what is the machine's
// own. A machine <code> has
//   SlotMachines/SlotMachine_<code>_SlotData.xml   its definition (name, symbols and their art)
//   Bundles/Machines/<code>/Machine.json           its manifest:
//       { "symbolLooks": [ "1_s", ... ],            further symbol art, named <symbol id>_<look> and sized as
//                                                   that symbol (a wild's sticky or free-spin look, say)
//         "children": [ { object }, ... ] }         the machine's own objects (dialogs, effects, further reels),
//                                                   placed after the standard background and reels; a child
//                                                   { "part": name } places the shared layers of
//                                                   Bundles/Parts/<name>.json there (a list of named objects;
//                                                   "names": [...] takes only those)
// Both keys may be left out; any other key is refused, so that a misspelt one stops the build.
//
// The bundles made for it, in the description form of SOURCES.json (see BundlePack.cpp), with the machine's
// object templates given in place:
//   SlotMachine_<code>                the machine object (data, symbol, sprite and sound holders, the controller
//                                     SlotMachineController_<definition name>), the definition, the symbol
//                                     template, the screen art, the symbol art in id order, then the looks, the sounds
//   SlotMachineItem_<code>            the lobby tile and its picture
//   SlotMachineItemEffect_<code>      the tile's highlight (ABSlotMachineItemEffect with a skeleton)
//   SlotMachineItemLoading_<code>     the loading screen and its picture
// Every fault (a missing or unreadable file, a definition without symbols, a look of no symbol) is a
// std::runtime_error that names the machine.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

namespace bundlepack {

// The codes of the machines whose bundles are made here: the folders under Bundles/Machines that hold a
// Machine.json, each named by its machine code, in code order.
std::vector<int> GeneratedMachines(const std::filesystem::path& sourcesRoot);

// The machine's bundles as a "bundles" list.
nlohmann::json MachineBundles(const std::filesystem::path& sourcesRoot, int code);

}  // namespace bundlepack
