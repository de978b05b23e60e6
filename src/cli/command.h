#pragma once
#include <functional>
#include <string>
#include <vector>

namespace furloom::cli {

// A furloom-cli sub-command. Each command lives in its own file and registers
// itself with a static CommandRegistration, so adding one touches no other file.
struct Command {
    std::string name;
    std::string summary;  // one line for the tool's --help
    std::string usage;    // full text for "furloom-cli NAME --help"
    // Receives the arguments after the command name; returns the exit status.
    std::function<int(const std::vector<std::string>& args)> run;
};

// Thrown for wrong arguments; main prints the message and the usage, exit 2.
struct UsageError {
    std::string message;
};

std::vector<Command>& commands();

struct CommandRegistration {
    explicit CommandRegistration(Command c) { commands().push_back(std::move(c)); }
};

// True when args holds -h or --help.
bool wantsHelp(const std::vector<std::string>& args);

}  // namespace furloom::cli

#include <charconv>

namespace furloom::cli {

// An option's numeric value; anything but a whole number in T's range is a usage error.
template <class T = int>
T parseNumber(const std::string& option, const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty()) throw UsageError{option + " needs a number, not '" + text + "'"};
    return value;
}

}  // namespace furloom::cli
