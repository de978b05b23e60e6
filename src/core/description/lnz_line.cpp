#include "description/lnz_line.h"

namespace furloom {

EPEWrongNum::EPEWrongNum(int found, int required)
    : EParseError("Wrong number of parameters: " + std::to_string(found) + " found, " + std::to_string(required) +
                  " required."),
      Found(found),
      Required(required) {}

ETexturenotfound::ETexturenotfound(const std::string& name)
    : Error("Texture '" + name + "' not found!"), TextureName(name) {}

std::unique_ptr<TLNZLine> TLNZLine::CreateWithText(std::string text) {
    auto line = std::make_unique<TLNZLine>();
    line->Text = std::move(text);
    return line;
}

void TLNZLine::Assign(TLNZLine& source) {
    source.UpdateText();
    // Copied first: source may be this very record.
    std::string text = source.Text;
    ParseText(text);
}

std::string TLNZLine::GetDescription() const { return Text; }

void TLNZLine::ParseText(const std::string& text) { Text = text; }

void TLNZLine::UpdateText() {}

bool TLNZLine::Renumber(ReferenceKind, int, bool) { return true; }

}  // namespace furloom
