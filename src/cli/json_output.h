#pragma once
#include <nlohmann/json.hpp>

#include <string>

#include "description/parse_report.h"

namespace furloom::cli {

// One problem of a description for the --json output of the commands:
// {"kind": "error"|"hint"|"warning", "section": ..., "line": ..., "message": ...}.
inline nlohmann::ordered_json parseProblemJson(ParseErrorKind kind, const std::string& section, const std::string& message,
                                       int line) {
    const char* word = kind == ParseErrorKind::Error ? "error" : kind == ParseErrorKind::Hint ? "hint" : "warning";
    return nlohmann::ordered_json{{"kind", word}, {"section", section}, {"line", line}, {"message", message}};
}

// An object as one line of output. Descriptions are in the game's 8-bit code
// page and messages may quote them: bytes that are not UTF-8 become U+FFFD
// rather than failing the whole output.
inline std::string jsonLine(const nlohmann::ordered_json& object) {
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace furloom::cli
