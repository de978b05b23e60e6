#pragma once
// What the benchmarks of a big breed share: the project's demo installation in
// a temporary folder as the process-wide game, and the demo dog grown by
// chains of add balls to the size of a large real breed.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "description/ball_records.h"
#include "model/breed.h"

namespace furloom::bench {

// 200 more than the demo dog's own: 271 balls in all.
inline constexpr int kExtraAddBalls = 200;

class DemoGameFolder {
public:
    explicit DemoGameFolder(const std::string& tag) {
        std::string pattern = (std::filesystem::temp_directory_path() / ("furloom-bench-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        dir = pattern;
        demo::makeDemoInstallation(dir);
        auto installation = std::make_unique<GameInstallation>(std::array<std::filesystem::path, 4>{{{}, {}, {}, dir}},
                                                               std::make_unique<NoGameRegistry>());
        installation->detect();
        // Textures are looked up in the process-wide installation.
        GameInstallation::setCurrent(std::move(installation));
    }
    ~DemoGameFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    DemoGameFolder(const DemoGameFolder&) = delete;
    DemoGameFolder& operator=(const DemoGameFolder&) = delete;

    std::filesystem::path demoDog() const { return dir / "resource" / "dogz" / "demo.dog"; }

    std::filesystem::path dir;
};

// Chains of four: each add ball hangs on a base ball or on the one before.
inline void addChainedAddBalls(TBreed& breed, int count = kExtraAddBalls) {
    const int first = breed.BallCount() + breed.AddBallCount();
    for (int i = 0; i < count; ++i) {
        auto ball = std::make_unique<TLNZAddball>();
        ball->BaseBall = i % 4 == 0 ? (i * 7) % breed.BallCount() : first + i - 1;
        ball->X = i % 5;
        ball->Y = -3;
        ball->Z = 2;
        ball->BallSize = 6;
        breed.GetSection("Add Ball").ActiveLines().Add(std::move(ball));
    }
}

}  // namespace furloom::bench
