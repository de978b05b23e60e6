/*
 * Turns description lines into a live breed that the app drives through the OpenBreed interface.
 * createBreed picks the cat or the dog model, wraps it in an object that is also the viewer's
 * scene and the model's way back to the app, then parses the lines and loads the textures.
 * Painting and picking share one renderer over the wrapper's own scene, seen through a camera that
 * is handed in and not owned. Repaint requests and questions about the paint tool go the other
 * way, through callbacks copied into the wrapper.
 */
#include "model_breed_loader.h"

#include "breedfile/description_resource.h"
#include "breedfile/installation.h"
#include "model/breed.h"
#include "model/scene_binding.h"
#include "model/species.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"
#include "render/scene_renderer.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

// One open breed with the scene its drawable objects live in.
class ModelOpenBreed : public OpenBreed, public ViewScene, public ModelView {
public:
    ModelOpenBreed(TGr3DCamera* camera, std::function<void()> repaint, std::function<PaintToolState()> state)
        : camera_(camera), repaint_(std::move(repaint)), state_(std::move(state)) {
        // The renderer keeps the address of scene_, so this object has to stay where it was built.
        // scene_ is declared before renderer_ and therefore outlives it on destruction.
        renderer_.Scene = &scene_;
        renderer_.Camera = camera_;
    }
    ~ModelOpenBreed() override {
        // The cached balls take their fur balls out of the scene, so the breed goes first.
        breed_.reset();
    }

    // Has to run before the forwarding methods, which use breed_ without a check. The breed gets
    // its view here, ahead of any loading.
    void setBreed(std::unique_ptr<TBreed> breed) {
        breed_ = std::move(breed);
        breed_->SetView(this);
    }
    TBreed& model() { return *breed_; }

    // OpenBreed
    bool isCat() const override { return dynamic_cast<const TCat*>(breed_.get()) != nullptr; }
    void setDisplayOptions(std::uint16_t options) override { breed_->SetDisplayOptions(options); }
    void reinit() override { breed_->Reinit(); }
    void updateScene() override { breed_->UpdateScene(); }
    void updateFrame() override { breed_->UpdateFrame(); }
    // While BaseBalls is null, the frame and animation calls do nothing and the two animation
    // getters answer 0.
    void nextFrame() override {
        if (breed_->BaseBalls) breed_->BaseBalls->NextFrame();
    }
    void setFrame(int frame) override {
        if (breed_->BaseBalls) breed_->BaseBalls->SetFrame(frame);
    }
    void loadAnimation(int animation) override {
        if (breed_->BaseBalls) breed_->BaseBalls->LoadAnimation(animation);
    }
    int currentAnimation() const override { return breed_->BaseBalls ? breed_->BaseBalls->CurrentAnimation() : 0; }
    int animationCount() const override { return breed_->BaseBalls ? breed_->BaseBalls->AnimationCount() : 0; }
    int ballCount() const override { return breed_->BallCount(); }
    QString displayName(int ball) const override { return QString::fromStdString(breed_->DisplayName(ball)); }
    void setSelectedPaintBall(int index) override { breed_->SelectedPaintBall = index; }
    ViewScene* viewScene() override { return this; }

    // ViewScene
    void paint(TBitmap32& buffer, bool linesBeforeBalls) override {
        // The renderer keeps the order from the last call, so painting and both picks set it
        // afresh each time.
        renderer_.LinesBeforeBalls = linesBeforeBalls;
        renderer_.Paint(buffer);
    }
    std::optional<int> pickBall(int x, int y, bool includeGhosted, bool linesBeforeBalls) override {
        renderer_.LinesBeforeBalls = linesBeforeBalls;
        // A miss is nullopt rather than a special number, so callers need not reserve a ball
        // number for it.
        if (auto* ball = renderer_.PickObjectOf<TGr3DFurBall>(x, y, includeGhosted)) return ball->Id;
        return std::nullopt;
    }
    std::optional<int> pickLine(int x, int y, bool linesBeforeBalls) override {
        renderer_.LinesBeforeBalls = linesBeforeBalls;
        // The ghosted flag is fixed at false for lines, while for balls the caller decides.
        if (auto* line = renderer_.PickObjectOf<TGr3DFurLine>(x, y, false)) return line->Id;
        return std::nullopt;
    }
    // The size goes to the shared camera, not to this scene, so whatever else uses that camera
    // sees it too.
    void setViewport(int width, int height) override { camera_->SetViewport(width, height); }

    // ModelView
    TGr3Dscene& scene() override { return scene_; }
    void repaint() override {
        if (repaint_) repaint_();
    }
    // With no callback set, the model gets a default-constructed tool state.
    PaintToolState paintToolState() const override { return state_ ? state_() : PaintToolState{}; }

private:
    // Not owned: it has to outlive this object, as the renderer holds the same pointer.
    TGr3DCamera* camera_;
    std::function<void()> repaint_;
    std::function<PaintToolState()> state_;
    TGr3Dscene scene_;
    SceneRenderer renderer_;
    std::unique_ptr<TBreed> breed_;
};

}  // namespace

ModelBreedLoader::ModelBreedLoader(TGr3DCamera* camera, std::function<void()> repaint,
                                   std::function<PaintToolState()> paintToolState)
    : camera_(camera), repaint_(std::move(repaint)), paintToolState_(std::move(paintToolState)) {}

// Only eBreedinUse becomes nullopt; other exceptions pass through to the caller.
std::optional<std::vector<std::string>> ModelBreedLoader::readDescription(const QString& path) {
    try {
        return furloom::readDescription(std::filesystem::path(path.toStdString()));
    } catch (const eBreedinUse&) {
        return std::nullopt;
    }
}

std::unique_ptr<OpenBreed> ModelBreedLoader::createBreed(bool dog, const std::vector<std::string>& lines,
                                                         const QString& path, const ParseProblemHandler& onParseError,
                                                         const std::function<void(const QString&)>& log) {
    const GameInstallation& installation = GameInstallation::current();
    // Both constructors take these factories, so cats and dogs alike build their cached balls and
    // lines from the TGL classes.
    CachedBallClass balls = [] { return std::make_unique<TGLCachedBall>(); };
    CachedLineClass lines_ = [] { return std::make_unique<TGLCachedLine>(); };
    std::unique_ptr<TBreed> breed;
    if (dog) {
        breed = std::make_unique<TDog>(installation.dogzRoot(), installation.dogzLibrary(), nullptr, balls, lines_);
    } else {
        breed = std::make_unique<TCat>(installation.catzRoot(), installation.catzLibrary(), nullptr, balls, lines_);
    }
    auto open = std::make_unique<ModelOpenBreed>(camera_, repaint_, paintToolState_);
    open->setBreed(std::move(breed));
    TBreed& model = open->model();
    // Set before LoadFromStrings, so that problems found while parsing are reported. onParseError
    // is captured by value because the handler stays in the model after this call returns.
    model.OnParseError = [onParseError](ParseErrorKind kind, const std::string& section, const std::string& message,
                                        int line) {
        onParseError(static_cast<int>(kind), QString::fromStdString(section), QString::fromStdString(message), line);
    };
    model.LoadFromStrings(lines);
    // path serves only the texture loading; the description itself has come in as lines.
    model.LoadTextures(std::filesystem::path(path.toStdString()),
                       [log](const std::string& message) { log(QString::fromStdString(message)); });
    return open;
}

}  // namespace furloom::app
