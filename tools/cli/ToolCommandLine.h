#pragma once
// What the build's programs share of their command lines, on CLI11: the one version line, a `help [COMMAND]` command
// for a program with commands, the exit status of a command line that is not understood, and its error in the
// build's own words (naming the option, the value or the command), in place of CLI11's texts.
//
//   CLI::App app("What the program does.", "lumora-server");
//   toolcli::AddVersion(app);
//   app.add_option("--port", port, "...");
//   if (const auto exit = toolcli::Parse(app, argc, argv)) return *exit;

#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <CLI/CLI.hpp>

namespace toolcli {

// The exit status of every program when its command line is not understood (an unknown option or command, a value
// an option does not take, a file named there that cannot be read); 0 after --help and --version.
inline constexpr int UsageExit = 2;

// The help pages' width in characters: descriptions are filled to it.
inline constexpr std::size_t HelpWidth = 118;

// "<program> <version>": the build's one version, the same for every program.
std::string VersionLine(std::string_view program);
// --version prints the version line on the standard output.
void AddVersion(CLI::App& app);
// `PROGRAM help` prints the program's help on the standard output, `PROGRAM help COMMAND` the command's; a program
// with commands adds it after them.
void AddHelpCommand(CLI::App& app);

// A check of an option's value: `why` when `accepts` refuses it; CLI11 puts the option's name in front ("--port:
// takes a port number from 0 to 65535 (not \"x\")").
CLI::Validator Check(std::function<bool(const std::string&)> accepts, std::string why);

// A whole number from `low` to `high` as T holds it, all digits.
template <class T>
bool IsWholeNumber(const std::string& text, T low, T high) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

template <class T>
CLI::Validator WholeNumber(T low, T high, std::string why) {
    return Check([low, high](const std::string& text) { return IsWholeNumber(text, low, high); }, std::move(why));
}

// What is wrong with the command line `app` failed on, naming the option, the value or the command.
std::string Words(const CLI::App& app, const CLI::ParseError& error);
// Writes "<program>: <why>" and where the options are on the standard error; gives UsageExit.
int Refuse(const CLI::App& app, const std::string& why);

// The help pages of `app` and its commands with every description filled to HelpWidth (Parse does this itself).
void FillHelp(CLI::App& app);

// Parses the command line (argv[0] the program's name) into `app`: none when the program is to go on; otherwise its
// exit status, after the help or the version on the standard output (0), or the error on the standard error
// (UsageExit).
std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv);

}  // namespace toolcli
