#include "description/variation_group.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <typeinfo>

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

std::size_t linesBeforeNextHeader(std::span<const std::string_view> lines, std::size_t from) {
    std::size_t end = from;
    while (end < lines.size() && (lines[end].empty() || lines[end][0] != '#')) ++end;
    return end - from;
}

TLNZLine& tvariation::Add(std::unique_ptr<TLNZLine> record) {
    Lines.push_back(std::move(record));
    return *Lines.back();
}

tvariation::~tvariation() {
    const record_memory::ReleaseBatch blocks;
    const SourceText::ReleaseBatch texts;
    Lines.clear();
}

bool parseRecordLine(std::string_view line, SectionKind recordKind, tvariation& target,
                     std::string& pendingComment, const ParseErrorHandler& onError, const std::string& sectionName,
                     int lineNumber, SourceSpan* source) {
    std::unique_ptr<TLNZLine> record = RecordClassOf(recordKind);
    std::string problem;
    // The line is searched for its ';' once, for both of its parts.
    const std::string_view whole = line;
    const auto semi = whole.find(';');
    const std::string_view data = semi == std::string_view::npos ? whole : trimView(whole.substr(0, semi));
    // Read in place, the record refers to its line from the start: what it
    // does not parse (its text, its comments, fields its type does not know)
    // it then reads from there, and a record without fields of its own has
    // nothing to parse at all.
    if (source != nullptr) record->SetSource(std::move(*source));
    if (source == nullptr || !record->TextIsData()) {
        try {
            record->ParseText(data);
        } catch (const EParseError& e) {
            problem = e.what();
        } catch (const std::exception&) {
            problem = "Line is corrupt!";
        }
    }
    const bool read = problem.empty();
    if (!read) {
        // Reported, and kept at its place exactly as written: dropping it would
        // lose the user's text at the next save and move every later record of
        // a positional section onto the previous ball.
        report(onError, ParseErrorKind::Error, sectionName, problem, lineNumber);
        auto unparsed = std::make_unique<TLNZUnparsedLine>(std::string(line), std::move(problem));
        unparsed->SetSource(record->TakeSource());
        record = std::move(unparsed);
    } else if (source == nullptr && semi != std::string_view::npos) {
        record->SetTrailingComment(std::string(trimView(whole.substr(semi + 1))));
    }
    if (source != nullptr) {
        record->MarkAsRead();
    } else if (!pendingComment.empty()) {
        record->SetLeadingComment(std::move(pendingComment));
    }
    pendingComment.clear();
    target.Add(std::move(record));
    return read;
}

void writeCommentLines(std::string_view comment, LineSink& lines) {
    if (comment.empty()) return;
    std::string trimmed = trimText(comment);
    std::string marked = ";";
    for (std::size_t i = 0; i < trimmed.size(); ++i) {
        marked += trimmed[i];
        if (trimmed[i] == '\n' && i > 0 && trimmed[i - 1] == '\r') marked += ';';
    }
    appendMultiline(marked, lines);
}

namespace {

void writeRecordLine(const TLNZLine& record, LineSink& lines) {
    // One text per thread for every record written: a large description is
    // written without an allocation per record.
    thread_local std::string text;
    record.WriteText(text);
    const std::string_view comment = record.TrailingComment();
    // A data text that begins with '[' or '#' (possible after the blanks in
    // front of it were trimmed away) would open a section or a variation
    // block when read again; one blank in front keeps it a record line.
    const bool shield = !text.empty() && (text[0] == '[' || text[0] == '#');
    lines.add({shield ? " " : "", text, comment.empty() ? "" : " ;", comment});
}

}  // namespace

void writeRecords(const tvariation& variation, LineSink& lines, SectionKind) {
    for (const auto& record : variation.Lines) {
        if (const RecordSource source = lines.keeps() ? record->Source() : RecordSource(); !source.empty()) {
            if (record->SaysWhatWasRead()) {
                lines.raw(source.allBytes());
                continue;
            }
            // Changed: its own line is written anew, the comment above it
            // as read while it is the same.
            if (record->LeadingCommentAsRead()) {
                lines.raw(source.leadBytes());
            } else {
                writeCommentLines(record->LeadingComment(), lines);
            }
            writeRecordLine(*record, lines);
            continue;
        }
        writeCommentLines(record->LeadingComment(), lines);
        writeRecordLine(*record, lines);
    }
}

void TVariationGroup::ParseLines(std::span<const std::string_view> block, SectionKind recordKind,
                                 const ParseErrorHandler& onError, const std::string& sectionName, int baseLine,
                                 const SourceLines* source) {
    Variations.clear();
    ActiveVariationIndex = -1;
    Linked = false;
    LinkLetter = '\0';
    if (block.empty()) return;

    std::string pendingComment;
    int expected = -1;
    // The first line of the block not yet given to a piece, as an index of
    // the source's lines.
    const std::size_t base = source != nullptr ? source->indexOf(block.data()) : 0;
    std::size_t pieceStart = base;

    // Only the header's data part can carry a link letter: a '.' in the
    // variation's name is part of the name.
    const std::string_view first = dataPartView(block.front());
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
            variation->LeadingComment = std::move(pendingComment);
            pendingComment.clear();
            if (source != nullptr) {
                variation->Head = source->span(pieceStart, base + j, base + j + 1);
                variation->HeadAsReadDigest = FieldDigest().add(HeaderLine(*variation, j == 0)).value();
                pieceStart = base + j + 1;
            }
            current = variation.get();
            current->Lines.reserve(linesBeforeNextHeader(block.first(block.size() - 1), j + 1));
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
            if (source != nullptr) {
                SourceSpan span = source->span(pieceStart, base + j, base + j + 1);
                parseRecordLine(line, recordKind, *current, pendingComment, onError, sectionName, lineNumber, &span);
                pieceStart = base + j + 1;
            } else {
                parseRecordLine(line, recordKind, *current, pendingComment, onError, sectionName, lineNumber);
            }
        }
    }
    EndComment = std::move(pendingComment);
    if (source != nullptr) End = source->span(pieceStart, base + block.size() - 1, base + block.size());
    std::reverse(Variations.begin(), Variations.end());
    if (expected != 1) {
        report(onError, ParseErrorKind::Warning, "", "Variations missing", baseLine + static_cast<int>(block.size()));
    }
}

std::string TVariationGroup::HeaderLine(const tvariation& variation, bool first) const {
    std::string header = "#";
    header += formatInteger(variation.Number);
    if (first && Linked) {
        header += '.';
        header += LinkLetter;
    }
    header += " ;";
    header += variation.Name;
    return header;
}

bool TVariationGroup::WriteTo(LineSink& lines, SectionKind kind) { return writeGroup(lines, kind, false); }

void TVariationGroup::WriteAsBlockTo(LineSink& lines, SectionKind kind) { writeGroup(lines, kind, true); }

bool TVariationGroup::writeGroup(LineSink& lines, SectionKind kind, bool asBlock) {
    const bool keep = lines.keeps();
    // A block read with one variation stays a block: its header and
    // terminator are the user's.
    if (keep && !End.empty()) asBlock = true;
    if (keep && !Lead.empty()) {
        lines.raw(Lead.leadBytes());
    } else {
        writeCommentLines(LeadingComment, lines);
    }
    if (Variations.size() == 1 && !asBlock) {
        writeRecords(*Variations.front(), lines, kind);
        return true;
    }
    if (Variations.size() == 1 && !(keep && !Variations.front()->Head.empty())) {
        // Numbered 1, the only number a lone variation can carry without a
        // warning, and named as it reads back.
        const tvariation& variation = *Variations.front();
        lines.add({"#1 ;", variation.Name.empty() ? std::string_view("Variation 1") : std::string_view(variation.Name)});
        writeRecords(variation, lines, kind);
    } else {
        bool firstHeader = true;
        for (auto it = Variations.rbegin(); it != Variations.rend(); ++it) {
            const tvariation& variation = **it;
            // A lone variation can only be numbered 1.
            std::string header = HeaderLine(variation, firstHeader);
            if (Variations.size() == 1 && variation.Number != 1) {
                header.replace(1, formatInteger(variation.Number).size(), "1");
            }
            if (keep && !variation.Head.empty()) {
                if (FieldDigest().add(header).value() == variation.HeadAsReadDigest) {
                    lines.raw(variation.Head.allBytes());
                } else {
                    lines.raw(variation.Head.leadBytes());
                    lines.add(header);
                }
            } else {
                writeCommentLines(variation.LeadingComment, lines);
                lines.add(header);
            }
            writeRecords(variation, lines, kind);
            firstHeader = false;
        }
    }
    if (keep && !End.empty()) {
        lines.raw(End.allBytes());
    } else {
        writeCommentLines(EndComment, lines);
        lines.add("##");
    }
    return false;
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
