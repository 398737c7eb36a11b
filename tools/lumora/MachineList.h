#pragma once
// `lumora machines`: the machines a session can play, one a line, as the registry lists them and their definitions
// (the built-in resources' SlotMachines folder) describe them: the code, the name the transcript calls the machine
// by, the grid (reels by rows), the line count or the ways, what the definition names beyond line pays (a wild, a
// scatter, the free spins and re-spins its rules award, chips and the other symbol roles of its traits), and
// whether the machine is built into the app or comes down as a bundle on first use. As a table, or as JSON.

#include <string>
#include <vector>

namespace machinelist {

struct Machine {
    int Code = 0;
    std::string Name;
    // The rows of each reel, left to right; empty when the machine has no definition among the resources.
    std::vector<int> Rows;
    // The pay lines of a line machine; 0 for a machine that pays ways.
    int Lines = 0;
    bool Ways = false;
    std::vector<std::string> Features;
    bool BuiltIn = false;
    // Why the definition was not read (none found, or what is wrong with it); empty when it was.
    std::string Problem;
};

// Every playable machine (Options' list), by code.
std::vector<Machine> All();

// "5x3" for reels of one height; the rows of each reel ("2-3-4-3-2") otherwise; "-" without a definition.
std::string Grid(const Machine& machine);
// "25 lines", "243 ways", or "-".
std::string Pays(const Machine& machine);

// The table: a heading line, then one line a machine, the columns lined up.
std::string Table(const std::vector<Machine>& machines);
// A JSON array of one object a machine: code, name, reels, rows (one a reel), lines or ways, features, built_in,
// and problem where the definition was not read.
std::string Json(const std::vector<Machine>& machines);

}  // namespace machinelist
