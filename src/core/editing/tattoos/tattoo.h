#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "description/ball_records.h"

namespace furloom {

// A tattoo file of a version this program does not know. The tattoo keeps the
// texts it read and has no paint balls.
class ETattooVersion : public FormatError {
public:
    ETattooVersion();
};

// What a load read: the paint balls taken and the data lines left out because
// they were malformed or held values that would harm drawing.
struct TattooLoadResult {
    int Loaded = 0;
    int Skipped = 0;
};

// A reusable set of paint balls taken from one ball, kept in a "*.tat" file
// (an INI file with an "Info" and a "Data" section, in Windows-1252 or, as
// other programs write it, in UTF-16 or UTF-8 with a byte-order mark). Every
// paint ball's BaseBall is 0: the tattoo is applied to whichever ball the user
// chooses.
class TTattoo {
public:
    // The version message of a file this program does not know.
    static const char* const kVersionMessage;
    // Values longer than this are cut when read.
    static constexpr std::size_t kMaxValueLength = 2047;

    int Count() const { return static_cast<int>(Items.size()); }
    TLNZPaintball& operator[](int index) const { return *Items.at(static_cast<std::size_t>(index)); }
    // Appends a copy of paintBall with BaseBall 0.
    TLNZPaintball& Add(const TLNZPaintball& paintBall);
    // Empties the list and the three texts.
    void Clear();

    // Rewrites the file atomically: its "Data" section is replaced, the "Info"
    // keys are set, and every other section and key of an existing file stays;
    // an existing file keeps its encoding (a new one is Windows-1252).
    // Raises IoError ("Unable to write to <file>" and the cause) on failure.
    void SaveToFile(const std::filesystem::path& fileName) const;
    // Replaces the contents with the file's. Raises IoError when the file is
    // missing or unreadable, and ETattooVersion (after reading the texts) for
    // another version.
    TattooLoadResult LoadFromFile(const std::filesystem::path& fileName);
    // The same from the file's bytes.
    TattooLoadResult LoadFromBytes(std::string_view bytes);

    std::vector<std::unique_ptr<TLNZPaintball>> Items;
    // The texts in UTF-8; the file holds them in its encoding, without line
    // breaks (in a Windows-1252 file, characters outside it become '?').
    std::string Author;
    std::string Website;
    std::string Description;
};

// A value of a data line in its fixed-point form: at most 7 significant digits
// and 5 decimals, always 5 digits after the point ("0.70711", "-0.50000",
// "1234.56800"); scientific beyond 7 digits before the point.
std::string formatTattooReal(double value);

// The data line of one paint ball: its ten fields after BaseBall.
std::string tattooDataLine(const TLNZPaintball& paintBall);

// Reads a data line into paintBall; false (paintBall then undefined) when it has
// fewer than ten fields, a field that does not convert, or a value that would
// harm drawing: a diameter outside 0..1000, a direction that is not finite, a
// colour outside -1..255.
bool parseTattooDataLine(std::string_view line, TLNZPaintball& paintBall);

}  // namespace furloom
