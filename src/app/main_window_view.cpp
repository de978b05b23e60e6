// The camera, the animation and the mouse on the viewer.
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QWidgetAction>

#include "anim_pick_dialog.h"
#include "editing/document/framing.h"
#include "editing/document/refresh.h"
#include "main_window.h"
#include "tool_bar_row.h"
#include "viewer_widget.h"

#include <QSpinBox>

namespace furloom::app {

namespace {

// Milliseconds between two steps, so at most about 11 frames a second.
constexpr int kAnimationPeriodMs = 90;
constexpr int kStandingAnimation = 0;
constexpr int kPrancingAnimation = 211;

}  // namespace

void MainWindow::repositiongrcamera() {
    // Must come first: it writes the new position into camera_, from which the paint tools then
    // work out their directions. Framing, fixed views, dragging and the wheel all end in this
    // method.
    orbit_.place(camera_);
    // The paint ball tools' preview (add) and highlight (delete) face the camera.
    cameraMovedForPaintTools();
    if (viewer_) viewer_->update();
}

void MainWindow::framePet() {
    if (!breed_) return;
    // A viewer without a size yet reports 0, so both sides are raised to at least 1 pixel.
    const PetFraming framing = furloom::framePet(breed_->model(), std::max(1, viewer_->width()), std::max(1, viewer_->height()));
    orbit_.frame(framing.Target.x, framing.Target.y, framing.Target.z, framing.Distance);
    repositiongrcamera();
}

void MainWindow::setView(OrbitCamera::View view) {
    orbit_.setView(view);
    repositiongrcamera();
}

// ---- Animation --------------------------------------------------------------

void MainWindow::loadAnimation(int animation) {
    if (!breed_) return;
    // A missing animation is told to the user by the model and changes nothing.
    if (breed_->loadAnimation(animation)) breed_->refresh(kRefreshFrame);
    // Runs after a failed load too; the caption then shows the animation that is still current.
    updatePickNumberCaption();
    viewer_->update();
}

void MainWindow::updatePickNumberCaption() {
    // The number appears only while the button is enabled, which is the case after chooseCustom.
    if (pickNumber_->isEnabled() && breed_) {
        pickNumber_->setText(QStringLiteral("Pick Number (%1)...").arg(breed_->currentAnimation()));
    } else {
        pickNumber_->setText(QStringLiteral("Pick Number..."));
    }
}

void MainWindow::chooseStanding() {
    standingAction_->setChecked(true);
    // Disabled before the load, because the caption is chosen by the button's enabled state.
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(false);
    loadAnimation(kStandingAnimation);
    // Needed besides the call in loadAnimation, which returns early without a breed and would
    // leave the old number standing.
    updatePickNumberCaption();
}

void MainWindow::choosePrancing() {
    prancingAction_->setChecked(true);
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(false);
    loadAnimation(kPrancingAnimation);
    updatePickNumberCaption();
}

void MainWindow::chooseCustom() {
    customAction_->setChecked(true);
    // No animation is loaded here, so the current one stays and becomes the starting point for the
    // previous and next buttons.
    for (QAction* a : {previousAnimation_, nextAnimation_, pickNumber_}) a->setEnabled(true);
    updatePickNumberCaption();
}

void MainWindow::previousAnimation() {
    if (breed_ && breed_->currentAnimation() > 0) loadAnimation(breed_->currentAnimation() - 1);
}

void MainWindow::nextAnimation() {
    // The last number is the count minus 1: with 5 animations the step from 3 to 4 is made and the
    // one from 4 is not.
    if (breed_ && breed_->currentAnimation() < breed_->animationCount() - 1) {
        loadAnimation(breed_->currentAnimation() + 1);
    }
}

void MainWindow::pickAnimationNumber() {
    if (!breed_) return;
    // The range is set before the value, since a spin box clips its value to the range it has. The
    // maximum stays at 0 when there are no animations.
    animPick_->numberField()->setRange(0, std::max(0, breed_->animationCount() - 1));
    animPick_->numberField()->setValue(breed_->currentAnimation());
    if (services_.prompts->exec(*animPick_) == QDialog::Accepted) loadAnimation(animPick_->numberField()->value());
}

void MainWindow::setAnimate(bool on) {
    settings_.animate = on;
    if (on) {
        animTimer_.start(kAnimationPeriodMs);
        return;
    }
    animTimer_.stop();
    if (breed_) {
        // Switching off also goes back to the first frame, so the pet does not stop in
        // mid-movement.
        breed_->setFrame(0);
        breed_->refresh(kRefreshFrame);
        viewer_->update();
    }
}

void MainWindow::animationTick() {
    // Stopped during the work and started again at the end, so a slow refresh is still followed by
    // a full 90 ms pause.
    animTimer_.stop();
    if (animateAction_->isChecked() && breed_) {
        breed_->nextFrame();
        breed_->refresh(kRefreshFrame);
        viewer_->update();
    }
    animTimer_.start(kAnimationPeriodMs);
}

void MainWindow::petz3dpicktimerTimer() {
    if (!breed_ || !viewer_->scene()) return;
    const QPoint p = viewer_->mapFromGlobal(QCursor::pos());
    // In a viewer 400 pixels wide, x = 399 is still inside and 400 is not. Outside, both the
    // ball's name and its outline are taken away.
    if (p.x() < 0 || p.y() < 0 || p.x() > viewer_->width() - 1 || p.y() > viewer_->height() - 1) {
        viewerLeft();
        showHoveredBall(std::nullopt);
        return;
    }
    const auto ball = viewer_->pickBall(p.x(), p.y(), false);
    if (ball) {
        statusBar()->showMessage(breed_->displayName(*ball));
        ballInStatus_ = true;
    } else {
        viewerLeft();
    }
    // Comes after the name has been written, because a pending line puts its own hint over it.
    showHoveredBall(ball);
    // The call comes from a timer and not from a mouse event, so no modifier keys are passed on.
    if (Tool* tool = toolForCode(toolCode_)) tool->hover(*this, ToolPointer{p.x(), p.y(), Qt::NoModifier});
}

// ---- Viewer mouse -----------------------------------------------------------

std::optional<int> MainWindow::ballAt(int x, int y, bool includeGhosted) const {
    return viewer_->pickBall(x, y, includeGhosted);
}

std::optional<int> MainWindow::lineAt(int x, int y) const { return viewer_->pickLine(x, y); }

void MainWindow::repaintView() { viewer_->update(); }

void MainWindow::viewerMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    lastMouse_ = QPoint(x, y);
    toolHasPress_ = false;
    if (button == Qt::LeftButton) {
        Tool* tool = toolForCode(toolCode_);
        if (breed_ && tool && tool->press(*this, ToolPointer{x, y, modifiers})) {
            // The tool owns this press: the drag that follows is the tool's, not the camera's.
            toolHasPress_ = true;
            // The position (-1, -1) stands for no camera drag in progress; viewerMouseMove ignores
            // moves while it is set.
            lastMouse_ = QPoint(-1, -1);
        }
    } else if (button == Qt::RightButton) {
        if (const auto ball = viewer_->pickBall(x, y, false)) showBallMenu(*ball, viewer_->mapToGlobal(QPoint(x, y)));
    }
}

void MainWindow::viewerMouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    if (!(buttons & Qt::LeftButton)) return;
    if (toolHasPress_) {
        if (Tool* tool = toolForCode(toolCode_)) tool->drag(*this, ToolPointer{x, y, modifiers});
        return;
    }
    if (lastMouse_ == QPoint(-1, -1)) return;
    // The camera turns by the step since the last move: going from x = 10 to 14 and then to 20
    // gives steps of 4 and 6. The position is therefore stored anew below.
    orbit_.drag(lastMouse_.x(), lastMouse_.y(), x, y);
    repositiongrcamera();
    lastMouse_ = QPoint(x, y);
}

void MainWindow::viewerMouseUp() {
    // A tool gets a release only if it took the press before.
    if (toolHasPress_) {
        if (Tool* tool = toolForCode(toolCode_)) tool->release(*this);
    }
    toolHasPress_ = false;
    lastMouse_ = QPoint(-1, -1);
}

void MainWindow::viewerMouseWheel(int delta) {
    orbit_.wheel(delta);
    repositiongrcamera();
}

void MainWindow::viewerLeft() {
    // Only the ball's name goes; the hints of menus and buttons stay theirs.
    if (!ballInStatus_) return;
    statusBar()->clearMessage();
    ballInStatus_ = false;
}

void MainWindow::showBallMenu(int ball, const QPoint& globalPos) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("popBall"));
    menu.setProperty("ball", ball);
    QString name = breed_ ? breed_->displayName(ball) : QString::number(ball);
    name.remove(QLatin1Char('&'));
    auto* title = new QLabel(name, &menu);
    title->setObjectName(QStringLiteral("lblBallName"));
    title->setStyleSheet(QStringLiteral("color: blue; padding: 2px 4px;"));
    auto* titleAction = new QWidgetAction(&menu);
    titleAction->setDefaultWidget(title);
    // The title is only a heading, so it must not be selectable like a command.
    titleAction->setEnabled(false);
    menu.addAction(titleAction);
    menu.addSeparator();
    addBallMenuItems(menu, ball);
    // Has no handler of its own; choosing it just closes the menu.
    menu.addAction(QStringLiteral("Cancel"));
    // Blocks until the menu is closed, so the menu can live on the stack while its commands run.
    menu.exec(globalPos);
}

}  // namespace furloom::app
