#pragma once
// Runs the lumora program as a person does, from a shell, and reads back what it printed.

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/TestPaths.h"

struct ProgramRun {
    int status = -1;  // as pclose gives it (ExitCode() reads the program's exit status)
    std::vector<std::string> lines;

    int ExitCode() const { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }
};

// Runs a shell command; what it writes on the standard output, line by line.
inline ProgramRun RunCommand(const std::string& command) {
    ProgramRun run;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::string line;
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), static_cast<int>(chunk.size()), pipe) != nullptr) {
        line += chunk.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            run.lines.push_back(line);
            line.clear();
        }
    }
    if (!line.empty()) run.lines.push_back(line);
    run.status = ::pclose(pipe);
    return run;
}

// Runs the program with `arguments` (after `environment`, variable settings for the shell); its standard output
// and error, line by line.
inline ProgramRun RunProgram(const std::string& arguments, const std::string& environment = {}) {
    return RunCommand(environment + " '" + testpaths::Program() + "' " + arguments + " 2>&1");
}

// A folder of the test's own for data folders and scripts, removed afterwards.
class ProgramFolder : public testing::Test {
protected:
    void SetUp() override {
        // A folder of this run's own: a name made from the test's alone is shared with every other run of the suite
        // on the machine, which then delete each other's player stores.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "lumora-play-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::string Script(const std::string& text) {
        const std::filesystem::path file = root_ / "script.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    std::filesystem::path root_;
};
