// The edit tools in the window: their options, the undo road of their edits,
// the ball pop-up menu's commands, the paint ball and tattoo pages, the
// "Eyes" page, the mirror toggle and the tool keys.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QSpinBox>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>
#include <QUndoStack>

#include "colour_picker.h"
#include "crash_report.h"
#include "description/ball_records.h"
#include "description/list_records.h"
#include "edit_undo_command.h"
#include "editing/tools/eyes_page.h"
#include "editing/textures/texture_list_display.h"
#include "editing/tattoos/tattoo_placement.h"
#include "editing/tools/tool_edits.h"
#include "main_window.h"
#include "texture_list_widgets.h"
#include "model/breed.h"
#include "side_pages.h"
#include "tattoo_actions.h"
#include "tattoo_add_page.h"
#include "tattoo_locations.h"
#include "tattoo_pick_dialog.h"
#include "tattoo_settings_dialog.h"
#include "tool_bar_row.h"
#include "tool_options_area.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

// A tool's edit on the undo stack: after every redo and undo the window's
// selections follow the edit's renumbering, before the view is refreshed. An
// edit that changed nothing is dropped by undoing it once.
class ToolUndoCommand : public EditUndoCommand {
public:
    using Follow = std::function<void(const NumberingChange&, bool undo)>;

    // The base is constructed before result_, follow_ and after_, so the callback handed to it
    // here must not run until the constructor has finished: it reads all three through this.
    ToolUndoCommand(BreedDocument& document, std::unique_ptr<EditCommand> edit,
                    std::shared_ptr<const ToolResult> result, Follow follow, AfterChange afterChange,
                    OnFailure onFailure)
        : EditUndoCommand(
              document, std::move(edit),
              [this](unsigned refreshes) {
                  if (result_ && follow_) follow_(result_->Numbering, undoing_);
                  if (after_) after_(refreshes);
              },
              std::move(onFailure)),
          result_(std::move(result)),
          follow_(std::move(follow)),
          after_(std::move(afterChange)) {}

    void redo() override {
        // Set before the base call, because the callback that runs inside it reads undoing_ to
        // choose the direction of the renumbering. QUndoStack::push also comes through here for
        // the first run of an edit.
        undoing_ = false;
        EditUndoCommand::redo();
    }
    void undo() override {
        undoing_ = true;
        EditUndoCommand::undo();
        // The stack deletes a command that is obsolete after its undo.
        if (dropOnUndo_) setObsolete(true);
    }
    // Only sets a flag; the command leaves the stack at its next undo, so the caller has to undo
    // it right afterwards.
    void dropOnUndo() { dropOnUndo_ = true; }

private:
    // Shared with runToolEdit, which reads the log and the Changed flag from the same object once
    // the edit has run.
    std::shared_ptr<const ToolResult> result_;
    Follow follow_;
    AfterChange after_;
    bool undoing_ = false;
    bool dropOnUndo_ = false;
};

// A placeholder frame of the tool pages gives its place to a real picker.
TPetzColourPicker* replaceSlot(QWidget* root, const char* name, bool allowNone, int value) {
    auto* slot = root->findChild<QWidget*>(QString::fromLatin1(name));
    // A page without this frame gives nullptr, so callers test the result before they connect
    // anything to it.
    if (!slot) return nullptr;
    // A slot that already holds a picker is returned as it is; allowNone and value are not applied
    // to it again.
    if (auto* picker = qobject_cast<TPetzColourPicker*>(slot)) return picker;
    QWidget* parent = slot->parentWidget();
    auto* picker = makeColourPicker(parent, name, allowNone, value);
    if (parent && parent->layout()) {
        // replaceWidget hands back the layout item of the old widget and gives up ownership of it,
        // so it is deleted here. The widget itself is not deleted with it.
        delete parent->layout()->replaceWidget(slot, picker, Qt::FindChildrenRecursively);
    }
    slot->hide();
    slot->deleteLater();
    // deleteLater waits for the event loop, so the frame lives on for a moment. Without its name a
    // widget lookup can no longer find it in place of the picker.
    slot->setObjectName(QString());
    return picker;
}

// Takes the plain result of a lookup, so null is accepted and ignored.
void markBuilt(QWidget* widget) {
    if (!widget) return;
    widget->setProperty(kNotBuiltProperty, false);
    widget->setToolTip(QString());
}

// Gives null when the name is missing or belongs to a widget of another type; callers test the
// pointer instead of assuming that a page has the control.
template <typename T>
T* child(const QWidget* root, const char* name) {
    return root->findChild<T*>(QString::fromLatin1(name));
}

// A combo box counts only when it is editable, since otherwise no text is typed into it. With no
// focus widget the casts all give null and the answer is false.
bool typingField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || (qobject_cast<QComboBox*>(w) && qobject_cast<QComboBox*>(w)->isEditable());
}

}  // namespace

// ---- The undo road of tool edits ---------------------------------------------

bool MainWindow::runToolEdit(ToolEdit edit) {
    // An edit factory may hand over no edit at all; that counts as nothing done, just like a
    // missing breed.
    if (!breed_ || !edit.Edit) return false;
    // The text and the shared result are taken now, because edit.Edit is moved into the command
    // below and is null afterwards.
    const QString what = QString::fromStdString(edit.Edit->text());
    const std::shared_ptr<const ToolResult> result = edit.Result;
    std::exception_ptr failure;
    auto* command = new ToolUndoCommand(
        breed_->document(), std::move(edit.Edit), result,
        [this](const NumberingChange& change, bool undo) { followNumbering(change, undo); },
        [this](unsigned refreshes) { afterEdit(refreshes); },
        [&failure](std::exception_ptr error) { failure = error; });
    // The stack takes ownership and calls redo at once, so the edit has already been applied or
    // has failed when push returns. That is why the failure, the log and the Changed flag are read
    // only after this line.
    undoStack_->push(command);
    if (failure) {
        reportEditFailure(what, failure);
        return false;
    }
    for (const std::string& line : result->Log) log(QString::fromStdString(line));
    if (!result->Changed) {
        // Nothing was written: no undo step stays behind.
        command->dropOnUndo();
        // The flag must be set before this call, since ToolUndoCommand::undo reads it to mark
        // itself obsolete. The stack then deletes the command, so the pointer must not be used
        // after this line.
        undoStack_->undo();
        return false;
    }
    // The stack still owns the command; this is only a pointer to it. It is reached only by an
    // edit that succeeded and changed something.
    newestEdit_ = command;
    return true;
}

// Moves the ball and paint ball numbers the window remembers to the numbering after an edit, or
// back again on undo. If an edit turns ball 71 into ball 70, a selection of 71 becomes 70 on redo,
// and 70 becomes 71 again on undo. A negative result means there is no such ball any more.
void MainWindow::followNumbering(const NumberingChange& change, bool undo) {
    if (change.identity()) return;
    auto ball = [&](int n) { return undo ? change.ballBefore(n) : change.ball(n); };
    selectedBall_ = ball(selectedBall_);
    // The selected ball may just have disappeared, so the paint ball row is told again whether
    // there is one.
    if (toolCategory_ == 2) toolRow_->setBallSelected(selectedBall_ >= 0);
    if (lineStart_ >= 0) {
        lineStart_ = ball(lineStart_);
        // The ball the line was to start from is gone. lineStart_ is already negative here, so
        // cancelLine recognises the pending line by its hand cursor.
        if (lineStart_ < 0) cancelLine();
    }
    if (hoveredBall_ >= 0) hoveredBall_ = ball(hoveredBall_);
    if (breed_) {
        TBreed& model = breed_->model();
        // This selection lives in the model and is an index of paint balls, so it goes through the
        // paint ball numbering and not the ball numbering.
        if (model.SelectedPaintBall >= 0) {
            model.SelectedPaintBall =
                undo ? change.paintBallBefore(model.SelectedPaintBall) : change.paintBall(model.SelectedPaintBall);
        }
    }
}

// ---- Options ----------------------------------------------------------------

ToolOptions MainWindow::currentToolOptions() const {
    // Fields whose control is missing from the page keep the default that ToolOptions gives them.
    ToolOptions o;
    if (auto* p = colourPicker("pickColour")) o.Colour = p->Value();
    if (auto* r = child<QRadioButton>(toolOptions_, "rdoSizeInc")) o.IncreaseSize = r->isChecked();
    if (auto* s = child<QSpinBox>(toolOptions_, "spnSizechange")) o.SizeChange = s->value();
    if (auto* c = child<QComboBox>(toolOptions_, "cmbbrushtex")) o.Texture = c->currentIndex();
    if (auto* s = child<QSpinBox>(toolOptions_, "spnBrushFuzz")) o.Fuzz = s->value();
    if (auto* c = child<QComboBox>(toolOptions_, "cmbOutlineStyle")) {
        const int i = c->currentIndex();
        // The list starts at index 0 but the styles it offers start at enum value 1, so index 0
        // becomes 1 and index 2 becomes 3. An empty choice, index -1, becomes Unchosen instead of
        // being cast.
        o.OutlineStyle = i < 0 ? BallOutlineStyle::Unchosen : static_cast<BallOutlineStyle>(i + 1);
    }
    if (auto* s = child<QSpinBox>(toolOptions_, "spnBrushThickness")) o.Thickness = s->value();
    if (auto* r = child<QRadioButton>(toolOptions_, "rdoOmitBall")) o.OmitMode = r->isChecked();
    if (auto* r = child<QRadioButton>(toolOptions_, "rdoOverrides")) {
        o.Target = r->isChecked() ? ApplyTo::Overrides : ApplyTo::BaseData;
    }
    return o;
}

PaintBallOptions MainWindow::paintBallOptions() const {
    PaintBallOptions o;
    if (auto* p = colourPicker("pickPaintballColour")) o.Colour = p->Value();
    if (auto* s = child<QSpinBox>(toolOptions_, "spnPaintBallSize")) o.Size = s->value();
    if (auto* s = child<QSpinBox>(toolOptions_, "spnPaintBallFuzz")) o.Fuzz = s->value();
    // Only index 1 means not on top; index 0 and an empty choice (-1) both count as on top.
    if (auto* c = child<QComboBox>(toolOptions_, "cmbPaintBallLocation")) o.OnTop = c->currentIndex() != 1;
    if (auto* c = child<QComboBox>(toolOptions_, "cmbPaintballOutlineType")) {
        // The clamp keeps the cast within 0 to 3: an empty choice (-1) becomes 0, and an index of
        // 5 would become 3.
        o.Outline = static_cast<PaintOutlineStyle>(std::clamp(c->currentIndex(), 0, 3));
    }
    if (auto* s = child<QSpinBox>(toolOptions_, "spnPaintballOutlineSize")) o.OutlineSize = s->value();
    if (auto* p = colourPicker("pickPaintballOutlineColour")) o.OutlineColour = p->Value();
    return o;
}

// A null action counts as mirroring switched off, so edits can ask before the toggle exists.
bool MainWindow::mirrorEditing() const { return mirrorAction_ && mirrorAction_->isChecked(); }

double MainWindow::cameraForwardZ() const { return camera_.Forward.z; }

// The tool options are searched before the side pages, so a name used in both places gives the
// picker of the tool options. The eye pickers are found by the second search. Null if neither has
// it.
TPetzColourPicker* MainWindow::colourPicker(const char* name) const {
    const QString n = QString::fromLatin1(name);
    if (auto* p = toolOptions_->findChild<TPetzColourPicker*>(n)) return p;
    return sidePages_->findChild<TPetzColourPicker*>(n);
}

// Called when a breed is installed, when tool 3 is chosen and after each move on the undo stack,
// so that the list follows the model's textures. Without a breed the list is refreshed with a null
// model.
void MainWindow::fillBrushTextures() {
    if (auto* combo = child<QComboBox>(toolOptions_, "cmbbrushtex")) {
        refreshTexturePicker(*combo, breed_ ? &breed_->model() : nullptr);
    }
}

// ---- Ball tools -------------------------------------------------------------

void MainWindow::applyToolToBalls(const QList<int>& balls) {
    // Only codes 1 to 7 in category 0 are ball tools; the check keeps the cast below from passing
    // any other code to ballToolEdit.
    if (!breed_ || toolCategory_ != 0 || toolCode_ < 1 || toolCode_ > 7) return;
    runToolEdit(ballToolEdit(static_cast<ToolCode>(toolCode_), std::vector<int>(balls.begin(), balls.end()),
                             currentToolOptions(), mirrorEditing()));
}

void MainWindow::omitBall(int ball, bool omitMode) {
    ToolOptions o = currentToolOptions();
    // The menu command decides the mode here, whatever the radio button on the options page says.
    // Both "Omit/Unomit" and "Delete" arrive here and run the DeleteBall tool, with true and false
    // in turn.
    o.OmitMode = omitMode;
    runToolEdit(ballToolEdit(ToolCode::DeleteBall, {ball}, o, mirrorEditing()));
}

void MainWindow::addAddBall(int ball) { runToolEdit(addBallEdit(ball, mirrorEditing())); }

namespace {

// Shared by startLine and showHoveredBall, so that the hint reads the same while the mouse moves
// over the balls.
QString lineStatus(const QString& startName) {
    return QStringLiteral("Adding a line from %1: right-click the ball to connect it to, Esc cancels.").arg(startName);
}

}  // namespace

// Begins the pending state that lasts until connectLine or cancelLine: the start ball, the enabled
// Esc key, the hand cursor and the hint belong together, and cancelLine takes all four back.
void MainWindow::startLine(int ball) {
    lineStart_ = ball;
    if (auto* key = findChild<QShortcut*>(QStringLiteral("keyCancelLine"))) key->setEnabled(true);
    viewer_->setCursor(Qt::PointingHandCursor);
    statusBar()->showMessage(lineStatus(breed_ ? breed_->displayName(ball) : QString::number(ball)));
    // The status bar now holds the hint and not a ball's name, so viewerLeft must not clear it.
    ballInStatus_ = false;
}

void MainWindow::connectLine(int ball) {
    // Copied first, because cancelLine resets lineStart_ to -1. The pending state ends before the
    // edit runs, so followNumbering finds no line to renumber or cancel meanwhile.
    const int start = lineStart_;
    cancelLine();
    if (start >= 0) runToolEdit(addLineEdit(start, ball));
}

void MainWindow::cancelLine() {
    // A pending line shows in two ways, by its start ball and by the hand cursor. followNumbering
    // may have set the start to -1 already, and then the cursor still lets the clean-up run. With
    // neither sign nothing happens, so a status message that has nothing to do with a line stays.
    if (lineStart_ < 0 && viewer_->cursor().shape() != Qt::PointingHandCursor) return;
    lineStart_ = -1;
    if (auto* key = findChild<QShortcut*>(QStringLiteral("keyCancelLine"))) key->setEnabled(false);
    viewer_->unsetCursor();
    statusBar()->clearMessage();
}

// Fills the menu that showBallMenu opens. The commands capture the ball by value, since they run
// after this method has returned.
void MainWindow::addBallMenuItems(QMenu& menu, int ball) {
    menu.addAction(QStringLiteral("Omit/Unomit"), this, [this, ball] { omitBall(ball, true); });
    QAction* del = menu.addAction(QStringLiteral("Delete"), this, [this, ball] { omitBall(ball, false); });
    // Delete is offered only from index BallCount() upwards: with a BallCount() of 67, ball 66 can
    // be omitted but not deleted, while ball 67 can be both.
    del->setEnabled(breed_ && ball >= breed_->model().BallCount());
    menu.addAction(QStringLiteral("Add add-ball"), this, [this, ball] { addAddBall(ball); });
    menu.addSeparator();
    // One place in the menu serves both ends of a line: the first right-click starts it and the
    // next one connects it.
    if (lineStart_ < 0) {
        menu.addAction(QStringLiteral("Add line"), this, [this, ball] { startLine(ball); });
    } else {
        menu.addAction(QStringLiteral("Connect line"), this, [this, ball] { connectLine(ball); });
    }
    QAction* cancel = menu.addAction(QStringLiteral("Cancel adding line"), this, [this] { cancelLine(); });
    cancel->setEnabled(lineStart_ >= 0);
    menu.addSeparator();
}

// Takes over the ball found by the pick timer, or none, and redraws the frame around it. It has to
// run after the timer has written the ball's name, since a pending line replaces that text here.
void MainWindow::showHoveredBall(std::optional<int> ball) {
    const int n = ball ? *ball : -1;
    hoveredBall_ = n;
    if (lineStart_ >= 0 && breed_) {
        // While a line is pending the status bar keeps saying so.
        QString text = lineStatus(breed_->displayName(lineStart_));
        if (ball) text = breed_->displayName(*ball) + QStringLiteral(" \u2014 ") + text;
        statusBar()->showMessage(text);
        // The timer may just have marked the text as a ball's name. Taking the mark away keeps
        // viewerLeft from clearing the hint when the mouse leaves the balls.
        ballInStatus_ = false;
    }
    std::optional<QRect> outline;
    // The number can be out of date if the model has shrunk, so it is checked against the cache
    // before it is used as an index.
    if (breed_ && n >= 0 && n < static_cast<int>(breed_->model().BallCache.size())) {
        const TCachedBall& c = *breed_->model().BallCache[static_cast<std::size_t>(n)];
        const TVector3 centre{static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)};
        int x = 0, y = 0;
        // If the centre cannot be projected, the outline stays empty and the last line of the
        // method removes the old one.
        if (camera_.ProjectWorld(centre, x, y)) {
            const double depth = camera_.WorldToCamera(centre).z;
            // Size is a diameter, so half of it is projected at the ball's depth. At least 3
            // pixels are kept so that tiny balls still show a frame: a projected radius of 2 at
            // (100, 50) becomes 3 and gives the square from (97, 47) with sides of 6.
            const int r = std::max(3, camera_.ProjectSize(static_cast<float>(depth), c.Size / 2.0f, 0).first);
            outline = QRect(x - r, y - r, 2 * r, 2 * r);
        }
    }
    viewer_->setHoverOutline(outline);
}

// ---- Paint ball tools -------------------------------------------------------

namespace {

// Gives the centre and the radius, which is half of Size. A negative number or one past the cache
// gives nothing, and the callers then leave the ball alone.
std::optional<std::pair<TVector3, double>> ballCentre(const TBreed& model, int ball) {
    if (ball < 0 || ball >= static_cast<int>(model.BallCache.size())) return std::nullopt;
    const TCachedBall& c = *model.BallCache[static_cast<std::size_t>(ball)];
    return std::make_pair(TVector3{static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)},
                          c.Size / 2.0);
}

}  // namespace

// Builds the preview of tool 14 anew from the options page and the camera. The preview is kept in
// trialPaintBalls_ and does not pass through the undo stack.
void MainWindow::refreshTrialPaintBalls() {
    trialPaintBalls_.clear();
    if (!breed_) return;
    TBreed& model = breed_->model();
    if (toolCode_ == 14 && selectedBall_ >= 0) {
        if (const auto centre = ballCentre(model, selectedBall_)) {
            const PaintBallOptions o = paintBallOptions();
            // The direction runs from the ball's centre to the camera, so the trial spot sits on
            // the side that faces the user and moves along when the view turns.
            trialPaintBalls_.push_back(
                makePaintBall(selectedBall_, o, directionFromCentre(centre->first, camera_.Position)));
            trialLocation_ = o.OnTop ? PaintToolState::Location::First : PaintToolState::Location::Second;
        }
    }
    // Done for other tools too, when the list stays empty, so that a trial spot shown earlier
    // disappears from the ball.
    if (selectedBall_ >= 0) model.UpdateBallScene(selectedBall_);
    viewer_->update();
}

// repositiongrcamera calls this after each camera change, and the delete actions call it to find a
// new highlight. Tool 14 gets its trial spot moved, tool 15 the highlight on the spot nearest to
// the camera's direction; other tools are left alone.
void MainWindow::cameraMovedForPaintTools() {
    if (!breed_ || toolCategory_ != 2 || selectedBall_ < 0) return;
    if (toolCode_ == 14) {
        refreshTrialPaintBalls();
    } else if (toolCode_ == 15) {
        TBreed& model = breed_->model();
        if (const auto centre = ballCentre(model, selectedBall_)) {
            model.SelectedPaintBall =
                pickclosestpaintball(model, selectedBall_, directionFromCentre(centre->first, camera_.Position));
            model.UpdateBallScene(selectedBall_);
        }
    }
}

void MainWindow::placePaintBall() {
    if (!breed_ || selectedBall_ < 0) return;
    const auto centre = ballCentre(breed_->model(), selectedBall_);
    if (!centre) return;
    // Uses the same options and the same direction as the trial spot, so the paint ball lands
    // where the preview showed it.
    runToolEdit(
        placePaintBallEdit(selectedBall_, paintBallOptions(), directionFromCentre(centre->first, camera_.Position)));
    refreshTrialPaintBalls();
}

void MainWindow::deleteFacingPaintBall() {
    if (!breed_ || selectedBall_ < 0) return;
    const auto centre = ballCentre(breed_->model(), selectedBall_);
    if (!centre) return;
    runToolEdit(deleteFacingPaintBallEdit(selectedBall_, directionFromCentre(centre->first, camera_.Position)));
    // The highlighted spot may be the one just deleted, so the spot now facing the camera is
    // looked up again.
    cameraMovedForPaintTools();
}

void MainWindow::clearPaintBalls() {
    if (!breed_ || selectedBall_ < 0) return;
    if (services_.prompts->question(
            this, QStringLiteral("Are you sure that you want to delete all of the paintballs that are \r\non this ball?"))) {
        runToolEdit(clearPaintBallsEdit(selectedBall_));
    }
    // Runs after either answer, so the scene is rebuilt even when the question was declined.
    breed_->refresh(kRefreshScene);
    viewer_->update();
}

// Answers whether the press found something to act on. Tool 14 places a paint ball at the pressed
// point, and tool 15 deletes the one lying there. A press beside the selected ball, on another
// ball or, for tool 15, on a bare part of the surface gives false and changes nothing.
bool MainWindow::paintToolPress(int code, const ToolPointer& at) {
    if (!breed_ || selectedBall_ < 0 || (code != 14 && code != 15)) return false;
    TBreed& model = breed_->model();
    const auto hit = ballAt(at.x, at.y, true);
    if (!hit || *hit != selectedBall_) return false;
    const auto centre = ballCentre(model, selectedBall_);
    if (!centre) return false;
    // The pressed pixel is turned into a direction from the ball's centre with the help of its
    // radius; if that gives no point on the ball, the press is not used.
    const auto direction = surfaceDirectionAt(camera_, centre->first, centre->second, at.x, at.y);
    if (!direction) return false;
    if (code == 14) {
        runToolEdit(placePaintBallEdit(selectedBall_, paintBallOptions(), *direction));
        refreshTrialPaintBalls();
        return true;
    }
    const int spot = paintBallAtDirection(model, selectedBall_, *direction);
    if (spot < 0) return false;
    runToolEdit(deletePaintBallEdit(selectedBall_, spot));
    cameraMovedForPaintTools();
    return true;
}

void MainWindow::paintToolHover(int code, const ToolPointer& at) {
    if (!breed_ || code != 15 || selectedBall_ < 0) return;
    TBreed& model = breed_->model();
    const auto centre = ballCentre(model, selectedBall_);
    if (!centre) return;
    int spot = -1;
    const auto hit = ballAt(at.x, at.y, true);
    if (hit && *hit == selectedBall_) {
        if (const auto d = surfaceDirectionAt(camera_, centre->first, centre->second, at.x, at.y)) {
            spot = paintBallAtDirection(model, selectedBall_, *d);
        }
    }
    // Off the spots the highlight goes back to the spot facing the camera.
    if (spot < 0) spot = pickclosestpaintball(model, selectedBall_, directionFromCentre(centre->first, camera_.Position));
    // Hover arrives with every tick of the pick timer, so an unchanged highlight returns here and
    // saves rebuilding the ball's scene.
    if (spot == model.SelectedPaintBall) return;
    model.SelectedPaintBall = spot;
    model.UpdateBallScene(selectedBall_);
    viewer_->update();
}

// ---- Tattoos ----------------------------------------------------------------

void MainWindow::rebuildTrialTattoo() {
    // The old trial goes first, so a change to another tool, a lost selection or an empty page
    // leaves no tattoo preview behind.
    trialPaintBalls_.clear();
    if (!breed_ || !tattooPage_) return;
    if (toolCode_ == 17 && selectedBall_ >= 0 && tattooPage_->hasTattoo()) {
        const TattooPlacement placement = tattooPage_->placement();
        trialPaintBalls_ = buildTrialTattoo(*tattoo_, placement, selectedBall_);
        trialLocation_ = placement.Location == TattooLocation::OnTop ? PaintToolState::Location::First
                                                                      : PaintToolState::Location::Second;
    }
    breed_->refresh(kRefreshScene);
    viewer_->update();
}

void MainWindow::placeTrialTattoo() {
    // These are the conditions under which rebuildTrialTattoo shows a preview, apart from the tool
    // code. The records are then built by the same function, so what is placed matches what was
    // shown.
    if (!breed_ || selectedBall_ < 0 || !tattooPage_ || !tattooPage_->hasTattoo()) return;
    const TattooPlacement placement = tattooPage_->placement();
    // The change copies the records each time it runs, so that a redo places
    // fresh ones.
    auto records = std::make_shared<std::vector<std::unique_ptr<TLNZPaintball>>>(
        buildTrialTattoo(*tattoo_, placement, selectedBall_));
    const int count = static_cast<int>(records->size());
    const TattooLocation location = placement.Location;
    // The lambda holds the records through a shared pointer, because a vector of unique pointers
    // would make it impossible to copy. This edit goes through runEdit, as it comes with no
    // ToolResult to renumber selections by.
    auto edit = std::make_unique<DescriptionEdit>("Place tattoo", kRefreshAll, [records, location](TBreed& b) {
        std::vector<std::unique_ptr<TLNZPaintball>> copies;
        copies.reserve(records->size());
        // placeTattoo takes over the vector it is given, so moving the originals in would leave
        // nothing for the next redo.
        for (const auto& r : *records) copies.push_back(std::make_unique<TLNZPaintball>(*r));
        placeTattoo(b, std::move(copies), location);
    });
    if (runEdit(std::move(edit))) {
        log(QString::fromStdString(
            tattooPlacedLogLine(tattooPage_->tattooName().toStdString(), count, selectedBall_, location)));
    }
    // Runs after a failure as well, so the preview is back and the tattoo can be placed again.
    rebuildTrialTattoo();
}

void MainWindow::saveSelectedBallAsTattoo() {
    if (!breed_ || selectedBall_ < 0) return;
    UserPrompts& prompts = *services_.prompts;
    saveBallAsTattoo(this, breed_->model(), selectedBall_, prompts, userTattooFolder(true),
                     [this](const QString& line) { log(line); },
                     [&prompts](TfrmTattooSettings& dialog) { return prompts.exec(dialog) == QDialog::Accepted; });
}

// ---- Eyes -------------------------------------------------------------------

void MainWindow::showEyeColours() {
    if (!breed_) return;
    const EyeColours colours = readEyeColours(breed_->model());
    auto set = [this](const char* name, const std::optional<int>& value) {
        // A colour the model does not give leaves its picker at the value it had before.
        if (auto* p = colourPicker(name); p && value) p->setValue(*value);
    };
    set("pickEyelid", colours.Eyelid);
    set("pickLeftIris", colours.LeftIris);
    set("pickRightIris", colours.RightIris);
}

// ---- Keys -------------------------------------------------------------------

void MainWindow::toolKey(int digit) {
    // Digits typed into a field such as a spin box must not switch the tool.
    if (typingField(QApplication::focusWidget())) return;
    QToolBar* bar = toolCategory_ == 1 ? toolRow_->lineBar() : toolCategory_ == 2 ? toolRow_->paintBallBar()
                                                                                   : toolRow_->ballBar();
    const QList<QAction*> actions = bar->actions();
    // There are eight keys but a bar may have fewer actions; a digit beyond its end does nothing.
    // Key 1 is the action at index 0.
    if (digit < 1 || digit > actions.size()) return;
    QAction* a = actions.at(digit - 1);
    // The bar is checked as well, because disabling a tool bar does not disable its actions, and
    // trigger would still run them.
    if (a->isEnabled() && bar->isEnabled()) a->trigger();
}

void MainWindow::categoryKey(int category) {
    if (!breed_ || typingField(QApplication::focusWidget())) return;
    toolRow_->categoryList()->setCurrentIndex(category);
    // Called directly, so that it also runs when the category was already chosen and the list has
    // no change to report.
    cmbToolTypeChange();
}

// ---- Wiring -----------------------------------------------------------------

void MainWindow::toolsBreedInstalled() {
    // The trial spots, the hovered ball and the start of a pending line all hold ball numbers of
    // the breed before, so they are dropped before the pages are filled from the new one.
    trialPaintBalls_.clear();
    hoveredBall_ = -1;
    viewer_->setHoverOutline(std::nullopt);
    cancelLine();
    fillBrushTextures();
    showEyeColours();
}

// Meant to run once: every run would connect the signals again and add another set of shortcuts,
// and the key hints would be appended to the tool tips twice.
void MainWindow::wireTools() {
    replaceSlot(toolOptions_, "pickColour", true, 0);
    for (const char* name : {"pickPaintballColour", "pickPaintballOutlineColour"}) {
        if (auto* p = replaceSlot(toolOptions_, name, false, 0)) {
            // The page's three rows leave a picker the height of a spin box.
            p->setFixedSize(48, 24);
            connect(p, &TPetzColourPicker::changed, this, [this] {
                // The same controls can change while another tool is active, and then there is no
                // trial spot to renew.
                if (toolCode_ == 14) refreshTrialPaintBalls();
            });
        }
    }
    auto* tattooColour = replaceSlot(toolOptions_, "pickTattooColour", true, -1);
    if (tattooColour) {
        tattooColour->setFixedSize(48, 24);
        tattooColour->setEnabled(false);
    }
    for (const char* name : {"btnPaintBallPlace", "btnPaintBallDelete", "btnPaintBallClear", "btnTattooSave",
                             "cmbbrushtex", "lblTattooName"}) {
        markBuilt(child<QWidget>(toolOptions_, name));
    }
    for (const char* name : {"spnPaintBallSize", "spnPaintBallFuzz", "spnPaintballOutlineSize"}) {
        if (auto* s = child<QSpinBox>(toolOptions_, name)) {
            connect(s, &QSpinBox::valueChanged, this, [this] {
                if (toolCode_ == 14) refreshTrialPaintBalls();
            });
        }
    }
    for (const char* name : {"cmbPaintBallLocation", "cmbPaintballOutlineType"}) {
        if (auto* c = child<QComboBox>(toolOptions_, name)) {
            connect(c, &QComboBox::currentIndexChanged, this, [this] {
                if (toolCode_ == 14) refreshTrialPaintBalls();
            });
        }
    }
    // A page without the named button is passed over in silence.
    auto button = [this](const char* name, void (MainWindow::*slot)()) {
        if (auto* b = child<QAbstractButton>(toolOptions_, name)) connect(b, &QAbstractButton::clicked, this, slot);
    };
    button("btnPaintBallPlace", &MainWindow::placePaintBall);
    button("btnPaintBallDelete", &MainWindow::deleteFacingPaintBall);
    button("btnPaintBallClear", &MainWindow::clearPaintBalls);
    button("btnTattooSave", &MainWindow::saveSelectedBallAsTattoo);
    if (auto* deselect = child<QAbstractButton>(toolOptions_, "btnDeselect")) {
        connect(deselect, &QAbstractButton::clicked, this, [this] { trialPaintBalls_.clear(); });
    }

    // The tattoo page.
    tattoo_ = std::make_unique<TTattoo>();
    tattooPage_ = new TattooAddPage(toolOptions_->page(ToolOptionsArea::TattooAdd), *tattoo_, *services_.prompts,
                                    [this](const QString& line) { log(line); }, this);
    tattooPage_->setPickerRunner([this](QWidget* owner) {
        TfrmTattooPick picker(tattooFolders(), *services_.prompts, owner);
        // A cancelled dialog gives an empty file name.
        return services_.prompts->exec(picker) == QDialog::Accepted ? picker.fileName() : QString();
    });
    if (tattooColour) {
        // The page gets a function and not a value, so it reads the picker's colour at the moment
        // it needs it.
        tattooPage_->setColourValue([tattooColour] { return tattooColour->Value(); });
        connect(tattooColour, &TPetzColourPicker::changed, tattooPage_, &TattooAddPage::settingChanged);
    }
    connect(tattooPage_, &TattooAddPage::trialChanged, this, &MainWindow::rebuildTrialTattoo);
    connect(tattooPage_, &TattooAddPage::placeRequested, this, &MainWindow::placeTrialTattoo);

    // Tool changes: the trial spots belong to the adding tools.
    connect(toolRow_, &ToolBarRow::toolClicked, this, [this](int code) {
        // Cleared first for every tool, after which tools 14 and 17 build their own preview. The
        // methods called here look at toolCode_ and not at code, so it must already hold the new
        // tool when this runs.
        trialPaintBalls_.clear();
        if (code == 3) fillBrushTextures();
        if (code == 14) refreshTrialPaintBalls();
        if (code == 15) cameraMovedForPaintTools();
        if (code == 17) rebuildTrialTattoo();
    });
    // Comes after a push, an undo or a redo, each of which can change textures and eye colours.
    // The eye pickers are read again only while their page is in front; otherwise the page change
    // below does it.
    connect(undoStack_, &QUndoStack::indexChanged, this, [this] {
        fillBrushTextures();
        if (sidePages_->currentWidget() && sidePages_->currentWidget()->objectName() == QStringLiteral("tabEyes")) {
            showEyeColours();
        }
    });

    // The "Eyes" page.
    if (QWidget* eyes = sidePages_->findChild<QWidget*>(QStringLiteral("tabEyes"))) {
        auto* eyelid = replaceSlot(eyes, "pickEyelid", true, -1);
        auto* left = replaceSlot(eyes, "pickLeftIris", true, -1);
        auto* right = replaceSlot(eyes, "pickRightIris", true, -1);
        if (eyelid) connect(eyelid, &TPetzColourPicker::changed, this, [this](int c) { runToolEdit(eyelidColourEdit(c)); });
        if (left) {
            // The iris edits take their target, overrides or base data, from the radio button of
            // the tool options at the moment of the change. The eyelid edit has no such choice.
            connect(left, &TPetzColourPicker::changed, this,
                    [this](int c) { runToolEdit(irisColourEdit(true, c, currentToolOptions().Target)); });
        }
        if (right) {
            connect(right, &TPetzColourPicker::changed, this,
                    [this](int c) { runToolEdit(irisColourEdit(false, c, currentToolOptions().Target)); });
        }
        connect(sidePages_, &QTabWidget::currentChanged, this, [this, eyes] {
            if (sidePages_->currentWidget() == eyes) showEyeColours();
        });
    }

    // The mirror toggle sits at the end of the tool row.
    mirrorAction_ = new QAction(QStringLiteral("Mirror"), this);
    mirrorAction_->setObjectName(QStringLiteral("actMirror"));
    mirrorAction_->setCheckable(true);
    mirrorAction_->setToolTip(
        QStringLiteral("Mirror: every ball tool and every drag also changes the ball's left/right partner"));
    mirrorAction_->setStatusTip(mirrorAction_->toolTip());
    auto* mirrorBar = new QToolBar(toolRow_);
    mirrorBar->setObjectName(QStringLiteral("toolMirror"));
    mirrorBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    mirrorBar->addAction(mirrorAction_);
    toolRow_->layout()->addWidget(mirrorBar);

    // Keys: 1 … 8 choose a tool of the visible bar, Alt+1 … 3 the category.
    for (int digit = 1; digit <= 8; ++digit) {
        // The key codes of the digits follow one another, so Key_0 + 3 is Key_3.
        auto* key = new QShortcut(QKeySequence(Qt::Key_0 + digit), this);
        connect(key, &QShortcut::activated, this, [this, digit] { toolKey(digit); });
    }
    for (int category = 0; category < 3; ++category) {
        // Categories count from 0 but the keys from 1, so Alt+1 chooses category 0 and Alt+3
        // category 2.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + category)), this);
        connect(key, &QShortcut::activated, this, [this, category] { categoryKey(category); });
    }
    // Esc is taken only while a line is pending.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // startLine and cancelLine find the shortcut by this name to switch it on and off.
    escape->setObjectName(QStringLiteral("keyCancelLine"));
    escape->setEnabled(false);
    connect(escape, &QShortcut::activated, this, [this] { cancelLine(); });
    for (QToolBar* bar : {toolRow_->ballBar(), toolRow_->lineBar(), toolRow_->paintBallBar()}) {
        int digit = 0;
        for (QAction* a : bar->actions()) {
            // Counts each action of the bar from 1, just as toolKey does, so the number shown is
            // the key that triggers it.
            const QString tip = QStringLiteral("%1 (key %2)").arg(a->toolTip()).arg(++digit);
            a->setToolTip(tip);
        }
    }
    toolRow_->categoryList()->setToolTip(QStringLiteral("Alt+1 Balls, Alt+2 Lines, Alt+3 Paintballs"));
    // A click into the view takes the focus away from a spin box or text field, after which the
    // digit keys choose tools again.
    viewer_->setFocusPolicy(Qt::ClickFocus);
}

}  // namespace furloom::app
