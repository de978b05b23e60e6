#include "description/variation_group.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "description/record_factory.h"
#include "description/text_utils.h"

namespace furloom {

namespace {

VariationPicker randomPicker() {
    return [](int count) {
        // One generator per thread: a description being typed is read on a worker thread.
        static thread_local std::mt19937 generator(
            static_cast<std::mt19937::result_type>(std::chrono::system_clock::now().time_since_epoch().count()));
        std::uniform_int_distribution<int> pick(0, count - 1);
        return pick(generator);
    };
}

VariationPicker& currentPicker() {
    static VariationPicker picker = randomPicker();
    return picker;
}

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void report(const ParseErrorHandler& onError, ParseErrorKind kind, const std::string& section,
            const std::string& message, int line) {
    if (onError) onError(kind, section, message, line);
}

// Appends text that may hold several lines separated by CR LF as one line each.
void appendMultiline(std::string_view text, LineSink& lines) {
    std::size_t start = 0;
    for (;;) {
        auto br = text.find("\r\n", start);
        if (br == std::string_view::npos) {
            lines.add(text.substr(start));
            return;
        }
        lines.add(text.substr(start, br - start));
        start = br + 2;
    }
}

}  // namespace

const VariationPicker& variationPicker() { return currentPicker(); }

VariationPicker setVariationPicker(VariationPicker picker) {
    VariationPicker previous = std::move(currentPicker());
    currentPicker() = picker ? std::move(picker) : randomPicker();
    return previous;
}

TLNZLine& tvariation::Add(std::unique_ptr<TLNZLine> record) {
    Lines.push_back(std::move(record));
    return *Lines.back();
}

bool parseRecordLine(std::string_view line, SectionKind recordKind, tvariation& target,
                     std::string& pendingComment, const ParseErrorHandler& onError, const std::string& sectionName,
                     int lineNumber) {
    std::unique_ptr<TLNZLine> record = RecordClassOf(recordKind);
    std::string problem;
    // The line is searched for its ';' once, for both of its parts.
    const std::string_view whole = line;
    const auto semi = whole.find(';');
    try {
        // The data part is a copy, as the record types read strings; one
        // scratch string per thread spares each line an allocation.
        thread_local std::string scratch;
        scratch.assign(semi == std::string_view::npos ? whole : trimView(whole.substr(0, semi)));
        record->ParseText(scratch);
    } catch (const EParseError& e) {
        problem = e.what();
    } catch (const std::exception&) {
        problem = "Line is corrupt!";
    }
    if (!problem.empty()) {
        // Reported, and kept at its place exactly as written: dropping it would
        // lose the user's text at the next save and move every later record of
        // a positional section onto the previous ball.
        report(onError, ParseErrorKind::Error, sectionName, problem, lineNumber);
        auto unparsed = std::make_unique<TLNZUnparsedLine>(std::string(line), std::move(problem));
        unparsed->LeadingComment = std::move(pendingComment);
        pendingComment.clear();
        target.Add(std::move(unparsed));
        return false;
    }
    record->LeadingComment = std::move(pendingComment);
    pendingComment.clear();
    if (semi != std::string_view::npos) record->TrailingComment = trimView(whole.substr(semi + 1));
    target.Add(std::move(record));
    return true;
}

void writeRecords(const tvariation& variation, LineSink& lines) {
    for (const auto& record : variation.Lines) {
        if (!record->LeadingComment.empty()) {
            std::string comment = trimText(record->LeadingComment);
            std::string marked = ";";
            for (std::size_t i = 0; i < comment.size(); ++i) {
                marked += comment[i];
                if (comment[i] == '\n' && i > 0 && comment[i - 1] == '\r') marked += ';';
            }
            appendMultiline(marked, lines);
        }
        record->UpdateText();
        const std::string& text = record->Text;
        const std::string& comment = record->TrailingComment;
        // A data text that begins with '[' or '#' (possible after the blanks in
        // front of it were trimmed away) would open a section or a variation
        // block when read again; one blank in front keeps it a record line.
        const bool shield = !text.empty() && (text[0] == '[' || text[0] == '#');
        lines.add({shield ? " " : "", text, comment.empty() ? "" : " ;", comment});
    }
}

void TVariationGroup::ParseLines(std::span<const std::string_view> block, SectionKind recordKind,
                                 const ParseErrorHandler& onError, const std::string& sectionName, int baseLine) {
    Variations.clear();
    ActiveVariationIndex = -1;
    Linked = false;
    LinkLetter = '\0';
    if (block.empty()) return;

    std::string pendingComment;
    int expected = -1;

    const std::string_view first = block.front();
    if (auto dot = first.find('.'); dot != std::string_view::npos) {
        if (dot + 1 < first.size() && isAsciiLetter(first[dot + 1])) {
            Linked = true;
            LinkLetter = first[dot + 1];
        } else {
            report(onError, ParseErrorKind::Error, sectionName, "Missing link letter", baseLine + 1);
        }
    }

    tvariation* current = nullptr;
    for (std::size_t j = 0; j + 1 < block.size(); ++j) {
        const std::string_view line = block[j];
        const int lineNumber = baseLine + static_cast<int>(j) + 1;
        if (!line.empty() && line[0] == '#') {
            if (j > 0 && dataPartView(line).find('.') != std::string_view::npos) {
                report(onError, ParseErrorKind::Warning, "",
                       "Link letters only allowed on the first variation in a group", lineNumber);
            }
            auto variation = std::make_unique<tvariation>();
            try {
                variation->Number = FirstInteger(line);
            } catch (ConversionError& e) {
                e.Line = lineNumber;
                throw;
            }
            variation->Name = CommentPart(line);
            if (variation->Name.empty()) variation->Name = "Variation " + formatInteger(variation->Number);
            if (expected != -1 && static_cast<long long>(expected) != static_cast<long long>(variation->Number) + 1) {
                report(onError, ParseErrorKind::Warning, "", "Variation numbers are not in sequence", lineNumber);
            }
            expected = variation->Number;
            current = variation.get();
            // Kept in text order here and reversed at the end: the last header
            // read belongs at index 0.
            Variations.push_back(std::move(variation));
            continue;
        }
        if (!hasDataPart(line)) {
            std::string_view comment = commentPartView(line);
            if (!comment.empty()) {
                pendingComment += comment;
                pendingComment += "\r\n";
            }
            continue;
        }
        // The first block line always begins with '#', so a record line always
        // has a variation before it.
        if (current != nullptr) {
            parseRecordLine(line, recordKind, *current, pendingComment, onError, sectionName, lineNumber);
        }
    }
    std::reverse(Variations.begin(), Variations.end());
    if (expected != 1) {
        report(onError, ParseErrorKind::Warning, "", "Variations missing", baseLine + static_cast<int>(block.size()));
    }
}

void TVariationGroup::WriteTo(LineSink& lines) {
    if (Variations.size() == 1) {
        writeRecords(*Variations.front(), lines);
        return;
    }
    bool firstHeader = true;
    for (auto it = Variations.rbegin(); it != Variations.rend(); ++it) {
        const tvariation& variation = **it;
        std::string header = "#";
        header += formatInteger(variation.Number);
        if (firstHeader && Linked) {
            header += '.';
            header += LinkLetter;
        }
        lines.add({header, " ;", variation.Name});
        writeRecords(variation, lines);
        firstHeader = false;
    }
    lines.add("##");
}

void TVariationGroup::WriteAsBlockTo(LineSink& lines) {
    if (Variations.size() != 1) {
        WriteTo(lines);
        return;
    }
    const tvariation& variation = *Variations.front();
    // Numbered 1, the only number a lone variation can carry without a warning,
    // and named as it reads back.
    lines.add({"#1 ;", variation.Name.empty() ? std::string_view("Variation 1") : std::string_view(variation.Name)});
    writeRecords(variation, lines);
    lines.add("##");
}

tvariation& TVariationGroup::ActiveVariation() { return ActiveVariation(variationPicker()); }

tvariation& TVariationGroup::ActiveVariation(const VariationPicker& picker) {
    if (ActiveVariationIndex >= 0 && ActiveVariationIndex < Count()) return *Variations[static_cast<std::size_t>(ActiveVariationIndex)];
    if (Variations.empty()) Variations.push_back(std::make_unique<tvariation>());
    int index = Count() == 1 ? 0 : picker(Count());
    if (index < 0 || index >= Count()) index = 0;
    ActiveVariationIndex = index;
    return *Variations[static_cast<std::size_t>(index)];
}

}  // namespace furloom
