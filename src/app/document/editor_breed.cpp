/*
 * Joins a loaded breed document to the scene it is drawn in. Opening makes this object the model's
 * view and runs the first refresh; after that, painting and picking go through the renderer, and
 * animation calls go to the model's ball manager. Calls that reach the model need a document from
 * a successful open, while the camera and repaint callback are attached separately.
 */
#include "document/editor_breed.h"

#include "editing/document/breed_open.h"
#include "editing/document/refresh.h"
#include "model/breed.h"
#include "model/scene_binding.h"
#include "model/species.h"
#include "render/fur_ball.h"
#include "render/fur_line.h"

namespace furloom::app {

EditorBreed::EditorBreed() { renderer_.Scene = &scene_; }

EditorBreed::~EditorBreed() { document_.reset(); }

void EditorBreed::open(const std::filesystem::path& path, const std::u16string& descriptionName, BreedFileLoad how,
                       std::uint16_t displayOptions) {
    how.BallClass = [] { return std::make_unique<TGLCachedBall>(); };
    how.LineClass = [] { return std::make_unique<TGLCachedLine>(); };
    // Held in a local until loaded, so a load that throws leaves document_ untouched.
    auto document = openBreedDocument(path, how, descriptionName);
    document->breed().SetView(this);
    document_ = std::move(document);
    try {
        // model() reads document_, so the document had to be in place before the display options
        // and the refresh.
        setDisplayOptions(displayOptions);
        refresh(kRefreshAll);
    } catch (...) {
        // Afterwards document() and model() have nothing to refer to, so the caller must drop this
        // object or open again.
        document_.reset();
        throw;
    }
}

bool EditorBreed::isCat() const { return dynamic_cast<const TCat*>(&model()) != nullptr; }

void EditorBreed::refresh(unsigned flags) { runRefreshes(model(), flags); }

void EditorBreed::setDisplayOptions(std::uint16_t options) { model().SetDisplayOptions(options); }

bool EditorBreed::loadAnimation(int animation) {
    TBaseBallManager* balls = model().BaseBalls;
    return balls && balls->LoadAnimation(animation);
}

void EditorBreed::nextFrame() {
    if (model().BaseBalls) model().BaseBalls->NextFrame();
}

void EditorBreed::setFrame(int frame) {
    if (model().BaseBalls) model().BaseBalls->SetFrame(frame);
}

int EditorBreed::currentAnimation() const {
    // Zero also stands for no ball manager, so it does not prove that an animation is loaded.
    return model().BaseBalls ? model().BaseBalls->CurrentAnimation() : 0;
}

int EditorBreed::currentFrame() const { return model().BaseBalls ? model().BaseBalls->CurrentFrame() : 0; }

int EditorBreed::frameCount() const { return model().BaseBalls ? model().BaseBalls->FrameCount() : 0; }

int EditorBreed::animationCount() const { return model().BaseBalls ? model().BaseBalls->AnimationCount() : 0; }

int EditorBreed::ballCount() const { return model().BallCount(); }

QString EditorBreed::displayName(int ball) const { return QString::fromStdString(model().DisplayName(ball)); }

void EditorBreed::setSelectedPaintBall(int index) { model().SelectedPaintBall = index; }

void EditorBreed::paint(TBitmap32& buffer, bool linesBeforeBalls) {
    renderer_.LinesBeforeBalls = linesBeforeBalls;
    renderer_.Paint(buffer);
}

std::optional<int> EditorBreed::pickBall(int x, int y, bool includeGhosted, bool linesBeforeBalls) {
    // Set again for picking so that the hit test uses the order the caller gives, not the one left
    // by the last paint.
    renderer_.LinesBeforeBalls = linesBeforeBalls;
    if (auto* ball = renderer_.PickObjectOf<TGr3DFurBall>(x, y, includeGhosted)) return ball->Id;
    return std::nullopt;
}

std::optional<int> EditorBreed::pickLine(int x, int y, bool linesBeforeBalls) {
    renderer_.LinesBeforeBalls = linesBeforeBalls;
    if (auto* line = renderer_.PickObjectOf<TGr3DFurLine>(x, y, false)) return line->Id;
    return std::nullopt;
}

void EditorBreed::showThrough(TGr3DCamera* camera, std::function<void()> repaint) {
    camera_ = camera;
    renderer_.Camera = camera;
    repaint_ = std::move(repaint);
}

void EditorBreed::setViewport(int width, int height) {
    if (camera_) camera_->SetViewport(width, height);
}

void EditorBreed::repaint() {
    // Before showThrough there is no callback; calling an empty std::function would throw, so
    // earlier requests are simply dropped.
    if (repaint_) repaint_();
}

PaintToolState EditorBreed::paintToolState() const { return state_; }

}  // namespace furloom::app
