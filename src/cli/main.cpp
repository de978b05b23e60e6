/*
 * Starts the tool: main picks a command by the first argument, and runCommand builds a parser for
 * it, parses the remaining arguments and runs it. The commands come from the registry behind
 * commands(), which static CommandRegistration objects fill before main looks anything up.
 * Failures that a command does not handle itself end here as a message on stderr and exit status
 * 2.
 */
#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <iostream>

#include "command.h"

namespace furloom::cli {

std::vector<Command>& commands() {
    // Built on the first call, because registrations in other source files run during static
    // initialisation in no fixed order, and a global vector might not exist yet.
    static std::vector<Command> all;
    return all;
}

}  // namespace furloom::cli

namespace {

using furloom::cli::Command;

// The parser's help, with the command's own usage line instead of the
// generated one, which cannot say which arguments repeat or go together.
class CommandFormatter : public CLI::Formatter {
public:
    explicit CommandFormatter(std::string synopsis) : synopsis_(std::move(synopsis)) {}
    std::string make_usage(const CLI::App*, std::string) const override { return "Usage: " + synopsis_ + "\n"; }

private:
    std::string synopsis_;
};

void printToolHelp(std::ostream& out) {
    // A copy, so that sorting for display leaves the registry alone.
    auto cmds = furloom::cli::commands();
    std::sort(cmds.begin(), cmds.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out << "Usage: furloom-cli COMMAND [ARGS...]\n"
           "Headless jobs on Petz breed files and descriptions.\n\nCommands:\n";
    for (const auto& c : cmds) {
        // Summaries start at a common column: "tree" gets 10 blanks, while a name of 14 characters
        // or more gets one, so that it never runs into its summary.
        out << "  " << c.name << std::string(c.name.size() < 14 ? 14 - c.name.size() : 1, ' ') << c.summary << "\n";
    }
    out << "\nRun 'furloom-cli COMMAND --help' for a command's arguments.\n";
}

int runCommand(const Command& command, const std::vector<std::string>& args) {
    CLI::App app(command.summary, "furloom-cli " + command.name);
    app.formatter(std::make_shared<CommandFormatter>(command.synopsis));
    app.get_formatter()->column_width(32);
    app.footer(command.details);
    // run also owns the fields the options are bound to, so it has to stay alive while app parses.
    const furloom::cli::CommandRun run = command.define(app);
    // The parser takes the arguments from the back. It reads "--name=" as a
    // missing value, where the user means an empty one ("--wine-prefix=").
    std::vector<std::string> reversed;
    for (auto it = args.rbegin(); it != args.rend(); ++it) {
        // "--wine-prefix=" becomes an empty string followed by "--wine-prefix", which the parser,
        // reading from the back, sees as the option and then its empty value. The length test
        // leaves "--=" alone.
        if (it->size() > 3 && it->rfind("--", 0) == 0 && it->back() == '=') {
            reversed.emplace_back();
            reversed.push_back(it->substr(0, it->size() - 1));
        } else {
            reversed.push_back(*it);
        }
    }
    try {
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "furloom-cli " << command.name << ": " << e.what() << "\n"
                  << "Run 'furloom-cli " << command.name << " --help' for its arguments.\n";
        return 2;
    }
    try {
        return run();
    } catch (const furloom::cli::UsageError& e) {
        std::cerr << "furloom-cli " << command.name << ": " << e.message << "\n"
                  << "Run 'furloom-cli " << command.name << " --help' for its arguments.\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "furloom-cli " << command.name << ": " << e.what() << "\n";
        return 2;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help nobody asked for goes to stderr with status 2; help asked for goes to stdout with 0.
    if (args.empty()) {
        printToolHelp(std::cerr);
        return 2;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printToolHelp(std::cout);
        return 0;
    }
    const auto& cmds = furloom::cli::commands();
    const auto it = std::find_if(cmds.begin(), cmds.end(), [&](const Command& c) { return c.name == args[0]; });
    if (it == cmds.end()) {
        std::cerr << "furloom-cli: unknown command '" << args[0] << "'\n";
        printToolHelp(std::cerr);
        return 2;
    }
    return runCommand(*it, std::vector<std::string>(args.begin() + 1, args.end()));
}
