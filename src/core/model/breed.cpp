#include "model/breed.h"

#include <algorithm>
#include <set>

#include "common/errors.h"
#include "description/ball_records.h"
#include "description/list_records.h"
#include "description/override_records.h"
#include "model/scene_binding.h"

namespace furloom {

namespace {

// The record at position n of the records in use of section, with where it lives.
struct InUseSlot {
    std::vector<std::unique_ptr<TLNZLine>>* lines = nullptr;
    std::size_t index = 0;
};

std::optional<InUseSlot> nthSlotInUse(TSection* section, int n) {
    if (section == nullptr || n < 0) return std::nullopt;
    for (int g = 0; g < section->GroupCount(); ++g) {
        auto& lines = section->GroupLines(g).Lines;
        if (n < static_cast<int>(lines.size())) return InUseSlot{&lines, static_cast<std::size_t>(n)};
        n -= static_cast<int>(lines.size());
    }
    return std::nullopt;
}

std::vector<TLNZAddball*> addBallsInUse(const ResolvingDecoder& breed) {
    std::vector<TLNZAddball*> out;
    TSection* section = breed.FindSectionByKind(SectionKind::skAddBall);
    if (section == nullptr) return out;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) out.push_back(dynamic_cast<TLNZAddball*>(line.get()));
    }
    return out;
}

}  // namespace

TBreed::TBreed(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass, CachedLineClass lineClass)
    : ResolvingDecoder(skeleton.get(),
                       ballClass ? std::move(ballClass) : CachedBallClass([] { return std::make_unique<TGLCachedBall>(); }),
                       lineClass ? std::move(lineClass) : CachedLineClass([] { return std::make_unique<TGLCachedLine>(); })),
      skeleton_(std::move(skeleton)) {}

// The drawable objects go with their cache entries, lines before the balls
// they join, while the skeleton is still there.
TBreed::~TBreed() { clearCaches(); }

void TBreed::loadSkeleton() {
    if (skeleton_ == nullptr) return;
    skeleton_->LoadHeader();
    skeleton_->LoadAnimation(0);
}

std::string TBreed::BallName(int n) const { return "Base ball (" + std::to_string(n) + ")"; }

void TBreed::SetDisplayOptions(std::uint16_t options) {
    DisplayOptions = options;
    UseProjections = (options & kUseProjections) != 0;
}

void TBreed::repaint() {
    if (view_ != nullptr) view_->repaint();
}

std::optional<int> TBreed::RootBall(int n) const {
    const int base = BallCount();
    const auto addBalls = addBallsInUse(*this);
    std::set<int> visited;
    while (n >= base) {
        const std::size_t j = static_cast<std::size_t>(n - base);
        if (j >= addBalls.size() || addBalls[j] == nullptr || !visited.insert(n).second) return std::nullopt;
        n = addBalls[j]->BaseBall;
    }
    return n;
}

std::string TBreed::DisplayName(int n) const {
    if (n < BallCount()) return BallName(n);
    const std::optional<int> root = RootBall(n);
    const std::string rootName = root ? BallName(*root) : std::string();
    std::string name = "Add ball (" + std::to_string(n) + ")";
    if (!rootName.empty()) name += " [" + rootName + "]";
    return name;
}

TLNZmove* TBreed::GetMove(int b) const {
    TSection* section = MoveSection();
    if (section == nullptr) return nullptr;
    for (int g = 0; g < section->GroupCount(); ++g) {
        for (const auto& line : section->GroupLines(g).Lines) {
            auto* move = dynamic_cast<TLNZmove*>(line.get());
            if (move != nullptr && move->Ball == b) return move;
        }
    }
    return nullptr;
}

TLNZmove& TBreed::GetOrAddMove(int b) {
    if (TLNZmove* found = GetMove(b)) return *found;
    auto move = std::make_unique<TLNZmove>();
    move->Ball = b;
    TLNZmove& added = *move;
    GetSection("Move").ActiveLines().Add(std::move(move));
    return added;
}

int TBreed::TextureCount() const {
    TSection* section = FindSectionByKind(SectionKind::skTextureList);
    if (section == nullptr) return 0;
    int count = 0;
    for (int g = 0; g < section->GroupCount(); ++g) count += section->GroupLines(g).Count();
    return count;
}

tLNZtexturelist* TBreed::GetTexture(int n) const {
    auto slot = nthSlotInUse(FindSectionByKind(SectionKind::skTextureList), n);
    return slot ? dynamic_cast<tLNZtexturelist*>((*slot->lines)[slot->index].get()) : nullptr;
}

// Lines are looked up, never made: a click on a line the species adds must
// not leave an empty "Linez" section behind.
TLNZLinez* TBreed::GetLine(int n) {
    auto slot = nthSlotInUse(LinezSection(), n);
    return slot ? dynamic_cast<TLNZLinez*>((*slot->lines)[slot->index].get()) : nullptr;
}

bool TBreed::DeleteLine(int n) {
    auto slot = nthSlotInUse(LinezSection(), n);
    if (!slot) return false;
    slot->lines->erase(slot->lines->begin() + static_cast<std::ptrdiff_t>(slot->index));
    return true;
}

void TBreed::RenumberAll(ReferenceKind kind, int index, bool inserted) {
    for (auto& section : Sections) {
        for (auto& group : section->Groups) {
            for (auto& variation : group->Variations) {
                auto& lines = variation->Lines;
                for (std::size_t i = lines.size(); i-- > 0;) {
                    if (!lines[i]->Renumber(kind, index, inserted)) {
                        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                    }
                }
            }
        }
    }
}

void TBreed::removeRecord(const TLNZLine* record) {
    for (auto& section : Sections) {
        for (auto& group : section->Groups) {
            for (auto& variation : group->Variations) {
                auto& lines = variation->Lines;
                auto it = std::find_if(lines.begin(), lines.end(), [record](const auto& l) { return l.get() == record; });
                if (it != lines.end()) {
                    lines.erase(it);
                    return;
                }
            }
        }
    }
}

// Removing one ball renumbers every reference above it by one. Add balls that
// hang on the deleted one go too, and removing any of them through the
// renumbering alone would leave the balls above it numbered one too high; so
// each is deleted in its own right, those without dependants first, and the
// ball itself last.
void TBreed::DeleteAddBall(int n) {
    const int base = BallCount();
    if (n < base) return;
    const TLNZLine* target = GetAddBall(n);
    if (target == nullptr) return;
    for (;;) {
        const auto addBalls = addBallsInUse(*this);
        auto numberOf = [&](const TLNZLine* r) -> int {
            auto it = std::find(addBalls.begin(), addBalls.end(), r);
            return it == addBalls.end() ? -1 : base + static_cast<int>(it - addBalls.begin());
        };
        const int current = numberOf(target);
        if (current < 0) return;

        std::set<int> dependants;
        for (bool grown = true; grown;) {
            grown = false;
            for (std::size_t j = 0; j < addBalls.size(); ++j) {
                const int b = base + static_cast<int>(j);
                if (addBalls[j] == nullptr || b == current || dependants.count(b) != 0) continue;
                const int parent = addBalls[j]->BaseBall;
                if (parent == current || dependants.count(parent) != 0) {
                    dependants.insert(b);
                    grown = true;
                }
            }
        }
        int victim = current;
        if (!dependants.empty()) {
            auto hasChild = [&](int b) {
                return std::any_of(addBalls.begin(), addBalls.end(), [b](const TLNZAddball* r) { return r && r->BaseBall == b; });
            };
            // A circle of add balls has no end to start from; the highest goes,
            // and the renumbering takes the rest of the circle with it.
            victim = *dependants.rbegin();
            for (auto it = dependants.rbegin(); it != dependants.rend(); ++it) {
                if (!hasChild(*it)) {
                    victim = *it;
                    break;
                }
            }
        }
        const TLNZLine* record = addBalls[static_cast<std::size_t>(victim - base)];
        RenumberAll(ReferenceKind::Ball, victim, false);
        removeRecord(record);
        if (victim == current) return;
    }
}

std::unique_ptr<tLNZtexturelist> TBreed::RemoveTexture(int n) {
    // Found first: renumbering for a texture that is not there would shift
    // every reference above it.
    auto slot = nthSlotInUse(FindSectionByKind(SectionKind::skTextureList), n);
    if (!slot) return nullptr;
    TLNZLine* const record = (*slot->lines)[slot->index].get();
    RenumberAll(ReferenceKind::Texture, n, false);
    // The renumbering keeps texture records, so the record is where it was.
    auto& lines = *slot->lines;
    auto it = std::find_if(lines.begin(), lines.end(), [record](const auto& l) { return l.get() == record; });
    std::unique_ptr<TLNZLine> removed = std::move(*it);
    lines.erase(it);
    if (auto* texture = dynamic_cast<tLNZtexturelist*>(removed.get())) {
        removed.release();
        return std::unique_ptr<tLNZtexturelist>(texture);
    }
    return nullptr;
}

void TBreed::DeleteTexture(int n) {
    auto refresh = [this] {
        Reinit();
        UpdateScene();
        UpdateFrame();
    };
    try {
        RemoveTexture(n);
    } catch (...) {
        refresh();
        throw;
    }
    refresh();
}

void TBreed::LoadTextures(const std::filesystem::path& breedFile, const std::function<void(const std::string&)>& log) {
    // The textures of a description drawn over are loaded with its sections.
    const DrawingScope drawing(*this);
    // Looked up rather than created: loading must not add an empty section
    // that the next save would write.
    TSection* section = FindSectionByKind(SectionKind::skTextureList);
    if (section == nullptr) return;
    for (auto& group : section->Groups) {
        for (auto& variation : group->Variations) {
            for (auto& line : variation->Lines) {
                auto* texture = dynamic_cast<tLNZtexturelist*>(line.get());
                if (texture == nullptr) continue;
                try {
                    texture->LoadTexture(breedFile.string());
                } catch (const ETexturenotfound&) {
                    if (log) log("Couldn't find texture '" + texture->Name + "'.");
                } catch (const Error& e) {
                    // One unreadable picture costs that texture, not the breed.
                    texture->Bitmap = TBitmap32();
                    if (log) log("Couldn't read texture '" + texture->Name + "': " + e.what() + ". It is drawn as missing.");
                }
            }
        }
    }
}

}  // namespace furloom
