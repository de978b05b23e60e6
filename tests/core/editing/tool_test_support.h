#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/model/resolve_test_support.h"
#include "editing/document/breed_document.h"
#include "editing/document/refresh.h"
#include "editing/tools/tool_result.h"
#include "model/breed.h"
#include "model/species.h"

namespace furloom::test {

// A breed on a made skeleton of `balls` balls of size 10 in a row, with the
// description given, resolved.
inline std::unique_ptr<BreedDocument> fixtureDocument(const std::string& description, int balls = 4) {
    auto breed = std::make_unique<TBreed>(makeSkeleton(rowOfBalls(balls)));
    load(*breed, description);
    breed->Rebuild();
    breed->UpdatePositions();
    return std::make_unique<BreedDocument>(std::move(breed), "fixture.dog", u"FIXTURE");
}

// A dog or cat (named balls, eyes) on a made skeleton of 67 balls.
template <class Species>
std::unique_ptr<BreedDocument> speciesDocument(const std::string& description, const std::string& code) {
    auto breed = std::make_unique<Species>(makeSkeleton(rowOfBalls(67), code, false));
    load(*breed, description);
    breed->Rebuild();
    breed->UpdatePositions();
    return std::make_unique<BreedDocument>(std::move(breed), "fixture.pet", u"FIXTURE");
}

// Applies a tool edit as the window does: a command that changed nothing is
// taken back at once. The breed is resolved again afterwards.
inline ToolResult apply(BreedDocument& doc, ToolEdit edit) {
    edit.Edit->redo(doc);
    ToolResult result = *edit.Result;
    if (!result.Changed) edit.Edit->undo(doc);
    doc.breed().Rebuild();
    doc.breed().UpdatePositions();
    return result;
}

inline std::vector<std::string> sectionNames(const TBreed& breed) {
    std::vector<std::string> names;
    for (const auto& s : breed.Sections) names.push_back(s->Name);
    return names;
}

}  // namespace furloom::test
