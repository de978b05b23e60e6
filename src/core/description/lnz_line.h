#pragma once
#include <memory>
#include <string>

#include "common/errors.h"
#include "description/source_span.h"

namespace furloom {

// What a renumbering refers to: a texture position or a ball number.
enum class ReferenceKind { Texture = 0, Ball = 1 };

// A record line that cannot be read as its section's record type.
class EParseError : public Error {
public:
    using Error::Error;
};

// A record line with fewer fields than its type requires.
class EPEWrongNum : public EParseError {
public:
    EPEWrongNum(int found, int required);
    int Found;
    int Required;
};

// A texture named by the description could not be found anywhere.
class ETexturenotfound : public Error {
public:
    explicit ETexturenotfound(const std::string& name);
    std::string TextureName;
};

// One record of a description section. The base keeps the data text exactly as
// read, which is all a section without a record type of its own needs; typed
// records parse the text into fields and rebuild it from them.
class TLNZLine {
public:
    TLNZLine() = default;
    virtual ~TLNZLine() = default;

    // A plain record holding text as its data, written back verbatim.
    static std::unique_ptr<TLNZLine> CreateWithText(std::string text);

    // Rebuilds source's text from its fields and reads that text into this
    // record. Comments are not copied.
    virtual void Assign(TLNZLine& source);
    // The short text shown for the record in the variations tree.
    virtual std::string GetDescription() const;
    // Sets the fields from a data text; raises EParseError (or EPEWrongNum) on a
    // bad field count and ConversionError on a field that is not a number.
    virtual void ParseText(const std::string& text);
    // Rebuilds Text from the fields; the base keeps Text as read.
    virtual void UpdateText();
    // Follows an insertion or removal of the ball or texture at index; false when
    // the record referred to the removed item and must itself go.
    virtual bool Renumber(ReferenceKind kind, int index, bool inserted);

    // Comment lines above the record, each trimmed and followed by CR LF.
    std::string LeadingComment;
    // The trimmed comment after the ';' of the record's own line.
    std::string TrailingComment;
    // The data part of the record's line.
    std::string Text;
    // The comment lines above the record and its own line as read; empty for
    // a record an edit made. Save writes them back unchanged as long as the
    // record still says what they say.
    SourceSpan Source;

protected:
    TLNZLine(const TLNZLine&) = default;
    TLNZLine& operator=(const TLNZLine&) = default;
};

// A record line that its section's record type rejected. It keeps the line
// whole (comment included) as its Text, so Save writes it back exactly as it
// was read, and it keeps its place: in a positional section such as "Ballz
// Info" the records after it stay on their own balls. Nothing reads fields
// from it; lookups of a typed record find none there.
class TLNZUnparsedLine : public TLNZLine {
public:
    TLNZUnparsedLine(std::string line, std::string problem) : Problem(std::move(problem)) { Text = std::move(line); }

    // Why the line was rejected, in the words of the load's report.
    std::string Problem;
};

}  // namespace furloom
