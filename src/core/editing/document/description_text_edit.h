#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "description/parse_report.h"
#include "editing/document/description_copy.h"
#include "editing/document/edit_command.h"

namespace furloom {

// One problem of an edited description text, as the log words it.
struct DescriptionProblem {
    ParseErrorKind Kind = ParseErrorKind::Error;
    std::string Section;
    std::string Message;
    int Line = 0;

    // "[Error] Ballz Info(7): Line is corrupt!"
    std::string text() const { return formatParseReport(Kind, Section, Message, Line); }
    bool operator==(const DescriptionProblem&) const = default;
};

// A description text read as a load reads it.
struct ParsedDescription {
    std::shared_ptr<SectionList> Sections;
    std::vector<DescriptionProblem> Problems;
    // False when a load would refuse the text (a variation header whose number
    // does not convert); the problems then say where.
    bool Usable = true;
};

ParsedDescription parseDescriptionText(std::string_view text);

// Replaces the whole description with the parsed one, as one edit. Which
// group and variation are in use carries over wherever a section keeps its
// name and shape; texture images are kept by name, others loaded from beside
// breedFile and the game. Raises Error when the text is not usable.
std::unique_ptr<DescriptionEdit> applyDescriptionText(const ParsedDescription& parsed, std::filesystem::path breedFile);

}  // namespace furloom
