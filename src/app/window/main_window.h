#pragma once
#include <memory>
#include <string>

#include <QMainWindow>

#include "settings/editor_settings.h"
#include "window/user_prompts.h"

class QAction;
class QListWidget;
class QMenu;

namespace furloom {
class GameInstallation;
}

namespace furloom::app {

class AboutDialog;
class AnimationController;
class DocumentManager;
class HelpWindow;
class RecentFilesMenu;
class SettingsDialog;
class SidePages;
class ToolBarRow;
class ToolController;
class TimelineBar;
class ToolOptionsArea;
class ViewerController;

// The editor window. It lays out the tool row, the viewer, the tool options,
// the log and the pages, builds the menus, keeps the title and the settings,
// and wires the parts that do the work together: the document manager (the
// open breed and its history), the viewer and animation controllers and the
// tool controller. Controls are found by their object names.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    struct Services {
        std::unique_ptr<UserPrompts> prompts;  // none: the system's message boxes and dialogs
        bool useRegistry = true;               // read the game's registry when detecting
    };

    MainWindow();
    explicit MainWindow(Services services, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Appends a line to the log, selected and scrolled to the top.
    void log(const QString& message);
    // The description's parse problems, as log lines.
    void reportParseProblem(int kind, const QString& section, const QString& message, int line);

    // Opens a breed file (its usual description); the unsaved-changes question comes first.
    void openFile(const QString& path);
    // Opens one description of a breed file (the usual one for an empty name),
    // without asking about unsaved changes. On failure the breed that was open
    // stays open as it was; false then.
    bool openBreed(const QString& path, const std::u16string& descriptionName = {});
    // The editing controls and the menus that need a breed.
    void setControlsEnabled(bool on);

    // The settings kept between runs (the game folders).
    EditorSettings& settings() { return settings_; }
    // Detects the game from the configured folders and writes the outcome to the log.
    void detectInstallation();
    // Detects the game in the demo folder for this session only: the user's
    // configured folders are neither changed nor overwritten at exit.
    void useDemoInstallation(const QString& folder);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    void buildFileMenu();
    void buildEditMenu();
    void wire();
    void startUp();
    void closeBreed();
    void showOpenedBreed();
    void updateTitle();
    void rebuildDescriptionsMenu();
    void chooseDescription(const std::u16string& name);
    void checkOpenDescription();
    void showBallInText(int ball);
    void openFileDialog();
    void showSettingsDialog();
    HelpWindow& helpWindow();
    void saveSettings();
    // View > "Genetic Colour…": the colour for balls the game colours from genes.
    void chooseGeneticColour();
    void installInstallation(std::unique_ptr<GameInstallation> installation, bool keepFolders);

    Services services_;
    EditorSettings settings_;

    DocumentManager* documents_ = nullptr;
    ViewerController* viewer_ = nullptr;
    AnimationController* animation_ = nullptr;
    ToolController* tools_ = nullptr;

    ToolBarRow* toolRow_ = nullptr;
    ToolOptionsArea* toolOptions_ = nullptr;
    TimelineBar* timeline_ = nullptr;
    QListWidget* log_ = nullptr;
    SidePages* sidePages_ = nullptr;
    RecentFilesMenu* recent_ = nullptr;

    QMenu* renderingMenu_ = nullptr;
    QMenu* breedMenu_ = nullptr;
    QMenu* viewMenu_ = nullptr;
    QMenu* openRecentMenu_ = nullptr;
    QMenu* descriptionsMenu_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;

    AboutDialog* about_ = nullptr;
    SettingsDialog* settingsDialog_ = nullptr;
    HelpWindow* help_ = nullptr;
};

}  // namespace furloom::app
