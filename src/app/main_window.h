#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QTimer>

#include "description/ball_records.h"
#include "editing/document/breed_open.h"
#include "editing/tools/paint_ball_tools.h"
#include "editing/tattoos/tattoo.h"
#include "editor_breed.h"
#include "editor_settings.h"
#include "model/model_view.h"
#include "orbit_camera.h"
#include "render/camera.h"
#include "texture_edit_dialog.h"
#include "tools/tool.h"
#include "user_prompts.h"

class QAction;
class QActionGroup;
class QComboBox;
class QListWidget;
class QMenu;
class QUndoStack;

namespace furloom {
class GameInstallation;
class Notifier;
}

namespace furloom::app {

class BallListPage;
class DescriptionTextPage;
class EditUndoCommand;
class HelpWindow;
class TexturesPage;
class VariationsPage;
class SidePages;
class TattooAddPage;
class TPetzColourPicker;
class TfrmAbout;
class TfrmAnimPick;
class TfrmIDNumber;
class TfrmSettings;
class ToolBarRow;
class ToolOptionsArea;
class TRecentfiles;
class ViewerWidget;

// The editor window: owns the open breed, the undo stack of its edits, the
// display options, the current tool and the log; opens and saves breeds and
// drives the viewer.
class MainWindow : public QMainWindow, public ToolHost {
    Q_OBJECT
public:
    struct Services {
        std::unique_ptr<UserPrompts> prompts;  // none: the system's message boxes and dialogs
        bool useRegistry = true;               // read the game's registry when detecting
    };

    MainWindow();
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The main window's operations.
    void log(const QString& message) override;
    void reportParseProblem(int kind, const QString& section, const QString& message, int line);
    void setControlsEnabled(bool on);
    void selectTool(int code);
    void selectToolCategory(int category);
    void cmbToolTypeChange();
    // Opens a breed file (its usual description); the unsaved-changes question comes first.
    void loadbreed(const QString& path);
    // Opens one description of a breed file (the usual one for an empty name),
    // without asking about unsaved changes. On failure the breed that was open
    // stays open as it was; false then.
    bool openBreed(const QString& path, const std::u16string& descriptionName = {});
    void setDisplayOptions(std::uint16_t options);
    void repositiongrcamera();
    // Aims the camera at the whole pet in the current frame.
    void framePet();
    void setView(OrbitCamera::View view);
    // Detects the game from the configured folders and writes the outcome to the log.
    void detectInstallation();
    // Detects the game in the demo folder for this session only: the user's
    // configured folders are neither changed nor overwritten at exit.
    void useDemoInstallation(const QString& folder);
    bool demoSession() const { return demoFolder_.has_value(); }
    void saveSettings();

    // Editing, saving and the question about unsaved changes.
    bool runEdit(std::unique_ptr<EditCommand> edit) override;
    void extendEdit(const DescriptionEdit::Change& change) override;
    bool runToolEdit(ToolEdit edit) override;
    bool save();
    bool saveAs();
    // Asks Save / Discard / Cancel when there are unsaved changes; true when
    // the caller may go on (saved or discarded).
    bool settleUnsavedChanges();
    bool hasUnsavedChanges() const;
    // Opens another description of the open file (File > Descriptions).
    void chooseDescription(std::u16string name);
    // The "Scales and sizes" page.
    void showScales();
    void applyScales();

    // State, for the tools and tests.
    QString currentBreedPath() const;
    EditorBreed* breed() const { return breed_.get(); }
    std::uint16_t displayOptions() const { return displayOptions_; }
    int toolCode() const { return toolCode_; }
    int toolCategory() const { return toolCategory_; }
    int selectedBall() const override { return selectedBall_; }
    int lineStart() const { return lineStart_; }
    const OrbitCamera& orbit() const { return orbit_; }
    const TGr3DCamera& camera() const { return camera_; }
    EditorSettings& settings() { return settings_; }
    TRecentfiles* recentFiles() const { return recent_; }
    QUndoStack* undoStack() const { return undoStack_; }
    QTimer* animationTimer() { return &animTimer_; }
    QTimer* pickTimer() { return &pickTimer_; }
    ViewerWidget* viewer() const { return viewer_; }
    QListWidget* logList() const { return log_; }
    ToolBarRow* toolBarRow() const { return toolRow_; }
    ToolOptionsArea* toolOptions() const { return toolOptions_; }
    SidePages* sidePages() const { return sidePages_; }
    HelpWindow* helpWindow();
    TfrmAnimPick* animPicker() const { return animPick_; }
    TfrmIDNumber* idNumberDialog() const { return idDialog_; }
    TfrmSettings* settingsDialog() const { return settingsDialog_; }
    QAction* displayOptionAction(DisplayOption bit) const;

    // Menu actions, for the tests and the tool code.
    QMenu* renderingMenu() const { return renderingMenu_; }
    QMenu* breedMenu() const { return breedMenu_; }
    QMenu* openRecentMenu() const { return openRecentMenu_; }
    QMenu* descriptionsMenu() const { return descriptionsMenu_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* saveAsAction() const { return saveAsAction_; }
    QAction* undoAction() const { return undoAction_; }
    QAction* redoAction() const { return redoAction_; }
    QAction* framePetAction() const { return framePetAction_; }
    QAction* viewAction(OrbitCamera::View view) const { return viewActions_.at(static_cast<std::size_t>(view)); }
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
    void viewerLeft();

    void openFileDialog();
    void showSettingsDialog();
    void showAbout();

    // The pages that edit the description (main_window_pages.cpp).
    VariationsPage* variationsPage() const;
    BallListPage* ballListPage() const;
    DescriptionTextPage* textPage() const;
    TexturesPage* texturesPage() const { return texturesPage_; }
    // "Show in text": the "Text" page at ball n's record.
    void showBallInText(int ball);
    // The texture editor's questions; tests answer them.
    TextureEditPrompts& textureEditPrompts() { return textureEditPrompts_; }

    // ToolHost
    EditorBreed* currentBreed() const override { return breed_.get(); }
    std::optional<int> ballAt(int x, int y, bool includeGhosted) const override;
    std::optional<int> lineAt(int x, int y) const override;
    void selectBall(int ball, bool paintSelection) override;
    void repaintView() override;
    ToolOptions currentToolOptions() const override;
    bool mirrorEditing() const override;
    double cameraForwardZ() const override;
    bool paintToolPress(int code, const ToolPointer& at) override;
    void paintToolHover(int code, const ToolPointer& at) override;

    // The edit tools (main_window_tools.cpp).
    // "Apply tool to balls": the current ball tool on the balls, as one command.
    void applyToolToBalls(const QList<int>& balls);
    // The ball pop-up menu's commands.
    void omitBall(int ball, bool omitMode);
    void addAddBall(int ball);
    void startLine(int ball);
    void connectLine(int ball);
    void cancelLine();
    // The paint ball page buttons.
    PaintBallOptions paintBallOptions() const;
    void placePaintBall();
    void deleteFacingPaintBall();
    void clearPaintBalls();
    // The "Eyes" page shows the colours of the open breed.
    void showEyeColours();
    int hoveredBall() const { return hoveredBall_; }
    QAction* mirrorAction() const { return mirrorAction_; }
    TattooAddPage* tattooAddPage() const { return tattooPage_; }
    TPetzColourPicker* colourPicker(const char* name) const;
    // "Save this ball as a tattoo".
    void saveSelectedBallAsTattoo();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildRenderingMenu();
    void keepUnbuiltControlsDisabled();
    void toggleDisplayOption(DisplayOption bit, bool on);
    void updatePickNumberCaption();
    void loadAnimation(int animation);
    void showBallMenu(int ball, const QPoint& globalPos);
    void updateTitle();
    void rebuildDescriptionsMenu();
    void checkOpenDescription();
    void afterEdit(unsigned refreshes);
    void reportEditFailure(const QString& what, std::exception_ptr error);
    void installBreed(std::unique_ptr<EditorBreed> breed);
    PaintToolState paintToolState() const;
    void installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders);
    // main_window_tools.cpp
    void wireTools();
    void addBallMenuItems(QMenu& menu, int ball);
    void toolsBreedInstalled();
    void followNumbering(const NumberingChange& change, bool undo);
    void refreshTrialPaintBalls();
    void cameraMovedForPaintTools();
    void rebuildTrialTattoo();
    void placeTrialTattoo();
    void fillBrushTextures();
    void showHoveredBall(std::optional<int> ball);
    void toolKey(int digit);
    void categoryKey(int category);
    // The pages (main_window_pages.cpp).
    void buildPages();
    void setPagesDocument(BreedDocument* document);
    void refreshPages();
    // An edit of a page through the undo stack; raises what the edit raised,
    // nothing changed then.
    void pushPageEdit(std::unique_ptr<EditCommand> edit);
    void highlightBall(int ball);
    std::optional<TextureEditResult> runTextureEditorOn(const tLNZtexturelist& record);

    Services services_;
    std::unique_ptr<Notifier> notifier_;

    std::unique_ptr<EditorBreed> breed_;
    // The description resources of the open file, in stored order.
    std::vector<DescriptionEntry> descriptions_;
    QUndoStack* undoStack_ = nullptr;
    EditUndoCommand* newestEdit_ = nullptr;
    std::uint16_t displayOptions_ = kDefaultDisplayOptions;
    int toolCode_ = 1;
    int toolCategory_ = 0;
    int lineStart_ = -1;
    int selectedBall_ = -1;
    OrbitCamera orbit_;
    TGr3DCamera camera_;
    QPoint lastMouse_{-1, -1};
    bool toolHasPress_ = false;
    bool ballInStatus_ = false;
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
    QMenu* descriptionsMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    QAction* framePetAction_ = nullptr;
    std::array<QAction*, 5> viewActions_{};
    QAction* animateAction_ = nullptr;
    QAction* standingAction_ = nullptr;
    QAction* prancingAction_ = nullptr;
    QAction* customAction_ = nullptr;
    QAction* previousAnimation_ = nullptr;
    QAction* nextAnimation_ = nullptr;
    QAction* pickNumber_ = nullptr;
    QAction* drawLinesBeforeBalls_ = nullptr;
    std::array<QAction*, 9> displayActions_{};

    // The edit tools' state (main_window_tools.cpp).
    QAction* mirrorAction_ = nullptr;
    int hoveredBall_ = -1;
    std::vector<std::unique_ptr<TLNZPaintball>> trialPaintBalls_;
    PaintToolState::Location trialLocation_ = PaintToolState::Location::First;
    std::unique_ptr<TTattoo> tattoo_;
    TattooAddPage* tattooPage_ = nullptr;

    TfrmAbout* about_ = nullptr;
    TfrmAnimPick* animPick_ = nullptr;
    TfrmIDNumber* idDialog_ = nullptr;
    TfrmSettings* settingsDialog_ = nullptr;
    HelpWindow* help_ = nullptr;

    TexturesPage* texturesPage_ = nullptr;
    TextureEditPrompts textureEditPrompts_;
};

}  // namespace furloom::app
