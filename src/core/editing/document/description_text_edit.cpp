/*
 * Reads edited description text into sections plus a list of problems, and turns a usable result
 * into an undoable edit. When the edit first runs, the new sections take over choices and texture
 * images from the breed's current ones, load images that are still lacking, and are swapped in
 * last.
 */
#include "editing/document/description_text_edit.h"

#include <map>

#include "common/errors.h"
#include "description/list_records.h"
#include "description/text_utils.h"
#include "model/breed.h"

namespace furloom {

namespace {

// Same name, same groups of the same sizes: the choices made in the old
// section mean the same in the new one.
void carryChoices(const TSection& from, TSection& to) {
    if (from.Name != to.Name || from.Groups.size() != to.Groups.size()) return;
    // All sizes are compared before anything is written, so a section is carried whole or not at
    // all: groups of 2 and 3 variations against 2 and 4 leave even the active group alone.
    for (std::size_t g = 0; g < from.Groups.size(); ++g) {
        if (from.Groups[g]->Variations.size() != to.Groups[g]->Variations.size()) return;
    }
    to.ActiveGroupIndex = from.ActiveGroupIndex;
    for (std::size_t g = 0; g < from.Groups.size(); ++g) {
        to.Groups[g]->ActiveVariationIndex = from.Groups[g]->ActiveVariationIndex;
        to.Groups[g]->ChosenByUser = from.Groups[g]->ChosenByUser;
    }
}

template <class F>
void forEachTexture(SectionList& sections, F&& f) {
    for (auto& section : sections) {
        if (section->Kind() != SectionKind::skTextureList) continue;
        for (auto& group : section->Groups) {
            for (auto& variation : group->Variations) {
                for (auto& line : variation->Lines) {
                    if (auto* texture = dynamic_cast<tLNZtexturelist*>(line.get())) f(*texture);
                }
            }
        }
    }
}

}  // namespace

ParsedDescription parseDescriptionText(std::string_view text) {
    ParsedDescription parsed;
    TLNZDecoder decoder;
    // The callback writes into parsed by reference, which is fine because the decoder does not
    // outlive this function.
    decoder.OnParseError = [&parsed](ParseErrorKind kind, const std::string& section, const std::string& message,
                                     int line) {
        parsed.Problems.push_back({kind, section, message, line});
    };
    try {
        decoder.LoadFromText(text);
    } catch (const ConversionError& e) {
        parsed.Problems.push_back({ParseErrorKind::Error, "", e.what(), e.Line});
        // Sections decoded before the exception are still handed over below, but this flag makes
        // applyDescriptionText refuse them.
        parsed.Usable = false;
    }
    parsed.Sections = std::make_shared<SectionList>(std::move(decoder.Sections));
    return parsed;
}

std::unique_ptr<DescriptionEdit> applyDescriptionText(const ParsedDescription& parsed,
                                                      std::filesystem::path breedFile) {
    if (!parsed.Usable || !parsed.Sections) throw Error("The text cannot be read as a description.");
    // The lambda shares ownership, so the edit can outlive parsed. While a caller still keeps
    // parsed, the count stays above one and the sections are copied.
    std::shared_ptr<SectionList> sections = parsed.Sections;
    return std::make_unique<DescriptionEdit>(
        "Edit description text", kRefreshAll, [sections, breedFile = std::move(breedFile)](TBreed& breed) {
            // The edit runs its change once (later redos exchange whole lists),
            // so sections no one else holds are taken rather than copied.
            SectionList incoming = sections.use_count() == 1 ? std::move(*sections) : copySections(*sections);
            const std::size_t n = std::min(incoming.size(), breed.Sections.size());
            // Sections are paired by position up to the shorter list: with 5 incoming and 7
            // present, s runs from 0 to 4.
            for (std::size_t s = 0; s < n; ++s) carryChoices(*breed.Sections[s], *incoming[s]);
            std::map<std::string, const TBitmap32*> images;
            forEachTexture(breed.Sections, [&](tLNZtexturelist& t) {
                // Stores pointers into the breed's present sections, so these must stay in place
                // until the bitmaps are copied below. With duplicate names, emplace keeps the
                // first image.
                if (!t.Bitmap.empty()) images.emplace(t.Name, &t.Bitmap);
            });
            forEachTexture(incoming, [&](tLNZtexturelist& t) {
                if (auto it = images.find(t.Name); it != images.end()) {
                    t.Bitmap = *it->second;
                    return;
                }
                try {
                    // Only a texture that is not found is tolerated; another exception leaves the
                    // lambda, and DescriptionEdit::redo then puts the original sections back.
                    t.LoadTexture(breedFile.string());
                } catch (const ETexturenotfound&) {
                    // Drawn without its image, as a load leaves it.
                }
            });
            // Comes last because images points into the list being replaced. That list is the
            // working copy made by redo and dies with incoming, while the originals stay with the
            // edit for undo.
            breed.Sections.swap(incoming);
        });
}

}  // namespace furloom
