/*
 * Connects the viewer widget with the open breed, the orbit camera, the tools and the status bar.
 * A left press is offered to the current tool first; if the tool declines, the drag turns the
 * camera, and each camera change passes through placeCamera(). A timer looks under the pointer at
 * intervals, shows the ball's name and tells the tools where the pointer rests. The breed and the
 * tools may both be absent, so they are tested before use. Display options and the genetic colour
 * are kept here too, so they outlast a single breed.
 */
#include "view/viewer_controller.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>

#include "document/editor_breed.h"
#include "editing/document/framing.h"
#include "editing/document/refresh.h"
#include "tools/tool_controller.h"
#include "view/viewer_widget.h"

namespace furloom::app {

ViewerController::ViewerController(ViewerWidget& viewer, QStatusBar& status, QObject* parent)
    : QObject(parent), viewer_(viewer), status_(status) {
    setObjectName(QStringLiteral("viewerController"));
    connect(&viewer_, &ViewerWidget::viewerMouseDown, this, &ViewerController::mouseDown);
    connect(&viewer_, &ViewerWidget::viewerMouseMove, this, &ViewerController::mouseMove);
    // The lambda drops the signal's arguments, as mouseUp() takes none.
    connect(&viewer_, &ViewerWidget::viewerMouseUp, this, [this] { mouseUp(); });
    connect(&viewer_, &ViewerWidget::viewerMouseWheel, this, &ViewerController::wheel);
    connect(&viewer_, &ViewerWidget::viewerLeft, this, &ViewerController::pointerLeft);
    hoverTimer_.setObjectName(QStringLiteral("petz3dpicktimer"));
    hoverTimer_.setParent(this);
    hoverTimer_.setInterval(kHoverPeriodMs);
    connect(&hoverTimer_, &QTimer::timeout, this, &ViewerController::pickUnderPointer);
    // The timer runs from construction on; without a breed or a scene its handler returns at once.
    hoverTimer_.start();
    viewer_.setFocusPolicy(Qt::ClickFocus);
}

// Accepts null, which clears the viewer's scene. The breed isn't owned here, so it must be
// replaced through this method before it is destroyed.
void ViewerController::showBreed(EditorBreed* breed) {
    breed_ = breed;
    if (breed_) {
        // The breed gets the address of this controller's camera and a callback that uses this
        // controller, so both must live as long as the breed may use them.
        breed_->showThrough(&camera_, [this] { repaint(); });
        // Carries the chosen colour over to the newly shown breed, and skips the scene refresh
        // when the colour already matches.
        if (breed_->model().GeneticColour != geneticColour_) {
            breed_->model().GeneticColour = geneticColour_;
            breed_->refresh(kRefreshScene);
        }
    }
    viewer_.setScene(breed_);
}

void ViewerController::setGeneticColour(int colour) {
    // Stored even without a breed, so that showBreed() can apply it to the next one.
    geneticColour_ = colour;
    if (!breed_) return;
    breed_->model().GeneticColour = colour;
    breed_->refresh(kRefreshScene);
    repaint();
}

// update() only schedules painting, so several calls in one pass through the event loop end in a
// single paint.
void ViewerController::repaint() { viewer_.update(); }

// Copies the orbit into the camera. Code that changes orbit_ must call this afterwards, or the
// picture and the tools keep the old viewpoint.
void ViewerController::placeCamera() {
    orbit_.place(camera_);
    // The paint ball tools' preview (add) and highlight (delete) face the camera.
    if (tools_) tools_->cameraMoved();
    repaint();
}

void ViewerController::framePet() {
    if (!breed_) return;
    // The namespace is spelled out because inside this method the plain name finds the member
    // function. A width or height of 0, as before layout, is raised to 1 so that the framing has a
    // usable size.
    const PetFraming framing =
        furloom::framePet(breed_->model(), std::max(1, viewer_.width()), std::max(1, viewer_.height()));
    orbit_.frame(framing.Target.x, framing.Target.y, framing.Target.z, framing.Distance);
    placeCamera();
}

void ViewerController::setView(OrbitCamera::View view) {
    orbit_.setView(view);
    placeCamera();
}

// Stores the options and passes them to the breed, but neither refreshes nor repaints;
// toggleDisplayOption() adds those steps.
void ViewerController::setDisplayOptions(std::uint16_t options) {
    displayOptions_ = options;
    if (breed_) breed_->setDisplayOptions(options);
}

void ViewerController::toggleDisplayOption(DisplayOption bit, bool on) {
    // The bit operations promote to int, hence the casts back to 16 bits. Clearing with the
    // complement leaves the other options as they were.
    setDisplayOptions(on ? static_cast<std::uint16_t>(displayOptions_ | bit)
                         : static_cast<std::uint16_t>(displayOptions_ & ~bit));
    if (!breed_) return;
    // The refresh depends on the option: omitted balls need a rebuild as well as the scene,
    // projections need the frame, and the others need the scene alone.
    if (bit == kShowOmittedBalls) {
        breed_->refresh(kRefreshRebuild | kRefreshScene);
    } else if (bit == kUseProjections) {
        breed_->refresh(kRefreshFrame);
    } else {
        breed_->refresh(kRefreshScene);
    }
    repaint();
}

void ViewerController::addViewActions(QMenu& menu, QWidget& window) {
    QAction* frame = menu.addAction(QStringLiteral("Frame Pet"));
    frame->setObjectName(QStringLiteral("FramePet1"));
    frame->setShortcuts({QKeySequence(Qt::Key_F), QKeySequence(Qt::Key_Home)});
    connect(frame, &QAction::triggered, this, &ViewerController::framePet);
    // The keys work with the menu closed and while it is disabled only
    // through the window, which carries them too.
    window.addAction(frame);
    menu.addSeparator();
    struct Item {
        OrbitCamera::View view;
        const char* caption;
        const char* name;
        Qt::Key key;
    };
    static constexpr Item kViews[] = {
        {OrbitCamera::View::Front, "Front", "ViewFront1", Qt::Key_1},
        {OrbitCamera::View::Back, "Back", "ViewBack1", Qt::Key_2},
        {OrbitCamera::View::Left, "Left", "ViewLeft1", Qt::Key_3},
        {OrbitCamera::View::Right, "Right", "ViewRight1", Qt::Key_4},
        {OrbitCamera::View::Top, "Top", "ViewTop1", Qt::Key_5},
    };
    for (const Item& item : kViews) {
        QAction* a = menu.addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        // The fixed views use Ctrl with 1 to 5, while framing uses the bare keys F and Home.
        a->setShortcut(QKeySequence(Qt::CTRL | item.key));
        const OrbitCamera::View view = item.view;
        connect(a, &QAction::triggered, this, [this, view] { setView(view); });
        window.addAction(a);
    }
}

void ViewerController::addDisplayActions(QMenu& menu) {
    struct Item {
        DisplayOption bit;
        const char* caption;
        const char* name;
    };
    static constexpr Item kItems[] = {
        {kShowAddBalls, "Show Add Balls", "ShowAddBalls1"},
        {kShowLines, "Show Lines", "ShowLines1"},
        {kShowOmittedBalls, "Show Omitted Balls", "ShowOmittedBalls1"},
        {kShowMainBalls, "Show Main Balls", "ShowMainBalls1"},
        {kShowPaintBalls, "Show Paint Balls", "ShowPaintBalls1"},
        {kUseProjections, "Use Projections", "UseProjections1"},
        {kShowTextures, "Show Textures", "ShowTextures1"},
        {kShowOutlines, "Show Outlines", "ShowOutlines1"},
        {kShowFuzz, "Show Fuzz", "ShowFuzz1"},
    };
    std::size_t i = 0;
    for (const Item& item : kItems) {
        QAction* a = menu.addAction(QString::fromLatin1(item.caption));
        a->setObjectName(QString::fromLatin1(item.name));
        a->setCheckable(true);
        a->setChecked((kDefaultDisplayOptions & item.bit) != 0);
        // The bit travels with the action, so checkDisplayOptions() can tell which option an entry
        // stands for without relying on the order.
        a->setData(static_cast<uint>(item.bit));
        const DisplayOption bit = item.bit;
        connect(a, &QAction::triggered, this, [this, bit](bool on) { toggleDisplayOption(bit, on); });
        // The array must have a place for every row of kItems; at() throws if a row is added
        // without enlarging it.
        displayActions_.at(i++) = a;
    }
    // This isn't one of the display option bits: it goes straight to the viewer and stays out of
    // displayActions_, so checkDisplayOptions() doesn't touch it.
    QAction* linesFirst = menu.addAction(QStringLiteral("Draw Lines before Balls"));
    linesFirst->setObjectName(QStringLiteral("DrawLinesbeforeBalls1"));
    linesFirst->setCheckable(true);
    linesFirst->setChecked(true);
    connect(linesFirst, &QAction::triggered, &viewer_, &ViewerWidget::setLinesBeforeBalls);
}

// Brings the check marks in line with displayOptions_, leaving the mark of Show Fuzz as it was.
// setChecked() doesn't emit triggered, so no option is toggled again. The actions must have been
// made by addDisplayActions() first.
void ViewerController::checkDisplayOptions() {
    for (QAction* a : displayActions_) {
        const auto bit = static_cast<DisplayOption>(a->data().toUInt());
        if (bit != kShowFuzz) a->setChecked((displayOptions_ & bit) != 0);
    }
}

std::optional<int> ViewerController::ballAt(int x, int y, bool includeGhosted) const {
    return viewer_.pickBall(x, y, includeGhosted);
}

std::optional<int> ViewerController::lineAt(int x, int y) const { return viewer_.pickLine(x, y); }

void ViewerController::showBallName(const QString& name) {
    status_.showMessage(name);
    // Marks the text in the status bar as a ball's name, which pointerLeft() may remove;
    // showMessage() clears the mark so that other text stays.
    ballInStatus_ = true;
}

void ViewerController::showMessage(const QString& text) {
    status_.showMessage(text);
    ballInStatus_ = false;
}

void ViewerController::clearMessage() {
    status_.clearMessage();
    ballInStatus_ = false;
}

void ViewerController::pointerLeft() {
    // Only the ball's name goes; the hints of menus and buttons stay theirs.
    if (ballInStatus_) clearMessage();
}

// Draws a square around the ball's projected centre. No ball, a number outside the cache or a
// centre the camera can't project leaves the outline empty, which removes the earlier one.
void ViewerController::outlineBall(std::optional<int> ball) {
    std::optional<QRect> outline;
    if (breed_ && ball && *ball >= 0 && *ball < static_cast<int>(breed_->model().BallCache.size())) {
        const TCachedBall& c = *breed_->model().BallCache[static_cast<std::size_t>(*ball)];
        const TVector3 centre{static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)};
        int x = 0, y = 0;
        if (camera_.ProjectWorld(centre, x, y)) {
            const double depth = camera_.WorldToCamera(centre).z;
            // Half the ball's size is projected at its depth, with a minimum of 3 pixels so that a
            // distant ball still gets a visible outline.
            const int r = std::max(3, camera_.ProjectSize(static_cast<float>(depth), c.Size / 2.0f, 0).first);
            // A centre of (100, 80) with r = 10 gives a square from (90, 70), 20 pixels on each
            // side.
            outline = QRect(x - r, y - r, 2 * r, 2 * r);
        }
    }
    viewer_.setHoverOutline(outline);
}

// Asks for the global pointer position instead of waiting for mouse events, because animation or a
// camera change can put another ball under a pointer that hasn't moved.
void ViewerController::pickUnderPointer() {
    if (!breed_ || !viewer_.scene()) return;
    const QPoint p = viewer_.mapFromGlobal(QCursor::pos());
    // The last pixel inside is width - 1: in a viewer 400 wide, x = 399 is still picked and 400
    // counts as outside. The tools are then told of neither ball nor pointer.
    if (p.x() < 0 || p.y() < 0 || p.x() > viewer_.width() - 1 || p.y() > viewer_.height() - 1) {
        pointerLeft();
        if (tools_) tools_->pointerRests(std::nullopt, std::nullopt);
        return;
    }
    const auto ball = viewer_.pickBall(p.x(), p.y(), false);
    if (ball) {
        showBallName(breed_->displayName(*ball));
    } else {
        pointerLeft();
    }
    // Called with an empty ball too, so that a tool learns when the pointer rests beside the pet.
    if (tools_) tools_->pointerRests(ball, ToolPointer{p.x(), p.y(), Qt::NoModifier});
}

void ViewerController::mouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    // Remembered before the tool is asked, so that a declined press already has its starting point
    // for turning the camera.
    lastMouse_ = QPoint(x, y);
    toolHasPress_ = false;
    if (button == Qt::LeftButton) {
        if (breed_ && tools_ && tools_->press(ToolPointer{x, y, modifiers})) {
            // The tool owns this press: the drag that follows is the tool's, not the camera's.
            toolHasPress_ = true;
            lastMouse_ = QPoint(-1, -1);
        }
    } else if (button == Qt::RightButton) {
        // The menu opens only over a ball, and its position is converted because menus are placed
        // in screen coordinates.
        if (const auto ball = viewer_.pickBall(x, y, false); ball && tools_) {
            tools_->showBallMenu(*ball, viewer_.mapToGlobal(QPoint(x, y)));
        }
    }
}

void ViewerController::mouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (!(buttons & Qt::LeftButton)) return;
    // Ownership was settled at the press and holds until the release, so one drag never switches
    // between tool and camera.
    if (toolHasPress_) {
        if (tools_) tools_->drag(ToolPointer{x, y, modifiers});
        return;
    }
    // The point (-1, -1) means that no camera drag is under way.
    if (lastMouse_ == QPoint(-1, -1)) return;
    orbit_.drag(lastMouse_.x(), lastMouse_.y(), x, y);
    placeCamera();
    // Moves on with every event, so each call to drag() covers just the distance since the last
    // one.
    lastMouse_ = QPoint(x, y);
}

// The tool hears of the release only if it took the press. Both fields are then reset, so the next
// move can't continue an old drag.
void ViewerController::mouseUp() {
    if (toolHasPress_ && tools_) tools_->release();
    toolHasPress_ = false;
    lastMouse_ = QPoint(-1, -1);
}

void ViewerController::wheel(int delta) {
    orbit_.wheel(delta);
    placeCamera();
}

}  // namespace furloom::app
