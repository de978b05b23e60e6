#pragma once
#include <functional>

#include "breed_loader.h"
#include "model/model_view.h"

namespace furloom {
class TGr3DCamera;
}

namespace furloom::app {

// Loads breeds with the core's resource layer and breed model, drawing them
// through the window's camera.
class ModelBreedLoader : public BreedLoader {
public:
    ModelBreedLoader(TGr3DCamera* camera, std::function<void()> repaint,
                     std::function<PaintToolState()> paintToolState);

    std::optional<std::vector<std::string>> readDescription(const QString& path) override;
    std::unique_ptr<OpenBreed> createBreed(bool dog, const std::vector<std::string>& lines, const QString& path,
                                           const ParseProblemHandler& onParseError,
                                           const std::function<void(const QString&)>& log) override;

private:
    TGr3DCamera* camera_;
    std::function<void()> repaint_;
    std::function<PaintToolState()> paintToolState_;
};

}  // namespace furloom::app
