// Reads arbitrary bytes as a breed description, writes it, and checks that the
// written text reads back to the same structure; also asks it for the species.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "description/lnz_decoder.h"
#include "description/text_utils.h"
#include "model/breed_file.h"

namespace {

struct Pass {
    std::vector<std::string> saved;
    // The same written as one text.
    std::string savedText;
    // Record lines their section rejected: kept as written, so read again
    // they are rejected again.
    int rejected = 0;
    // Lines of unfinished blocks, which are not kept.
    int dropped = 0;
};

// Loads a text of lineCount lines through load and saves it again; false when
// the load stopped as a whole.
template <class Load>
bool loadAndSave(std::size_t lineCount, const Load& load, Pass& pass) {
    furloom::TLNZDecoder doc;
    doc.OnParseError = [&](furloom::ParseErrorKind kind, const std::string& section, const std::string& message,
                           int line) {
        if (line < 1 || static_cast<std::size_t>(line) > lineCount) std::abort();
        // Errors naming a section are rejected record lines, unfinished
        // blocks, or a link marker without its letter (which drops nothing).
        if (kind != furloom::ParseErrorKind::Error || section.empty() || message == "Missing link letter") return;
        if (message == "Variation group not complete!") {
            ++pass.dropped;
        } else {
            ++pass.rejected;
        }
    };
    try {
        load(doc);
    } catch (const furloom::ConversionError&) {
        return false;
    }
    doc.SaveToStrings(pass.saved);
    doc.SaveToText(pass.savedText);
    if (pass.savedText != furloom::joinLinesCrLf(pass.saved)) std::abort();
    return true;
}

bool loadAndSave(const std::vector<std::string>& lines, Pass& pass) {
    return loadAndSave(lines.size(), [&](furloom::TLNZDecoder& doc) { doc.LoadFromStrings(lines); }, pass);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto lines = furloom::splitIntoLines(text);
    // Which pet a breed file of another extension is: read from the same text.
    (void)furloom::speciesOfDescription(furloom::splitLineViews(text));
    // The text read whole and read as a list of lines are the same description.
    Pass first;
    const bool loaded = loadAndSave(lines, first);
    Pass whole;
    if (loadAndSave(lines.size(), [&](furloom::TLNZDecoder& doc) { doc.LoadFromText(text); }, whole) != loaded)
        std::abort();
    if (!loaded) return 0;
    if (whole.saved != first.saved || whole.rejected != first.rejected) std::abort();

    // Saved without an edit, the text comes back byte for byte.
    {
        furloom::TLNZDecoder doc;
        doc.LoadFromText(text);
        std::string kept;
        doc.SaveKeptText(kept);
        if (kept != text) std::abort();
    }

    // The saved text is what the editor reads next time: it must read without
    // stopping, lose no line, keep its shape, and reject exactly the lines the
    // first read rejected (they were written back as read). Its lines may still differ
    // from the first save only where a real written with 7 digits rounds to a
    // neighbouring 32-bit value; that settles after one more round.
    const auto firstLines = furloom::splitIntoLines(furloom::joinLinesCrLf(first.saved));
    Pass second;
    if (!loadAndSave(firstLines, second)) std::abort();
    if (second.dropped != 0 || second.rejected != first.rejected) std::abort();
    if (second.saved.size() != first.saved.size()) std::abort();

    Pass third;
    if (!loadAndSave(second.saved, third)) std::abort();
    if (third.saved != second.saved) std::abort();
    return 0;
}
