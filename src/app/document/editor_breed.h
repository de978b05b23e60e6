#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <QString>

#include "editing/document/breed_document.h"
#include "model/breed_file.h"
#include "model/model_view.h"
#include "render/scene.h"
#include "render/scene_renderer.h"
#include "view/viewer_widget.h"

namespace furloom {
class TGr3DCamera;
}

namespace furloom::app {

// The open breed as the window shows it: the document (model, file,
// description name) and the scene its drawable objects live in, drawn
// through the viewer's camera. The paint tools' state is handed to it
// whenever it changes, so that the model draws from what it holds.
class EditorBreed : public ViewScene, public ModelView {
public:
    EditorBreed();
    ~EditorBreed() override;
    EditorBreed(const EditorBreed&) = delete;
    EditorBreed& operator=(const EditorBreed&) = delete;

    // Opens the description (the usual one when the name is empty) of a breed
    // file through the core's loader, with the editor's drawable cache
    // entries, then resolves and places it with the display options given.
    // Raises Error saying why it could not be opened; nothing is kept then.
    void open(const std::filesystem::path& path, const std::u16string& descriptionName, BreedFileLoad how,
              std::uint16_t displayOptions);

    BreedDocument& document() const { return *document_; }
    TBreed& model() const { return document_->breed(); }
    bool isCat() const;

    void refresh(unsigned flags);
    void setDisplayOptions(std::uint16_t options);
    // Animation of the skeleton; false when the game lacks the animation.
    bool loadAnimation(int animation);
    void nextFrame();
    void setFrame(int frame);
    int currentAnimation() const;
    int animationCount() const;
    int currentFrame() const;
    // Frames of the loaded animation; 0 when the game lacked it.
    int frameCount() const;
    int ballCount() const;
    QString displayName(int ball) const;
    void setSelectedPaintBall(int index);

    // The viewer that shows the breed: its camera and how to repaint it.
    void showThrough(TGr3DCamera* camera, std::function<void()> repaint);
    // What the paint tools show; the trial spots are the caller's and must
    // stay alive until the next state is set.
    void setPaintToolState(PaintToolState state) { state_ = std::move(state); }

    // ViewScene
    void paint(TBitmap32& buffer, bool linesBeforeBalls) override;
    std::optional<int> pickBall(int x, int y, bool includeGhosted, bool linesBeforeBalls) override;
    std::optional<int> pickLine(int x, int y, bool linesBeforeBalls) override;
    void setViewport(int width, int height) override;

    // ModelView
    TGr3Dscene& scene() override { return scene_; }
    void repaint() override;
    PaintToolState paintToolState() const override;

private:
    TGr3DCamera* camera_ = nullptr;
    std::function<void()> repaint_;
    PaintToolState state_;
    TGr3Dscene scene_;
    SceneRenderer renderer_;
    // Declared last so that it goes first: the cached balls take their fur
    // balls out of the scene when they are freed.
    std::unique_ptr<BreedDocument> document_;
};

}  // namespace furloom::app
