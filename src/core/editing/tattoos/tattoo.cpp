/*
 * Keeps a tattoo in memory and carries it to and from an INI-style file. A load picks the encoding
 * by the byte-order mark, parses the profile, takes the three texts, checks the version and then
 * reads Ball0, Ball1 and so on into Items. A save starts from the file already there, replaces
 * what belongs to the tattoo and writes the result back in the same encoding. The encoding travels
 * with the text in TattooText, because each value must be converted to match the text around it.
 */
#include "editing/tattoos/tattoo.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "breedfile/codepage_1252.h"
#include "common/file_io.h"
#include "common/private_profile.h"
#include "description/text_utils.h"

namespace furloom {

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfo = "Info";
constexpr const char* kData = "Data";
constexpr int kFieldCount = 10;
constexpr int kMaxDiameter = 1000;

// How a tattoo file stores its text. Files of this program's own are 8-bit
// (Windows-1252); the wide-character profile functions of Windows write UTF-16
// (little-endian, with a byte-order mark), and editors save UTF-8 or UTF-16
// big-endian with a mark. A file saved over keeps its encoding, so text
// outside the 8-bit code page survives in the files that can hold it.
enum class TattooEncoding { Ansi, Utf8, Utf16Le, Utf16Be };

// A tattoo file's text: bytes in Windows-1252 for Ansi, UTF-8 otherwise.
struct TattooText {
    // A save to a file that does not exist yet keeps this default.
    TattooEncoding encoding = TattooEncoding::Ansi;
    std::string text;
};

// substr stops at the end of the input, so bytes shorter than the mark compare unequal instead of
// being read past their end.
bool startsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

// Joins byte pairs into units: 41 00 gives 0x0041 in little-endian order and 0x4100 in big-endian
// order. An odd last byte has no partner and is dropped.
std::u16string utf16Units(std::string_view bytes, bool bigEndian) {
    std::u16string units;
    units.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(static_cast<char16_t>(bigEndian ? (first << 8) | second : first | (second << 8)));
    }
    return units;
}

// The mark is cut off here and put back by encodeTattooFile, so the profile parser does not see it
// as part of the first line. Bytes without a mark count as Windows-1252, even if they would also
// be valid UTF-8.
TattooText decodeTattooFile(std::string_view bytes) {
    if (startsWith(bytes, "\xEF\xBB\xBF")) return {TattooEncoding::Utf8, std::string(bytes.substr(3))};
    if (startsWith(bytes, "\xFF\xFE")) return {TattooEncoding::Utf16Le, utf16ToUtf8(utf16Units(bytes.substr(2), false))};
    if (startsWith(bytes, "\xFE\xFF")) return {TattooEncoding::Utf16Be, utf16ToUtf8(utf16Units(bytes.substr(2), true))};
    return {TattooEncoding::Ansi, std::string(bytes)};
}

std::string encodeTattooFile(const TattooText& file) {
    if (file.encoding == TattooEncoding::Ansi) return file.text;
    if (file.encoding == TattooEncoding::Utf8) return "\xEF\xBB\xBF" + file.text;
    const bool bigEndian = file.encoding == TattooEncoding::Utf16Be;
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    // Each unit is split by shifting, so the result does not depend on the machine's byte order.
    // The euro sign, 0x20AC, is written as AC 20 after a little-endian mark and as 20 AC after a
    // big-endian one.
    for (char16_t unit : utf8ToUtf16(file.text)) {
        const auto high = static_cast<char>(unit >> 8);
        const auto low = static_cast<char>(unit & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// A text as the file stores it: one line, in the file's encoding.
std::string toFileText(const std::string& utf8, TattooEncoding encoding) {
    std::string text = encoding == TattooEncoding::Ansi ? utf16ToCp1252(utf8ToUtf16(utf8)) : utf8;
    // A line break inside a value would end it in the file, and the rest would be read as a line
    // of its own. "a\r\nb" is stored as "ab".
    std::erase_if(text, [](char c) { return c == '\r' || c == '\n'; });
    return text;
}

// A value as read, in UTF-8, cut to the longest value read.
std::string fromFileText(std::string text, TattooEncoding encoding) {
    // In Windows-1252 one byte is one character, so the cut can come before the conversion. The
    // other encodings are cut by UTF-16 units rather than UTF-8 bytes, so 2047 letters of two
    // UTF-8 bytes each are kept whole.
    if (encoding == TattooEncoding::Ansi) {
        if (text.size() > TTattoo::kMaxValueLength) text.resize(TTattoo::kMaxValueLength);
        return cp1252ToUtf8(text);
    }
    std::u16string units = utf8ToUtf16(text);
    if (units.size() > TTattoo::kMaxValueLength) units.resize(TTattoo::kMaxValueLength);
    return utf16ToUtf8(units);
}

// Changes A to Z only, whatever the locale, and leaves bytes above 127 alone.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool isColour(int c) { return c >= -1 && c <= 255; }

}  // namespace

ETattooVersion::ETattooVersion() : FormatError(TTattoo::kVersionMessage) {}

const char* const TTattoo::kVersionMessage =
    "The tattoo is from an unrecognized or newer version of Furloom. Try upgrading to the latest version of Furloom";

// The copy is cut loose from the description it came from: its source and its comments are dropped
// with its ball number. Items holds pointers, so the returned reference stays valid while the list
// grows, until that item is removed.
TLNZPaintball& TTattoo::Add(const TLNZPaintball& paintBall) {
    auto copy = std::make_unique<TLNZPaintball>(paintBall);
    copy->BaseBall = 0;
    copy->ForgetSource();
    copy->SetLeadingComment({});
    copy->SetTrailingComment({});
    Items.push_back(std::move(copy));
    return *Items.back();
}

void TTattoo::Clear() {
    Items.clear();
    Author.clear();
    Website.clear();
    Description.clear();
}

// Rounding happens in two steps because fixed notation alone limits the decimals, not the
// significant digits. 123456.789 becomes 1.234568e+05 first and is then written as "123456.80000";
// in one step it would be "123456.78900".
std::string formatTattooReal(double value) {
    char buf[64];
    // Seven significant digits first, then the fixed form of what is left.
    auto [p1, e1] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    if (e1 != std::errc()) return "0.00000";
    double rounded = 0;
    std::from_chars(buf, p1, rounded);
    // The rounded value is tested, not the original: 9999999.6 rounds to 1.000000e+07 and so
    // already leaves the fixed form.
    if (std::fabs(rounded) >= 1e7) {
        std::string s = formatReal(rounded);
        return s;
    }
    auto [p2, e2] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 5);
    if (e2 != std::errc()) return "0.00000";
    std::string s(buf, p2);
    // A tiny negative value such as -0.000001 comes out as "-0.00000"; the sign is dropped when
    // nothing but zeros follows it.
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

// The field order must match the indexes in parseTattooDataLine, since the line has no field
// names.
std::string tattooDataLine(const TLNZPaintball& p) {
    const auto n = [](int v) { return formatInteger(v); };
    return n(p.Diameter) + ',' + formatTattooReal(p.DirX) + ',' + formatTattooReal(p.DirY) + ',' +
           formatTattooReal(p.DirZ) + ',' + n(p.Color) + ',' + n(p.OutlineColor) + ',' + n(p.Fuzz) + ',' +
           n(p.Outline) + ',' + n(p.Group) + ',' + n(p.Texture);
}

bool parseTattooDataLine(std::string_view line, TLNZPaintball& p) {
    const std::vector<std::string> f = splitFields(line);
    // Fields after the tenth are ignored, so a longer line is still accepted.
    if (f.size() < static_cast<std::size_t>(kFieldCount)) return false;
    try {
        p.BaseBall = 0;
        p.Diameter = parseInteger(f[0]);
        p.DirX = parseReal(f[1]);
        p.DirY = parseReal(f[2]);
        p.DirZ = parseReal(f[3]);
        p.Color = parseInteger(f[4]);
        p.OutlineColor = parseInteger(f[5]);
        p.Fuzz = parseInteger(f[6]);
        p.Outline = parseInteger(f[7]);
        p.Group = parseInteger(f[8]);
        p.Texture = parseInteger(f[9]);
    } catch (const ConversionError&) {
        return false;
    }
    // Both ends of the ranges are allowed: diameters 0 and 1000 pass, 1001 does not. Fuzz,
    // Outline, Group and Texture are taken as read.
    return p.Diameter >= 0 && p.Diameter <= kMaxDiameter && std::isfinite(p.DirX) && std::isfinite(p.DirY) &&
           std::isfinite(p.DirZ) && isColour(p.Color) && isColour(p.OutlineColor);
}

void TTattoo::SaveToFile(const fs::path& fileName) const {
    try {
        PrivateProfile profile;
        TattooText file;
        std::error_code ec;
        // The old content is read in full before anything is written, since its other sections and
        // its encoding go into the new file. If that read fails, the save ends with the old file
        // untouched.
        if (fs::exists(fileName, ec)) {
            const std::vector<std::uint8_t> old = readFile(fileName);
            file = decodeTattooFile(std::string_view(reinterpret_cast<const char*>(old.data()), old.size()));
            profile = PrivateProfile::parse(file.text);
        }
        // Each text is converted to the encoding found above before it enters the profile, so that
        // serialize gives text in a single encoding.
        profile.setValue(kInfo, "Author", toFileText(Author, file.encoding));
        profile.setValue(kInfo, "Website", toFileText(Website, file.encoding));
        profile.setValue(kInfo, "Description", toFileText(Description, file.encoding));
        profile.setValue(kInfo, "Version", "1");
        std::vector<std::pair<std::string, std::string>> data;
        data.reserve(Items.size());
        for (std::size_t i = 0; i < Items.size(); ++i) {
            // Numbers run from 0 without gaps because LoadFromBytes stops at the first missing
            // one.
            data.emplace_back("Ball" + std::to_string(i), tattooDataLine(*Items[i]));
        }
        // Replacing the whole section also removes old lines: saving three paint balls over a file
        // with five leaves no Ball3 or Ball4 behind.
        profile.replaceSection(kData, data);
        file.text = profile.serialize();
        const std::string bytes = encodeTattooFile(file);
        writeFileAtomically(fileName, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    } catch (const Error& e) {
        throw IoError("Unable to write to " + fileName.string() + "\n" + e.what());
    }
}

// The tattoo is emptied before each throw here, so a failed load does not leave the previous
// contents in place.
TattooLoadResult TTattoo::LoadFromFile(const fs::path& fileName) {
    std::error_code ec;
    if (fileName.empty() || !fs::exists(fileName, ec)) {
        Clear();
        throw IoError("The tattoo file '" + fileName.string() + "' does not exist.");
    }
    // A folder passes the existence test above, so it is caught here with a message of its own.
    if (fs::is_directory(fileName, ec)) {
        Clear();
        throw IoError("The tattoo file '" + fileName.string() + "' is a folder, not a file.");
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = readFile(fileName);
    } catch (const IoError& e) {
        Clear();
        throw IoError("The tattoo file '" + fileName.string() + "' cannot be read.\n" + e.what());
    }
    return LoadFromBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

TattooLoadResult TTattoo::LoadFromBytes(std::string_view bytes) {
    Clear();
    const TattooText file = decodeTattooFile(bytes);
    const PrivateProfile profile = PrivateProfile::parse(file.text);
    // The texts are taken before the version test, so after ETattooVersion the caller can still
    // show them. A missing key gives an empty text.
    Author = fromFileText(profile.value(kInfo, "Author").value_or(""), file.encoding);
    Website = fromFileText(profile.value(kInfo, "Website").value_or(""), file.encoding);
    Description = fromFileText(profile.value(kInfo, "Description").value_or(""), file.encoding);

    int version = 0;
    try {
        // A missing key is read as "a", which is no number, so it ends in the same exception as an
        // unreadable version.
        version = parseInteger(trimText(profile.value(kInfo, "Version").value_or("a")));
    } catch (const ConversionError&) {
        throw ETattooVersion();
    }
    if (version != 1) throw ETattooVersion();

    // Looked up by name once, so that a long list reads in linear time.
    std::unordered_map<std::string, std::string> data;
    // try_emplace keeps the first of several equal keys. The names are lowered first, so "Ball3"
    // and "BALL3" count as equal.
    for (auto& [key, value] : profile.entries(kData)) data.try_emplace(lowerAscii(key), std::move(value));

    TattooLoadResult result;
    for (std::size_t n = 0;; ++n) {
        auto it = data.find("ball" + std::to_string(n));
        // The first missing number or empty value ends the list: with Ball0, Ball1 and Ball3 in
        // the file, two lines are read. A malformed line does not end it.
        if (it == data.end() || it->second.empty()) break;
        std::string_view value = it->second;
        // Here the limit counts bytes of the decoded text, and the cut comes before the fields are
        // split.
        if (value.size() > kMaxValueLength) value = value.substr(0, kMaxValueLength);
        auto record = std::make_unique<TLNZPaintball>();
        if (parseTattooDataLine(value, *record)) {
            Items.push_back(std::move(record));
            ++result.Loaded;
        } else {
            ++result.Skipped;
        }
    }
    return result;
}

}  // namespace furloom
