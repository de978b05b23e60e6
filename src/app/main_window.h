#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include <QMainWindow>
#include <QPoint>
#include <QTimer>

#include "breed_loader.h"
#include "model/breed.h"
#include "model/model_view.h"
#include "editor_settings.h"
#include "orbit_camera.h"
#include "render/camera.h"
#include "user_prompts.h"

class QAction;
class QActionGroup;
class QListWidget;
class QMenu;

namespace furloom {
class GameInstallation;
}

namespace furloom::app {

class HelpWindow;
class SidePages;
class TfrmAbout;
class TfrmAnimPick;
class TfrmSettings;
class ToolBarRow;
class ToolOptionsArea;
class TRecentfiles;
class ViewerWidget;


// The editor window: owns the open breed, the display options, the current
// tool and the log, loads breeds and drives the viewer.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Services {
        std::unique_ptr<BreedLoader> loader;   // none: the core's breed model
        std::unique_ptr<UserPrompts> prompts;  // none: the system's message boxes
        bool useRegistry = true;               // read the game's registry when detecting
    };

    MainWindow();
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The main window's operations.
    void log(const QString& message);
    void reportParseProblem(int kind, const QString& section, const QString& message, int line);
    void setTitle(const QString& path);
    void setControlsEnabled(bool on);
    void selectTool(int code);
    void selectToolCategory(int category);
    void cmbToolTypeChange();
    void loadbreed(const QString& path);
    void setDisplayOptions(std::uint16_t options);
    void repositiongrcamera();
    // Detects the game from the configured folders and writes the outcome to the log.
    void detectInstallation();
    // Detects the game in the demo folder for this session only: the user's
    // configured folders are neither changed nor overwritten at exit.
    void useDemoInstallation(const QString& folder);
    bool demoSession() const { return demoFolder_.has_value(); }
    void saveSettings();

    // State, for the tool code and tests.
    const QString& currentBreedPath() const { return currentBreedPath_; }
    OpenBreed* breed() const { return breed_.get(); }
    std::uint16_t displayOptions() const { return displayOptions_; }
    int toolCode() const { return toolCode_; }
    int toolCategory() const { return toolCategory_; }
    int selectedBall() const { return selectedBall_; }
    int lineStart() const { return lineStart_; }
    const OrbitCamera& orbit() const { return orbit_; }
    const TGr3DCamera& camera() const { return camera_; }
    EditorSettings& settings() { return settings_; }
    TRecentfiles* recentFiles() const { return recent_; }
    QTimer* animationTimer() { return &animTimer_; }
    QTimer* pickTimer() { return &pickTimer_; }
    ViewerWidget* viewer() const { return viewer_; }
    QListWidget* logList() const { return log_; }
    ToolBarRow* toolBarRow() const { return toolRow_; }
    ToolOptionsArea* toolOptions() const { return toolOptions_; }
    SidePages* sidePages() const { return sidePages_; }
    HelpWindow* helpWindow();
    TfrmAnimPick* animPicker() const { return animPick_; }
    TfrmSettings* settingsDialog() const { return settingsDialog_; }
    QAction* displayOptionAction(DisplayOption bit) const;

    // Menu actions, for the tests and the tool code.
    QMenu* renderingMenu() const { return renderingMenu_; }
    QMenu* breedMenu() const { return breedMenu_; }
    QMenu* openRecentMenu() const { return openRecentMenu_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* saveAsAction() const { return saveAsAction_; }
    QAction* animateAction() const { return animateAction_; }
    QAction* standingAction() const { return standingAction_; }
    QAction* prancingAction() const { return prancingAction_; }
    QAction* customAction() const { return customAction_; }
    QAction* previousAnimationAction() const { return previousAnimation_; }
    QAction* nextAnimationAction() const { return nextAnimation_; }
    QAction* pickNumberAction() const { return pickNumber_; }
    QAction* drawLinesBeforeBallsAction() const { return drawLinesBeforeBalls_; }

    // Animation choice and the timer tick.
    void chooseStanding();
    void choosePrancing();
    void chooseCustom();
    void previousAnimation();
    void nextAnimation();
    void pickAnimationNumber();
    void setAnimate(bool on);
    void animationTick();
    // The hover pick: the ball under the mouse names itself in the status bar.
    void petz3dpicktimerTimer();

    // Viewer mouse handling (client coordinates of the viewer).
    void viewerMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void viewerMouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void viewerMouseUp();
    void viewerMouseWheel(int delta);

    void openFileDialog();
    void showSettingsDialog();
    void showAbout();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    void buildFileMenu();
    void buildRenderingMenu();
    void toggleDisplayOption(DisplayOption bit, bool on);
    void updatePickNumberCaption();
    void loadAnimation(int animation);
    void showBallMenu(int ball, const QPoint& globalPos);
    void saveNotAvailable();
    bool loadBreedSteps(const QString& path, const QString& fileName, bool dog);
    PaintToolState paintToolState() const;
    void installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders);

    Services services_;
    GameInstallation* installation_ = nullptr;

    QString currentBreedPath_;
    std::unique_ptr<OpenBreed> breed_;
    std::uint16_t displayOptions_ = kDefaultDisplayOptions;
    int toolCode_ = 1;
    int toolCategory_ = 0;
    int lineStart_ = -1;
    int selectedBall_ = -1;
    OrbitCamera orbit_;
    TGr3DCamera camera_;
    QPoint lastMouse_{-1, -1};
    EditorSettings settings_;
    std::optional<QString> demoFolder_;

    QTimer animTimer_;
    QTimer pickTimer_;

    ToolBarRow* toolRow_ = nullptr;
    ViewerWidget* viewer_ = nullptr;
    ToolOptionsArea* toolOptions_ = nullptr;
    QListWidget* log_ = nullptr;
    SidePages* sidePages_ = nullptr;
    TRecentfiles* recent_ = nullptr;

    QMenu* renderingMenu_ = nullptr;
    QMenu* breedMenu_ = nullptr;
    QMenu* openRecentMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* animateAction_ = nullptr;
    QAction* standingAction_ = nullptr;
    QAction* prancingAction_ = nullptr;
    QAction* customAction_ = nullptr;
    QAction* previousAnimation_ = nullptr;
    QAction* nextAnimation_ = nullptr;
    QAction* pickNumber_ = nullptr;
    QAction* drawLinesBeforeBalls_ = nullptr;
    std::array<QAction*, 9> displayActions_{};

    TfrmAbout* about_ = nullptr;
    TfrmAnimPick* animPick_ = nullptr;
    TfrmSettings* settingsDialog_ = nullptr;
    HelpWindow* help_ = nullptr;
};

}  // namespace furloom::app
