#include "editing/document/description_lines.h"

#include <string>
#include <vector>

#include "model/breed.h"

namespace furloom {

namespace {

TLNZLine* nthInUse(TSection* section, int n) {
    if (section == nullptr || n < 0) return nullptr;
    for (int g = 0; g < section->GroupCount(); ++g) {
        tvariation& lines = section->GroupLines(g);
        if (n < lines.Count()) return &lines[n];
        n -= lines.Count();
    }
    return nullptr;
}

}  // namespace

TLNZLine* ballRecord(TBreed& breed, int ball) {
    const int base = breed.BallCount();
    if (ball < 0) return nullptr;
    if (ball < base) return nthInUse(breed.FindSectionByKind(SectionKind::skBallzInfo), ball);
    return nthInUse(breed.FindSectionByKind(SectionKind::skAddBall), ball - base);
}

int writtenLineOf(TLNZDecoder& description, const TLNZLine* record) {
    if (record == nullptr) return 0;
    // The writer decides where each record lands (header comments, block
    // headers, shielding); rather than repeat its rules, the record is marked
    // for one writing and its line looked up.
    auto* target = const_cast<TLNZLine*>(record);
    const std::string marker = "\x01\x02record\x02\x01";
    const std::string saved(target->TrailingComment());
    target->SetTrailingComment(saved + marker);
    std::vector<std::string> lines;
    try {
        description.SaveKeptLines(lines);
    } catch (...) {
        target->SetTrailingComment(saved);
        throw;
    }
    target->SetTrailingComment(saved);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.size() >= marker.size() && line.compare(line.size() - marker.size(), marker.size(), marker) == 0) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

}  // namespace furloom
