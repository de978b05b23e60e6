#pragma once
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace furloom::cli {

// What runs a command once its arguments are parsed; returns the exit status.
using CommandRun = std::function<int()>;

// A furloom-cli sub-command. Each command lives in its own file and registers
// itself with a static CommandRegistration, so adding one touches no other file.
struct Command {
    std::string name;
    std::string summary;   // one line for the tool's --help
    std::string synopsis;  // the usage line(s) of "furloom-cli NAME --help", after "Usage: "
    std::string details;   // what the command does and its exit status, after the options
    // Declares the command's arguments on its parser and returns what runs it
    // with the values parsed into them.
    std::function<CommandRun(CLI::App& app)> define;
};

// Raised by a command for arguments that parse but make no sense together;
// main prints the message and a pointer to the help, exit status 2.
struct UsageError {
    std::string message;
};

std::vector<Command>& commands();

struct CommandRegistration {
    explicit CommandRegistration(Command c) { commands().push_back(std::move(c)); }
};

}  // namespace furloom::cli
