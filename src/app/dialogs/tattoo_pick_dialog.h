#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QDialog>
#include <QString>
#include <QUrl>

#include "editing/tattoos/tattoo_folders.h"
#include "render/bitmap32.h"
#include "render/camera.h"
#include "render/fur_ball.h"
#include "render/scene.h"
#include "render/scene_renderer.h"
#include "view/viewer_widget.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace furloom {
class TTattoo;
}

namespace furloom::app {

class ClickableLabel;
class UserPrompts;

// "Pick a tattoo...": the tattoo files of the given folders in a list, the
// chosen one's author, website and description, and its spots on a brown
// ball that turns in front of the camera. Closes with Ok ("Pick") only while
// an entry is selected.
class TattooPickDialog : public QDialog, private ViewScene {
    Q_OBJECT
public:
    // folders: searched for "*.tat" in this order (the user's first); prompts
    // shows the load failures of a chosen file.
    TattooPickDialog(std::vector<std::filesystem::path> folders, UserPrompts& prompts, QWidget* parent = nullptr);
    ~TattooPickDialog() override;

    // The selected entry's full path; empty when none is selected.
    QString fileName() const;
    // Fills the list again from the folders (done on every show).
    void refreshList();

    // Who opens the website link; the system's browser unless replaced.
    void setUrlOpener(std::function<void(const QUrl&)> opener) { openUrl_ = std::move(opener); }

    // For tests: the preview's state.
    float previewAngle() const { return angle_; }
    const TGr3DFurBall& previewBall() const { return *ball_; }
    const TGr3DCamera& previewCamera() const { return camera_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showChosenTattoo();
    void turnPreview();
    void openWebsite();
    void showInformation(const TTattoo* tattoo);

    // ViewScene
    void paint(TBitmap32& buffer, bool linesBeforeBalls) override;
    std::optional<int> pickBall(int, int, bool, bool) override { return std::nullopt; }
    std::optional<int> pickLine(int, int, bool) override { return std::nullopt; }
    void setViewport(int width, int height) override { camera_.SetViewport(width, height); }

    std::vector<std::filesystem::path> folders_;
    std::vector<TattooFileEntry> entries_;
    UserPrompts& prompts_;
    std::function<void(const QUrl&)> openUrl_;

    QListWidget* lstTattoos_ = nullptr;
    QLabel* lblAuthor_ = nullptr;
    ClickableLabel* lblWebsite_ = nullptr;
    QLabel* lblDescription_ = nullptr;
    ViewerWidget* grviewer_ = nullptr;
    QPushButton* pick_ = nullptr;
    QTimer* timer_ = nullptr;

    TBitmap32 texture_;
    TGr3Dscene scene_;
    TGr3DCamera camera_;
    SceneRenderer renderer_;
    TGr3DFurBall* ball_ = nullptr;
    float angle_ = 0.0f;
};

// The preview ball's 128 x 64 fur pattern.
TBitmap32 tattooPreviewTexture();

}  // namespace furloom::app
