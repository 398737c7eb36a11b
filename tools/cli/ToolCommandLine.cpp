#include "tools/cli/ToolCommandLine.h"

#include <iostream>
#include <memory>
#include <vector>

namespace toolcli {

namespace {

// The command's own commands, in the order they were added.
std::vector<const CLI::App*> CommandsOf(const CLI::App& app) {
    return app.get_subcommands([](const CLI::App*) { return true; });
}

const CLI::App* FindCommand(const CLI::App& app, const std::string& name) {
    for (const CLI::App* command : CommandsOf(app)) {
        if (command->get_name() == name) return command;
    }
    return nullptr;
}

// "the commands: play, help".
std::string CommandList(const CLI::App& app) {
    std::string list;
    for (const CLI::App* command : CommandsOf(app)) list += (list.empty() ? "" : ", ") + command->get_name();
    return "the commands: " + list;
}

// The command the parse went furthest into ("lumora play"), and that command.
std::pair<std::string, const CLI::App*> Innermost(const CLI::App& app) {
    std::string path = app.get_name();
    const CLI::App* at = &app;
    for (std::vector<CLI::App*> chosen = at->get_subcommands(); !chosen.empty(); chosen = at->get_subcommands()) {
        at = chosen.front();
        path += " " + at->get_name();
    }
    return {path, at};
}

// What CLI11 names in front of its text ("--spins" of "--spins: At Most 1 required but received 2").
std::string Subject(const std::string& text, std::string_view until) {
    const auto at = text.find(until);
    return at == std::string::npos ? std::string() : text.substr(0, at);
}

// Told by its class, not its name: CLI11 names some errors after the command they come from.
template <class Kind>
bool Is(const CLI::ParseError& error) {
    return dynamic_cast<const Kind*>(&error) != nullptr;
}

bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// A word of the command line that was not taken: an option the command does not have, or an argument too many.
std::string NotTaken(const std::string& command, const std::string& word) {
    if (word.size() > 1 && word[0] == '-') return word + " is not an option of " + command;
    return "unexpected argument \"" + word + "\" (" + command + " takes no more)";
}

// Words of `text` filled into lines of at most `width` characters, each line after the first (and after each of the
// text's own line breaks) indented by `indent` spaces. A word longer than a line stands alone on its line.
std::string Fill(const std::string& text, std::size_t width, std::size_t indent) {
    std::string out;
    std::size_t used = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        const std::string word = text.substr(start, end - start);
        if (!word.empty()) {
            if (used > 0 && used + 1 + word.size() > width) {
                out += "\n" + std::string(indent, ' ');
                used = 0;
            } else if (used > 0) {
                out += ' ';
                ++used;
            }
            out += word;
            used += word.size();
        }
        if (end < text.size() && text[end] == '\n') {
            out += "\n" + std::string(indent, ' ');
            used = 0;
        }
        start = end + 1;
    }
    return out;
}

// A block of CLI11's help page (a description or a footer) filled to the page's width: its own trailing line breaks
// give way to `ending`. An empty block stays empty.
std::string FillBlock(const std::string& block, std::string_view ending) {
    if (block.empty()) return block;
    return Fill(block.substr(0, block.find_last_not_of('\n') + 1), HelpWidth, 0) + std::string(ending);
}

// CLI11's help page with its descriptions filled to the page's width (CLI11 writes each on one line).
class FilledHelp : public CLI::Formatter {
public:
    std::string make_description(const CLI::App* app) const override {
        return FillBlock(CLI::Formatter::make_description(app), "\n\n");
    }
    std::string make_footer(const CLI::App* app) const override {
        return FillBlock(CLI::Formatter::make_footer(app), "\n");
    }
    std::string make_option(const CLI::Option* option, bool isPositional) const override {
        const std::size_t column = get_column_width();
        const std::string name = "  " + make_option_name(option, isPositional) + make_option_opts(option);
        const std::string description = make_option_desc(option);
        std::string line = name;
        if (!description.empty()) {
            line += name.size() >= column ? "\n" + std::string(column, ' ') : std::string(column - name.size(), ' ');
            line += Fill(description, HelpWidth - column, column);
        }
        return line + "\n";
    }
};

void FillHelpOf(CLI::App& app, const std::shared_ptr<FilledHelp>& help) {
    app.formatter(help);
    for (CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) FillHelpOf(*command, help);
}

}  // namespace

void FillHelp(CLI::App& app) { FillHelpOf(app, std::make_shared<FilledHelp>()); }

std::string VersionLine(std::string_view program) { return std::string(program) + " " + LUMORA_VERSION; }

void AddVersion(CLI::App& app) { app.set_version_flag("--version", VersionLine(app.get_name())); }

void AddHelpCommand(CLI::App& app) {
    CLI::App* help = app.add_subcommand("help", "print this help, or a command's (help COMMAND)");
    auto topic = std::make_shared<std::string>();
    help->add_option("COMMAND", *topic, "the command to print the help of");
    help->callback([&app, topic] {
        // The formatter's own page: App::help would print the page of the command taken, `help`.
        if (topic->empty()) {
            std::cout << app.get_formatter()->make_help(&app, app.get_name(), CLI::AppFormatMode::Normal);
        } else if (const CLI::App* command = FindCommand(app, *topic)) {
            std::cout << command->get_formatter()->make_help(command, app.get_name() + " " + command->get_name(),
                                                             CLI::AppFormatMode::Normal);
        } else {
            throw CLI::ValidationError(*topic + " is not a command; " + CommandList(app));
        }
        throw CLI::Success();
    });
}

CLI::Validator Check(std::function<bool(const std::string&)> accepts, std::string why) {
    return CLI::Validator(
        [accepts = std::move(accepts), why = std::move(why)](std::string& value) {
            return accepts(value) ? std::string() : why + " (not \"" + value + "\")";
        },
        "", "");
}

std::string Words(const CLI::App& app, const CLI::ParseError& error) {
    const std::string text = error.what();
    const auto [command, innermost] = Innermost(app);
    const std::vector<std::string> left = app.remaining(true);
    if (Is<CLI::RequiredError>(error) && Has(text, "subcommand")) {
        // No command was taken: none given, an option before any command, or a word that names no command.
        if (left.empty()) return "a command is needed; " + CommandList(*innermost);
        if (left.front().size() > 1 && left.front()[0] == '-')
            return left.front() + " is not an option of " + command + "; " + CommandList(*innermost);
        return left.front() + " is not a command; " + CommandList(*innermost);
    }
    // An unknown option is named before what is missing: a missing argument may be the option's mistake.
    for (const std::string& word : left) {
        if (word.size() > 1 && word[0] == '-' && (Is<CLI::RequiredError>(error) || Is<CLI::ExtrasError>(error)))
            return NotTaken(command, word);
    }
    if (Is<CLI::ExtrasError>(error) && !left.empty()) return NotTaken(command, left.front());
    if (Is<CLI::RequiredError>(error) && Has(text, " is required"))
        return Subject(text, " is required") + " is missing";
    if (Is<CLI::ArgumentMismatch>(error)) {
        const std::string option = Subject(text, ": ");
        if (Has(text, "At Most 1 required")) return option + " is given more than once";
        if (Has(text, "At Most")) return option + " is given too many values";
        if (Has(text, "required") || Has(text, "At least")) return option + " needs a value";
    }
    if (Is<CLI::ConversionError>(error)) {
        if (Has(text, "too many inputs for a flag") || Has(text, "Should be true/false"))
            return Subject(text, ": ") + " takes no value";
        if (Has(text, "Could not convert: ")) {
            const std::string pair = text.substr(text.find(": ") + 2);
            const auto equals = pair.find(" = ");
            if (equals != std::string::npos)
                return pair.substr(0, equals) + ": cannot take \"" + pair.substr(equals + 3) + "\"";
        }
    }
    if (Is<CLI::RequiresError>(error) && Has(text, " requires "))
        return Subject(text, " requires ") + " goes with " + text.substr(text.find(" requires ") + 10);
    if (Is<CLI::ExcludesError>(error) && Has(text, " excludes "))
        return Subject(text, " excludes ") + " and " + text.substr(text.find(" excludes ") + 10) +
               " do not go together";
    // The program's own checks (the validators) already say it in the build's words: "--port: takes ...".
    return text;
}

int Refuse(const CLI::App& app, const std::string& why) {
    std::cerr << app.get_name() << ": " << why << "\nRun `" << app.get_name() << " --help` for the options.\n";
    return UsageExit;
}

std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
    FillHelp(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Refuse(app, Words(app, e));
    }
    return std::nullopt;
}

}  // namespace toolcli
