#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include <QObject>
#include <QPoint>
#include <QTimer>

#include "model/breed.h"
#include "render/camera.h"
#include "view/orbit_camera.h"

class QAction;
class QMenu;
class QStatusBar;
class QWidget;

namespace furloom::app {

class EditorBreed;
class ToolController;
class ViewerWidget;

// The viewer's behaviour: the orbit camera around the pet (drag, wheel,
// framing, the fixed views), what it shows (the display options), the mouse
// (handed to the tools first) and the hover pick that names the ball under
// the pointer in the status bar.
class ViewerController : public QObject {
    Q_OBJECT
public:
    static constexpr int kHoverPeriodMs = 150;

    ViewerController(ViewerWidget& viewer, QStatusBar& status, QObject* parent);

    // The tools take the left button first and hear where the pointer rests.
    void setTools(ToolController* tools) { tools_ = tools; }
    // The breed to show (null: none).
    void showBreed(EditorBreed* breed);

    ViewerWidget& viewer() const { return viewer_; }
    const OrbitCamera& orbit() const { return orbit_; }
    const TGr3DCamera& camera() const { return camera_; }
    void repaint();

    // The camera at the orbit's eye; the paint tools follow it.
    void placeCamera();
    // Aims the camera at the whole pet in the current frame.
    void framePet();
    void setView(OrbitCamera::View view);

    // What the viewer shows; copied into the breed whenever it changes.
    std::uint16_t displayOptions() const { return displayOptions_; }
    void setDisplayOptions(std::uint16_t options);
    // The palette colour balls of colour -1 are drawn in (-1: black); every
    // breed shown gets it.
    int geneticColour() const { return geneticColour_; }
    void setGeneticColour(int colour);
    // The "View" menu: "Frame Pet" and the fixed views (their keys work
    // through window too, with the menu closed).
    void addViewActions(QMenu& menu, QWidget& window);
    // The display options of the "Rendering" menu and "Draw Lines before Balls".
    void addDisplayActions(QMenu& menu);
    // Sets the check marks of the display options from what is shown
    // ("Show Fuzz" keeps its own).
    void checkDisplayOptions();

    std::optional<int> ballAt(int x, int y, bool includeGhosted) const;
    std::optional<int> lineAt(int x, int y) const;
    // A ball's name in the status bar; it goes when the pointer leaves the pet.
    void showBallName(const QString& name);
    // Another message; it stays until replaced or cleared.
    void showMessage(const QString& text);
    void clearMessage();
    // A circle around ball n as drawn (none takes it away).
    void outlineBall(std::optional<int> ball);

    // The hover pick, run by the timer: names the ball under the pointer and
    // tells the tools where it rests.
    void pickUnderPointer();

private:
    void mouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void mouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void mouseUp();
    void wheel(int delta);
    void pointerLeft();
    void toggleDisplayOption(DisplayOption bit, bool on);

    ViewerWidget& viewer_;
    QStatusBar& status_;
    ToolController* tools_ = nullptr;
    EditorBreed* breed_ = nullptr;
    OrbitCamera orbit_;
    TGr3DCamera camera_;
    std::uint16_t displayOptions_ = kDefaultDisplayOptions;
    int geneticColour_ = -1;
    std::array<QAction*, 9> displayActions_{};
    QPoint lastMouse_{-1, -1};
    bool toolHasPress_ = false;
    bool ballInStatus_ = false;
    QTimer hoverTimer_;
};

}  // namespace furloom::app
