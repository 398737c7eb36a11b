/*
 * Turns a folder's definition files into playable machines. Load picks files by name, sorts them
 * by code and has several threads call LoadFile, which hands the text to FromText to be parsed and
 * joined with its rules. The threads share the file list, a counter and the results, each writing
 * only the slots whose index it took, so the slots need no lock.
 */
#include "tools/gameserver/maths/engine/MachineFiles.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

namespace slotmaths {

namespace {

const std::regex& NamePattern() {
    static const std::regex name("SlotMachine_([0-9]{1,6})_SlotData\\.xml");
    return name;
}

}  // namespace

std::string MachineFiles::FileName(int machineId) {
    return "SlotMachine_" + std::to_string(machineId) + "_SlotData.xml";
}

std::shared_ptr<const SlotMachine> MachineFiles::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A failed open is caught here; an empty file passes and reaches Parse as empty text.
    if (!in) throw DefinitionError("cannot be read");
    return FromText(text.str());
}

std::shared_ptr<const SlotMachine> MachineFiles::FromText(std::string_view text) {
    auto definition = MachineDefinition::Parse(text);
    auto rules = MachineRules::For(definition.Version, text);
    return std::make_shared<const SlotMachine>(std::move(definition), std::move(rules));
}

MachineFiles::Loaded MachineFiles::Load(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that cannot be opened sets ec and gives no entries, so Load returns empty lists.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.is_regular_file(ec) && std::regex_match(entry.path().filename().string(), NamePattern())) {
            files.push_back(entry.path());
        }
    }
    // In the order of the machines' codes (2 before 10), not of the names as text.
    const auto code = [](const std::filesystem::path& file) {
        std::smatch digits;
        const std::string name = file.filename().string();
        std::regex_match(name, digits, NamePattern());
        // The pattern allows at most six digits, so stoi cannot overflow.
        return std::stoi(digits[1].str());
    };
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return code(a) < code(b); });
    // Each file is read on its own (a few workers take the next file in turn); the results are gathered in the
    // order of the names, so that what is loaded, what is skipped and why come out as from one reader.
    struct Result {
        std::shared_ptr<const SlotMachine> Machine;
        std::string Skipped;
        std::exception_ptr Failure;
    };
    std::vector<Result> results(files.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < files.size(); i = next++) {
            const std::string filename = files[i].filename().string();
            std::smatch code;
            std::regex_match(filename, code, NamePattern());
            try {
                auto machine = LoadFile(files[i]);
                // Compared as text, so a name with 007 is skipped even when its Version is 7.
                if (std::to_string(machine->Definition().Version) != code[1].str()) {
                    throw DefinitionError("its Version " + std::to_string(machine->Definition().Version) +
                                          " is not the code in its name");
                }
                results[i].Machine = std::move(machine);
            } catch (const DefinitionError& e) {
                results[i].Skipped = files[i].string() + " skipped: " + e.what();
            } catch (...) {
                // An exception leaving a helper thread would end the process, so it is kept for
                // Load to rethrow.
                results[i].Failure = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0, hence the floor of 1. Three files on 16 cores give min(8,
    // 16, 3) = 3 workers: two helpers and the calling thread.
    const std::size_t workers =
        std::min<std::size_t>({LoadWorkers, std::max(1u, std::thread::hardware_concurrency()), files.size()});
    std::vector<std::jthread> helpers;
    for (std::size_t w = 1; w < workers; ++w) helpers.emplace_back(work);
    work();
    // Destroying the jthreads joins them, so every result is complete before it is read below.
    helpers.clear();
    Loaded loaded;
    for (auto& result : results) {
        // The first failure in code order ends the whole load, unlike a skipped file.
        if (result.Failure) std::rethrow_exception(result.Failure);
        if (result.Machine) {
            loaded.Machines.push_back(std::move(result.Machine));
        } else {
            loaded.Skipped.push_back(std::move(result.Skipped));
        }
    }
    return loaded;
}

}  // namespace slotmaths
