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

std::string toFileText(const std::string& utf8) {
    std::string cp = utf16ToCp1252(utf8ToUtf16(utf8));
    std::erase_if(cp, [](char c) { return c == '\r' || c == '\n'; });
    return cp;
}

std::string fromFileText(std::string text) {
    if (text.size() > TTattoo::kMaxValueLength) text.resize(TTattoo::kMaxValueLength);
    return cp1252ToUtf8(text);
}

std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// A file saved by the wide-character profile functions starts with a UTF-16
// byte-order mark; its text is read as the 8-bit text it stands for.
std::string profileBytes(std::string_view bytes) {
    if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
        static_cast<unsigned char>(bytes[1]) != 0xFE) {
        return std::string(bytes);
    }
    std::u16string wide;
    wide.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                             (static_cast<unsigned char>(bytes[i + 1]) << 8)));
    }
    return utf16ToCp1252(wide);
}

bool isColour(int c) { return c >= -1 && c <= 255; }

}  // namespace

ETattooVersion::ETattooVersion() : FormatError(TTattoo::kVersionMessage) {}

const char* const TTattoo::kVersionMessage =
    "The tattoo is from an unrecognized or newer version of Furloom. Try upgrading to the latest version of Furloom";

TLNZPaintball& TTattoo::Add(const TLNZPaintball& paintBall) {
    auto copy = std::make_unique<TLNZPaintball>(paintBall);
    copy->BaseBall = 0;
    copy->LeadingComment.clear();
    copy->TrailingComment.clear();
    Items.push_back(std::move(copy));
    return *Items.back();
}

void TTattoo::Clear() {
    Items.clear();
    Author.clear();
    Website.clear();
    Description.clear();
}

std::string formatTattooReal(double value) {
    char buf[64];
    // Seven significant digits first, then the fixed form of what is left.
    auto [p1, e1] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
    if (e1 != std::errc()) return "0.00000";
    double rounded = 0;
    std::from_chars(buf, p1, rounded);
    if (std::fabs(rounded) >= 1e7) {
        std::string s = formatReal(rounded);
        return s;
    }
    auto [p2, e2] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, 5);
    if (e2 != std::errc()) return "0.00000";
    std::string s(buf, p2);
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

std::string tattooDataLine(const TLNZPaintball& p) {
    const auto n = [](int v) { return formatInteger(v); };
    return n(p.Diameter) + ',' + formatTattooReal(p.DirX) + ',' + formatTattooReal(p.DirY) + ',' +
           formatTattooReal(p.DirZ) + ',' + n(p.Color) + ',' + n(p.OutlineColor) + ',' + n(p.Fuzz) + ',' +
           n(p.Outline) + ',' + n(p.Group) + ',' + n(p.Texture);
}

bool parseTattooDataLine(std::string_view line, TLNZPaintball& p) {
    const std::vector<std::string> f = splitFields(line);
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
    return p.Diameter >= 0 && p.Diameter <= kMaxDiameter && std::isfinite(p.DirX) && std::isfinite(p.DirY) &&
           std::isfinite(p.DirZ) && isColour(p.Color) && isColour(p.OutlineColor);
}

void TTattoo::SaveToFile(const fs::path& fileName) const {
    try {
        PrivateProfile profile;
        std::error_code ec;
        if (fs::exists(fileName, ec)) {
            const std::vector<std::uint8_t> old = readFile(fileName);
            profile = PrivateProfile::parse(
                profileBytes(std::string_view(reinterpret_cast<const char*>(old.data()), old.size())));
        }
        profile.setValue(kInfo, "Author", toFileText(Author));
        profile.setValue(kInfo, "Website", toFileText(Website));
        profile.setValue(kInfo, "Description", toFileText(Description));
        profile.setValue(kInfo, "Version", "1");
        std::vector<std::pair<std::string, std::string>> data;
        data.reserve(Items.size());
        for (std::size_t i = 0; i < Items.size(); ++i) {
            data.emplace_back("Ball" + std::to_string(i), tattooDataLine(*Items[i]));
        }
        profile.replaceSection(kData, data);
        const std::string text = profile.serialize();
        writeFileAtomically(fileName, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const Error& e) {
        throw IoError("Unable to write to " + fileName.string() + "\n" + e.what());
    }
}

TattooLoadResult TTattoo::LoadFromFile(const fs::path& fileName) {
    std::error_code ec;
    if (fileName.empty() || !fs::exists(fileName, ec)) {
        Clear();
        throw IoError("The tattoo file '" + fileName.string() + "' does not exist.");
    }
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
    const PrivateProfile profile = PrivateProfile::parse(profileBytes(bytes));
    Author = fromFileText(profile.value(kInfo, "Author").value_or(""));
    Website = fromFileText(profile.value(kInfo, "Website").value_or(""));
    Description = fromFileText(profile.value(kInfo, "Description").value_or(""));

    int version = 0;
    try {
        version = parseInteger(trimText(profile.value(kInfo, "Version").value_or("a")));
    } catch (const ConversionError&) {
        throw ETattooVersion();
    }
    if (version != 1) throw ETattooVersion();

    // Looked up by name once, so that a long list reads in linear time.
    std::unordered_map<std::string, std::string> data;
    for (auto& [key, value] : profile.entries(kData)) data.try_emplace(lowerAscii(key), std::move(value));

    TattooLoadResult result;
    for (std::size_t n = 0;; ++n) {
        auto it = data.find("ball" + std::to_string(n));
        if (it == data.end() || it->second.empty()) break;
        std::string_view value = it->second;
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
