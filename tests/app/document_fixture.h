// An open breed for the pages' tests: a description over a demo skeleton,
// and a host that keeps the edits it is handed, as the main window's undo
// history does.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "demo/demo_breeds.h"
#include "demo/demo_skeleton.h"
#include "description/text_utils.h"
#include "editing/document/breed_document.h"
#include "editing/document/edit_command.h"
#include "editing/document/refresh.h"
#include "model/animation_source.h"
#include "model/animation_writer.h"
#include "model/base_ball_manager.h"
#include "model/breed.h"

namespace furloom::app::testing {

// The demo data is encoded into an in-memory source and loaded back through the manager, header
// first; animation 0 is the only one stored.
inline std::unique_ptr<TBaseBallManager> demoSkeleton() {
    const SkeletonData data = demo::makeDemoSkeleton(demo::Species::Dog);
    auto source = std::make_unique<MemoryAnimationSource>();
    source->setHeader("DOG", encodeBHD(data));
    source->setAnimation("DOG", 0, encodeBDT(data.animations.at(0), data.ballSizes.size()));
    auto skeleton = std::make_unique<TBaseBallManager>(std::move(source), "DOG");
    skeleton->LoadHeader();
    skeleton->LoadAnimation(0);
    return skeleton;
}

inline std::unique_ptr<BreedDocument> documentOf(const std::string& text) {
    auto breed = std::make_unique<TBreed>(demoSkeleton());
    breed->LoadFromStrings(splitIntoLines(text));
    // The refreshes run before the document takes ownership, while the breed is still reachable
    // through this pointer.
    runRefreshes(*breed, kRefreshAll);
    return std::make_unique<BreedDocument>(std::move(breed), "test.dog", u"TEST");
}

struct EditHost {
    std::unique_ptr<BreedDocument> document;
    std::vector<std::unique_ptr<EditCommand>> done;
    std::vector<unsigned> refreshesRun;
    // Optional; when empty, only the breed is refreshed.
    std::function<void()> refreshPages;

    void push(std::unique_ptr<EditCommand> edit) {
        // redo also applies the edit for the first time. The edit is moved into done last, since
        // the pointer is null after the move.
        edit->redo(*document);
        after(edit->refreshes());
        done.push_back(std::move(edit));
    }
    // Needs at least one edit in done. The edit is popped last because its refreshes are still
    // read after undoing, and popping destroys it, so it cannot be redone.
    void undo() {
        done.back()->undo(*document);
        after(done.back()->refreshes());
        done.pop_back();
    }
    // The breed is brought up to date before refreshPages runs, so the callback sees the changed
    // model.
    void after(unsigned refreshes) {
        runRefreshes(document->breed(), refreshes);
        refreshesRun.push_back(refreshes);
        if (refreshPages) refreshPages();
    }
};

}  // namespace furloom::app::testing
