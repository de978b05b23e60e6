#pragma once
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/breed.h"

namespace furloom {

class TLNZWhiskers;
class Notifier;

// A dog: the Dogz skeleton, its eyes and the names of its base balls.
class TDog : public TBreed {
public:
    // The skeleton of the Dogz game in gameFolder, whose resource library is
    // resourceModule; messages about missing animations go to notifier (or the
    // process-wide one). Raises when the skeleton's header is missing.
    TDog(const std::filesystem::path& gameFolder, const std::filesystem::path& resourceModule,
         Notifier* notifier = nullptr, CachedBallClass ballClass = {}, CachedLineClass lineClass = {});
    // A skeleton from any source, named "DOG".
    explicit TDog(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass = {},
                  CachedLineClass lineClass = {});

    std::string BallName(int n) const override;
    static std::span<const std::string_view> BallNames();
};

// A cat: the Catz skeleton, its eyes, base ball names and default whiskers.
class TCat : public TBreed {
public:
    TCat(const std::filesystem::path& gameFolder, const std::filesystem::path& resourceModule,
         Notifier* notifier = nullptr, CachedBallClass ballClass = {}, CachedLineClass lineClass = {});
    explicit TCat(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass = {},
                  CachedLineClass lineClass = {});
    ~TCat() override;

    std::string BallName(int n) const override;
    static std::span<const std::string_view> BallNames();
    // Appends the whisker lines after the "Linez" lines.
    void AfterRebuild() override;

    std::vector<std::unique_ptr<TLNZWhiskers>> Whiskers;

private:
    void init();
};

}  // namespace furloom
