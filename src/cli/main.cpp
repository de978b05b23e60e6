#include <algorithm>
#include <exception>
#include <iostream>

#include "command.h"

namespace furloom::cli {

std::vector<Command>& commands() {
    static std::vector<Command> all;
    return all;
}

bool wantsHelp(const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "-h" || a == "--help"; });
}

}  // namespace furloom::cli

namespace {

void printToolHelp(std::ostream& out) {
    auto cmds = furloom::cli::commands();
    std::sort(cmds.begin(), cmds.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out << "Usage: furloom-cli COMMAND [ARGS...]\n"
           "Headless jobs on Petz breed files and descriptions.\n\nCommands:\n";
    for (const auto& c : cmds) {
        out << "  " << c.name << std::string(c.name.size() < 14 ? 14 - c.name.size() : 1, ' ') << c.summary << "\n";
    }
    out << "\nRun 'furloom-cli COMMAND --help' for a command's arguments.\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace furloom::cli;
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        printToolHelp(std::cerr);
        return 2;
    }
    if (args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        printToolHelp(std::cout);
        return 0;
    }
    const auto& cmds = commands();
    auto it = std::find_if(cmds.begin(), cmds.end(), [&](const Command& c) { return c.name == args[0]; });
    if (it == cmds.end()) {
        std::cerr << "furloom-cli: unknown command '" << args[0] << "'\n";
        printToolHelp(std::cerr);
        return 2;
    }
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (wantsHelp(rest)) {
        std::cout << it->usage;
        return 0;
    }
    try {
        return it->run(rest);
    } catch (const UsageError& e) {
        std::cerr << "furloom-cli " << it->name << ": " << e.message << "\n" << it->usage;
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "furloom-cli " << it->name << ": " << e.what() << "\n";
        return 2;
    }
}
