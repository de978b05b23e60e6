// Reads arbitrary bytes as a breed description for a small dog and resolves
// it: every record naming balls the pet lacks must be passed over, whatever
// the numbers, and the scene must follow the caches as they grow and shrink.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "description/text_utils.h"
#include "model/animation_source.h"
#include "model/animation_writer.h"
#include "model/breed.h"
#include "model/species.h"
#include "render/scene.h"

namespace {

using FuzzView = furloom::SceneView;

std::unique_ptr<furloom::TBaseBallManager> skeleton() {
    furloom::SkeletonData data;
    data.ballSizes.assign(40, 12);
    std::vector<furloom::AnimationFrame> frames(2);
    for (auto& f : frames) {
        for (int b = 0; b < 40; ++b) {
            f.balls.push_back({static_cast<std::int16_t>(b * 3), static_cast<std::int16_t>(-b), 0, 0, 0});
        }
    }
    data.animations.push_back(frames);
    auto source = std::make_unique<furloom::MemoryAnimationSource>();
    source->setHeader("DOG", furloom::encodeBHD(data));
    source->setAnimation("DOG", 0, furloom::encodeBDT(frames, 40));
    return std::make_unique<furloom::TBaseBallManager>(std::move(source), "DOG");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    FuzzView view;
    furloom::TDog dog(skeleton());
    dog.SetView(&view);
    dog.OnParseError = [](furloom::ParseErrorKind, const std::string&, const std::string&, int) {};
    try {
        dog.LoadFromStrings(furloom::splitIntoLines(text));
    } catch (const furloom::Error&) {
        return 0;
    }
    dog.SetDisplayOptions(size % 2 == 0 ? 0x1FF : furloom::kDefaultDisplayOptions);
    view.tools.PaintToolsActive = size % 3 == 0;
    view.tools.SelectedBall = static_cast<int>(size % 50);
    dog.SelectedPaintBall = static_cast<int>(size % 7);
    dog.Reinit();
    dog.UpdateScene();
    dog.UpdateFrame();
    (void)dog.DisplayName(static_cast<int>(size % 60));
    if (dog.AddBallCount() > 0) {
        dog.DeleteAddBall(dog.BallCount());
        dog.Reinit();
        dog.UpdateScene();
        dog.UpdateFrame();
    }
    return 0;
}
