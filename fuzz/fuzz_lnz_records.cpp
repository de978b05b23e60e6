// Reads arbitrary text as a record of every typed section kind and checks that
// what a record writes reads back as a record that writes the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "description/record_factory.h"

namespace {

constexpr furloom::SectionKind kTypedKinds[] = {
    furloom::SectionKind::skEyelidColor,          furloom::SectionKind::skPaintBallz,
    furloom::SectionKind::skBallzInfo,            furloom::SectionKind::skLinez,
    furloom::SectionKind::skOmissions,            furloom::SectionKind::skProjectBall,
    furloom::SectionKind::skMove,                 furloom::SectionKind::skThinFat,
    furloom::SectionKind::skAddBall,              furloom::SectionKind::skTextureList,
    furloom::SectionKind::skOutlineColorOverride, furloom::SectionKind::skFuzzOverride,
    furloom::SectionKind::skBallSizeOverride,     furloom::SectionKind::skColorInfoOverride,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const auto kind = kTypedKinds[data[0] % std::size(kTypedKinds)];
    const bool inserted = (data[1] & 0x80) != 0;
    const int index = static_cast<std::int8_t>(data[1] & 0x7F) - 8;
    const furloom::ReferenceKind refKind = (data[1] & 0x40) != 0 ? furloom::ReferenceKind::Ball
                                                                   : furloom::ReferenceKind::Texture;
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);

    auto first = furloom::RecordClassOf(kind);
    try {
        first->ParseText(text);
    } catch (const furloom::Error&) {
        return 0;
    }
    (void)first->GetDescription();
    first->Renumber(refKind, index, inserted);
    first->UpdateText();

    // The written text must always read, and be its own canonical form.
    auto second = furloom::RecordClassOf(kind);
    try {
        second->ParseText(first->Text());
    } catch (const std::exception&) {
        std::abort();
    }
    second->UpdateText();
    if (second->Text() != first->Text()) std::abort();
    return 0;
}
