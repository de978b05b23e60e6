// Feeds both animation readers and the skeleton: the first two bytes say how
// much of the input is the BHD, the rest is the BDT given to the first few
// animations.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/errors.h"
#include "model/base_ball_manager.h"

namespace {
class SilentNotifier : public furloom::Notifier {
public:
    void showMessage(const std::string&) override {}
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t split = std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[0] | (data[1] << 8)));
    std::vector<std::uint8_t> bhd(data + 2, data + 2 + split);
    std::vector<std::uint8_t> bdt(data + 2 + split, data + size);

    auto source = std::make_unique<furloom::MemoryAnimationSource>();
    source->setHeader("DOG", bhd);
    for (int a = 0; a < 3; ++a) source->setAnimation("DOG", a, bdt);
    SilentNotifier silent;
    furloom::TBaseBallManager manager(std::move(source), "DOG", &silent);
    manager.LoadHeader();

    for (int a = 0; a < manager.AnimationCount() && a < 5; ++a) {
        manager.LoadAnimation(a);  // 3 and 4 have no data: reported, not read
        const int frames = std::min(manager.FrameCount(), 16);
        const int balls = std::min(manager.BallCount(), 128);
        for (int f = 0; f < frames; ++f) {
            manager.SetFrame(f);
            for (int b = 0; b < balls; ++b) (void)manager.GetBall(b);
        }
        manager.SetFrame(-1);
        manager.NextFrame();
        // The refusals: each must be an error, never a read outside the data.
        for (int b : {-1, manager.BallCount(), 0}) {
            try {
                (void)manager.GetBall(b);
            } catch (const furloom::Error&) {
            }
        }
        if (manager.FrameCount() > 0) (void)manager.frames().Header(0);
    }
    return 0;
}
