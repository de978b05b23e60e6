/*
 * Checks the descriptions of many files and turns each into one FileResult, as text or as a JSON
 * object. runCheck hands checkFile to runOverFiles, which prints the results in order and returns
 * the worst status. Within checkFile, problems in the description give status 1 and failures to
 * read mostly 2, and exceptions derived from std::exception end up in the result, so one bad file
 * does not stop the rest.
 */
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "breed_batch.h"
#include "breedfile/description_resource.h"
#include "command.h"
#include "description/lnz_decoder.h"
#include "description/text_utils.h"
#include "description_source.h"
#include "json_output.h"

namespace furloom::cli {

namespace {

struct CheckOptions {
    BatchOptions batch;
    std::optional<std::u16string> description;
};

// One file checked: problems as the editor's log words them, or as JSON.
FileResult checkFile(const std::filesystem::path& file, const CheckOptions& options) {
    FileResult result;
    nlohmann::ordered_json json{{"file", file.string()}, {"problems", nlohmann::ordered_json::array()}};
    // Records why the file could not be checked. In JSON mode the message goes into the object and
    // err stays empty, so the reason still reaches whoever parses standard output.
    auto fail = [&](int status, const std::string& message) {
        result.status = status;
        if (options.batch.json) {
            json["error"] = message;
        } else {
            result.err += "furloom-cli check: " + message + "\n";
        }
    };
    try {
        // The document keeps the text it reads; the bytes read go before it is
        // read, so a large description is not held twice.
        std::shared_ptr<const std::string> text;
        {
            // An exception raised while reading leaves for the handlers at the end, before any
            // problem has been listed.
            const DescriptionText read = readDescriptionText(file, options.description);
            text = std::make_shared<const std::string>(reinterpret_cast<const char*>(read.Bytes.data()),
                                                       read.Bytes.size());
        }
        TLNZDecoder document;
        std::ostringstream out;
        bool anyError = false;
        if (options.batch.json) {
            document.OnParseError = [&](ParseErrorKind kind, const std::string& section, const std::string& message,
                                        int line) {
                // Warnings are listed but leave the status alone: a file with two warnings gives
                // 0, and one error among them makes it 1.
                if (kind == ParseErrorKind::Error) anyError = true;
                json["problems"].push_back(parseProblemJson(kind, section, message, line));
            };
            try {
                document.LoadFromText(text);
            } catch (const ConversionError& e) {
                // A ConversionError ends the reading, but it is a fault of the description, not of
                // the file. Caught here, it becomes one more problem after those already listed
                // and gives status 1; the handlers further down would have made it status 2 with
                // an "error" member.
                anyError = true;
                json["problems"].push_back(parseProblemJson(ParseErrorKind::Error, "", e.what(), e.Line));
            }
        } else {
            // The text form gathers its lines in a stream of its own rather than printing them,
            // since files may be checked side by side and their lines would mix.
            loadDescriptionReporting(document, text, out, &anyError);
            result.out = out.str();
        }
        result.status = anyError ? 1 : 0;
    } catch (const BreedFileError& e) {
        // A breed without the description asked for counts as a finding, status 1, while other
        // breed file problems mean the file could not be read, status 2. The handler for
        // std::exception must stay last, or it would take errors meant for the narrower ones.
        fail(e.problem() == BreedFileProblem::UnknownDescription ? 1 : 2, e.what());
    } catch (const UsageError& e) {
        fail(2, e.message);
    } catch (const std::exception& e) {
        fail(2, e.what());
    }
    // This runs after success and failure alike, so each file gives one object. The status is
    // added last because fail may have changed it.
    if (options.batch.json) {
        json["status"] = result.status;
        result.out = jsonLine(json);
    }
    return result;
}

int runCheck(const CheckOptions& options) {
    // With several jobs checkFile can run on more than one thread at once. It works on local state
    // and only reads options; anything shared that is added to it would need a lock.
    return runOverFiles("check", options.batch, [&](const std::filesystem::path& file) { return checkFile(file, options); });
}

const CommandRegistration registration{Command{
    "check",
    "report every problem in descriptions (text files, breed files, folders of breeds)",
    "furloom-cli check FILE... [--description NAME] [--jobs N] [--json]",
    "Reads the breed description (LNZ text) in each FILE, or the description inside\n"
    "the breed file FILE (.dog, .cat), and prints every problem found, one per line,\n"
    "in the order found, e.g.\n"
    "  [Error] Ballz Info(12): Line is corrupt!\n"
    "  [Warning] Line 40: Variations missing\n"
    "A folder stands for every .dog and .cat file below it. With several files each\n"
    "file's problems follow a line \"==> FILE <==\", in the order given. --json prints\n"
    "one object per file instead: file, status, problems (kind, section, line,\n"
    "message) and, when the file cannot be read, error.\n"
    "Exit status: 0 when nothing is an error, 1 when at least one problem is an\n"
    "error, a breed has no description NAME or a folder holds no breed, 2 when a\n"
    "FILE cannot be read or the arguments are wrong (the worst over all files).\n",
    [](CLI::App& app) -> CommandRun {
        auto options = std::make_shared<CheckOptions>();
        addBatchOptions(app, options->batch, "description text files, breed files or folders of breed files");
        addDescriptionOption(app, options->description);
        return [options] { return runCheck(*options); };
    },
}};

}  // namespace

}  // namespace furloom::cli
