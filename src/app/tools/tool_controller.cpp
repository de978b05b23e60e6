/*
 * Connects the tool row, the option pages, the viewer and the open document, and serves as the
 * host through which tools act. Clicks and keys end in selectTool, mouse events go on to current_,
 * and the tools' edits come back through pushToolEdit or pushEdit to the DocumentManager. The
 * selected ball, the category, the current tool and the trial spots are shared state that the
 * breed needs for drawing, so a change to them must be followed by publishPaintState. A line being
 * added is a second small state, begun by startLine and ended by connectLine or cancelLine.
 */
#include "tools/tool_controller.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QToolBar>
#include <QWidgetAction>

#include "description/ball_records.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/document/refresh.h"
#include "editing/tools/tool_edits.h"
#include "model/breed.h"
#include "pages/texture_list_widgets.h"
#include "tools/tool_bar_row.h"
#include "tools/tool_option_pages.h"
#include "tools/tool_set.h"
#include "view/viewer_controller.h"
#include "view/viewer_widget.h"

namespace furloom::app {

namespace {

// A null widget gives false, as qobject_cast passes null through, so the keys also work when
// nothing has the focus. A combo box counts just when text can be typed into it.
bool typingField(QWidget* w) {
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QPlainTextEdit*>(w) || (qobject_cast<QComboBox*>(w) && qobject_cast<QComboBox*>(w)->isEditable());
}

// "Apply changes to" chooses where these tools write; the others ignore it.
bool writesOverrides(ToolCode code) {
    return code == ToolCode::BallColour || code == ToolCode::BallSize || code == ToolCode::OutlineFuzz ||
           code == ToolCode::OutlineColour;
}

// Shared by startLine and showHoveredBall, so that the prompt reads the same after the pointer has
// passed over other balls.
QString lineStatus(const QString& startName) {
    return QStringLiteral("Adding a line from %1: right-click the ball to connect it to, Esc cancels.").arg(startName);
}

}  // namespace

// The pages take log_ and the tools take *pages_, so these members must be declared in the order
// log_, pages_, tools_: C++ initialises by declaration, not by this list.
ToolController::ToolController(DocumentManager& documents, ViewerController& viewer, ToolBarRow& row,
                               ToolOptionsArea& options, UserPrompts& prompts, LogLine log, QWidget* window)
    : QObject(window),
      documents_(documents),
      viewer_(viewer),
      row_(row),
      area_(options),
      prompts_(prompts),
      log_(std::move(log)),
      window_(window),
      pages_(std::make_unique<ToolOptionPages>(options, prompts, log_)),
      tools_(makeTools(*pages_)) {
    setObjectName(QStringLiteral("toolController"));
    for (std::size_t i = 0; i < tools_.size(); ++i) {
        // tool() finds a tool by its place.
        Q_ASSERT(static_cast<std::size_t>(tools_[i]->code()) == i);
        // Runs before current_, mirror_ and cancelLineKey_ are set up, so attach() may connect
        // things but must not yet call host functions that use them, such as mirrorEditing().
        tools_[i]->attach(*this);
    }
    row_.addTools(tools_);
    // Gives each bar a pressed button for pressedTool() to find. This emits no toolClicked, so
    // current_ is set by hand, and it must come after addTools, which creates the actions.
    row_.pressTool(ToolCode::BallColour);
    row_.pressTool(ToolCode::LineColour);
    row_.pressTool(ToolCode::SelectPaintBallTarget);
    current_ = &tool(ToolCode::BallColour);
    // activated reports the user's choice but not setCurrentIndex(), so code that changes the list
    // itself calls applyCategoryChoice() afterwards.
    connect(row_.categoryList(), &QComboBox::activated, this, [this] { applyCategoryChoice(); });
    connect(&row_, &ToolBarRow::toolClicked, this, &ToolController::toolClicked);
    connect(&documents_, &DocumentManager::renumbered, this, &ToolController::followNumbering);
    addMirrorToggle();
    addKeys();
    viewer_.setTools(this);
}

ToolController::~ToolController() {
    // The viewer lets go first, so that no mouse event is sent to a controller being taken apart.
    viewer_.setTools(nullptr);
    // The breed may outlive the tools; it must not keep their trial spots.
    trialSpots_.clear();
    publishPaintState();
}

// ---- Choosing tools ------------------------------------------------------------

void ToolController::selectTool(ToolCode code) {
    // current_ changes before the old tool's left() runs, so left() already meets the new tool as
    // the current one. Choosing the current tool again runs left() on that same tool. A pending
    // line is dropped in either case.
    Tool* old = current_;
    current_ = &tool(code);
    publishPaintState();
    if (old) old->left(*this);
    area_.showPage(current_->optionPage(), writesOverrides(code));
    cancelLine();
    emit toolChanged(code);
}

void ToolController::selectCategory(ToolCategory category) {
    // The selection is cleared while category_ still holds the old value, so leaving the paint
    // balls can redraw the scene without the selected ball. With no ball selected the other paint
    // ball buttons are disabled, hence the return to the selecting tool. The last publish is
    // needed because the earlier ones still carried the old category.
    selectBall(-1, false);
    if (category_ == ToolCategory::PaintBalls) refreshScene();
    if (category == ToolCategory::PaintBalls) {
        row_.pressTool(ToolCode::SelectPaintBallTarget);
        selectTool(ToolCode::SelectPaintBallTarget);
    }
    category_ = category;
    publishPaintState();
}

void ToolController::applyCategoryChoice() {
    for (ToolCategory c : {ToolCategory::Balls, ToolCategory::Lines, ToolCategory::PaintBalls}) row_.bar(c)->hide();
    // An index of -1, for an empty choice, matches no case and leaves all three bars hidden.
    const auto category = static_cast<ToolCategory>(row_.categoryList()->currentIndex());
    switch (category) {
        case ToolCategory::Balls:
            row_.bar(category)->show();
            // Here the tool is chosen before the category, for lines after it. Both ways end with
            // a publish that carries the new tool and category, but listeners get toolChanged
            // before ballSelected here and the other way round for lines.
            selectTool(row_.pressedTool(category));
            selectCategory(category);
            break;
        case ToolCategory::Lines:
            row_.bar(category)->show();
            selectCategory(category);
            selectTool(row_.pressedTool(category));
            break;
        case ToolCategory::PaintBalls:
            row_.bar(category)->show();
            selectCategory(category);
            row_.pressTool(ToolCode::SelectPaintBallTarget);
            selectTool(ToolCode::SelectPaintBallTarget);
            break;
    }
}

void ToolController::toolClicked(ToolCode code) {
    selectTool(code);
    // The trial spots belong to the adding tool that made them.
    setTrialSpots({}, trialLocation_);
    // Comes after the old trial spots are gone, so that chosen() can set new ones. A tool selected
    // through the category list goes straight to selectTool and does not get this call.
    current_->chosen(*this);
}

void ToolController::breedOpened() {
    // Ball numbers kept from the previous breed mean nothing in the new one, so selection, hover,
    // trial spots and pending line are all reset.
    selectBall(-1, false);
    row_.categoryList()->setCurrentIndex(static_cast<int>(ToolCategory::Balls));
    applyCategoryChoice();
    setTrialSpots({}, trialLocation_);
    hoveredBall_ = -1;
    viewer_.outlineBall(std::nullopt);
    cancelLine();
}

// ---- The selection ---------------------------------------------------------------

void ToolController::selectBall(int ball, bool paintSelection) {
    // The paint ball buttons need both a ball and paintSelection, so a ball picked for other tools
    // leaves them disabled. Unlike highlightBall, this emits ballSelected and does not redraw.
    selectedBall_ = ball;
    row_.setBallSelected(paintSelection && ball >= 0);
    publishPaintState();
    emit ballSelected(ball);
}

void ToolController::highlightBall(int ball) {
    // Selects without emitting ballSelected, so a list that calls this on a row change gets no
    // signal back.
    selectedBall_ = ball;
    const bool painting = category_ == ToolCategory::PaintBalls;
    row_.setBallSelected(painting && ball >= 0);
    publishPaintState();
    if (EditorBreed* breed = documents_.breed()) {
        if (painting) breed->refresh(kRefreshScene);
        if (ball >= 0) viewer_.showBallName(breed->displayName(ball));
    }
    // The ball a row names is outlined as if the pointer rested on it.
    showHoveredBall(ball >= 0 ? std::optional<int>(ball) : std::nullopt);
    viewer_.repaint();
}

void ToolController::followNumbering(const NumberingChange& change, bool undo) {
    // Maps a number forwards, or backwards for an undo. If a change moves ball 72 to 71, a
    // selection of 72 becomes 71, and undoing it makes it 72 again. A negative result means there
    // is no such ball any more.
    auto ball = [&](int n) { return undo ? change.ballBefore(n) : change.ball(n); };
    selectedBall_ = ball(selectedBall_);
    if (category_ == ToolCategory::PaintBalls) row_.setBallSelected(selectedBall_ >= 0);
    if (lineStart_ >= 0) {
        lineStart_ = ball(lineStart_);
        // lineStart_ is already negative here, yet cancelLine() still does its work because the
        // viewer keeps the pointing hand.
        if (lineStart_ < 0) cancelLine();
    }
    if (hoveredBall_ >= 0) hoveredBall_ = ball(hoveredBall_);
    if (EditorBreed* breed = documents_.breed()) {
        TBreed& model = breed->model();
        if (model.SelectedPaintBall >= 0) {
            // The selected paint ball is kept in the model, not in this class, and has a numbering
            // of its own.
            model.SelectedPaintBall =
                undo ? change.paintBallBefore(model.SelectedPaintBall) : change.paintBall(model.SelectedPaintBall);
        }
    }
    publishPaintState();
}

void ToolController::publishPaintState() {
    // Builds the whole state anew from the members, so callers need not know what changed. Without
    // a breed nothing is sent; breedOpened publishes again later.
    EditorBreed* breed = documents_.breed();
    if (!breed) return;
    PaintToolState state;
    state.PaintToolsActive = category_ == ToolCategory::PaintBalls;
    state.SelectedBall = selectedBall_;
    if (current_) state.CurrentTool = current_->paintTool();
    // Tools that report Other get no trial spots drawn, even if trialSpots_ is not empty.
    if (state.CurrentTool != PaintToolState::Tool::Other) {
        state.TrialLocation = trialLocation_;
        // Raw pointers: trialSpots_ stays the owner. Whenever it is replaced or cleared, a publish
        // must follow at once, before the breed draws, or it would use spots already destroyed.
        for (const auto& spot : trialSpots_) state.TrialPaintBalls.push_back(spot.get());
    }
    breed->setPaintToolState(std::move(state));
}

void ToolController::setTrialSpots(std::vector<std::unique_ptr<TLNZPaintball>> spots, PaintToolState::Location where) {
    trialSpots_ = std::move(spots);
    trialLocation_ = where;
    publishPaintState();
}

// ---- The ball list and the ball menu --------------------------------------------------

void ToolController::applyToBalls(const QList<int>& balls) {
    if (!documents_.breed() || category_ != ToolCategory::Balls) return;
    current_->applyToBalls(*this, std::vector<int>(balls.begin(), balls.end()));
}

void ToolController::omitBall(int ball, bool omitMode) {
    ToolOptions o = pages_->toolOptions();
    // The menu entry decides the mode, overriding the option page; the page's other options still
    // apply.
    o.OmitMode = omitMode;
    pushToolEdit(ballToolEdit(ToolCode::DeleteBall, {ball}, o, mirrorEditing()), 0);
}

// Takes the Mirror toggle into account, whereas addLineEdit in connectLine gets no mirror flag.
void ToolController::addAddBall(int ball) { pushToolEdit(addBallEdit(ball, mirrorEditing()), 0); }

void ToolController::startLine(int ball) {
    // A line is pending while lineStart_ is 0 or more. The Esc key, the cursor and the message go
    // along with it, and cancelLine() takes back all four.
    lineStart_ = ball;
    cancelLineKey_->setEnabled(true);
    viewer_.viewer().setCursor(Qt::PointingHandCursor);
    EditorBreed* breed = documents_.breed();
    viewer_.showMessage(lineStatus(breed ? breed->displayName(ball) : QString::number(ball)));
}

void ToolController::connectLine(int ball) {
    // Copied first, because cancelLine() resets lineStart_ to -1. With start 12 and ball 30 the
    // edit joins 12 and 30; with no line pending nothing is pushed.
    const int start = lineStart_;
    cancelLine();
    if (start >= 0) pushToolEdit(addLineEdit(start, ball), 0);
}

void ToolController::cancelLine() {
    // The cursor is checked too, since followNumbering may have made lineStart_ negative while the
    // other signs of a pending line remain. With neither sign present, the return keeps the
    // viewer's message from being cleared on every tool change.
    if (lineStart_ < 0 && viewer_.viewer().cursor().shape() != Qt::PointingHandCursor) return;
    lineStart_ = -1;
    cancelLineKey_->setEnabled(false);
    viewer_.viewer().unsetCursor();
    viewer_.clearMessage();
}

void ToolController::showBallMenu(int ball, const QPoint& globalPos) {
    EditorBreed* breed = documents_.breed();
    QMenu menu(window_);
    menu.setObjectName(QStringLiteral("popBall"));
    menu.setProperty("ball", ball);
    QString name = breed ? breed->displayName(ball) : QString::number(ball);
    name.remove(QLatin1Char('&'));
    auto* title = new QLabel(name, &menu);
    title->setObjectName(QStringLiteral("lblBallName"));
    title->setStyleSheet(QStringLiteral("color: blue; padding: 2px 4px;"));
    auto* titleAction = new QWidgetAction(&menu);
    titleAction->setDefaultWidget(title);
    // Makes the title a heading that cannot be chosen.
    titleAction->setEnabled(false);
    menu.addAction(titleAction);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Omit/Unomit"), this, [this, ball] { omitBall(ball, true); });
    QAction* del = menu.addAction(QStringLiteral("Delete"), this, [this, ball] { omitBall(ball, false); });
    // Numbers below BallCount() can be omitted but not deleted from this menu: with a count of 67,
    // ball 66 has Delete greyed out and ball 67 has it enabled.
    del->setEnabled(breed && ball >= breed->model().BallCount());
    menu.addAction(QStringLiteral("Add add-ball"), this, [this, ball] { addAddBall(ball); });
    menu.addSeparator();
    if (lineStart_ < 0) {
        menu.addAction(QStringLiteral("Add line"), this, [this, ball] { startLine(ball); });
    } else {
        menu.addAction(QStringLiteral("Connect line"), this, [this, ball] { connectLine(ball); });
    }
    QAction* cancel = menu.addAction(QStringLiteral("Cancel adding line"), this, [this] { cancelLine(); });
    cancel->setEnabled(lineStart_ >= 0);
    menu.addSeparator();
    menu.addAction(QStringLiteral("Cancel"));
    // Blocks until the menu closes, so the menu can live on the stack; the entries carry the ball
    // number by value.
    menu.exec(globalPos);
}

// ---- The viewer ---------------------------------------------------------------------

bool ToolController::press(const ToolPointer& at) { return current_->press(*this, at); }

// Goes to the tool without a check for an open breed, unlike cameraMoved.
void ToolController::drag(const ToolPointer& at) { current_->drag(*this, at); }

void ToolController::release() { current_->release(*this); }

void ToolController::pointerRests(std::optional<int> ball, std::optional<ToolPointer> at) {
    // The outline follows the pointer even without a position; the tool's hover() needs one.
    showHoveredBall(ball);
    if (at) current_->hover(*this, *at);
}

void ToolController::showHoveredBall(std::optional<int> ball) {
    hoveredBall_ = ball ? *ball : -1;
    EditorBreed* breed = documents_.breed();
    if (lineStart_ >= 0 && breed) {
        // While a line is pending the status bar keeps saying so.
        QString text = lineStatus(breed->displayName(lineStart_));
        // Puts the hovered ball in front of the prompt, as in "Tail — Adding a line from Head: …".
        if (ball) text = breed->displayName(*ball) + QStringLiteral(" \u2014 ") + text;
        viewer_.showMessage(text);
    }
    viewer_.outlineBall(ball);
}

void ToolController::cameraMoved() {
    // The camera matters to a paint ball tool with a selected ball, so other cases stop here.
    if (!documents_.breed() || category_ != ToolCategory::PaintBalls || selectedBall_ < 0) return;
    current_->cameraMoved(*this);
}

// ---- ToolHost -----------------------------------------------------------------------------

EditorBreed* ToolController::currentBreed() const { return documents_.breed(); }

const TGr3DCamera& ToolController::camera() const { return viewer_.camera(); }

std::optional<int> ToolController::ballAt(int x, int y, bool includeGhosted) const {
    return viewer_.ballAt(x, y, includeGhosted);
}

std::optional<int> ToolController::lineAt(int x, int y) const { return viewer_.lineAt(x, y); }

bool ToolController::pushToolEdit(ToolEdit edit, int mergeKey) { return documents_.push(std::move(edit), mergeKey); }

bool ToolController::pushEdit(std::unique_ptr<EditCommand> edit, int mergeKey) {
    return documents_.push(std::move(edit), nullptr, mergeKey);
}

int ToolController::newMergeKey() { return documents_.newMergeKey(); }

bool ToolController::mirrorEditing() const { return mirror_->isChecked(); }

void ToolController::refreshScene() {
    // The breed renews its scene before the repaint; repaintView() skips that step and suits
    // changes that leave the objects alone.
    if (EditorBreed* breed = documents_.breed()) breed->refresh(kRefreshScene);
    viewer_.repaint();
}

void ToolController::repaintView() { viewer_.repaint(); }

// ---- Mirror and keys -----------------------------------------------------------------------

void ToolController::addMirrorToggle() {
    // The toggle sits at the end of the tool row.
    mirror_ = new QAction(QStringLiteral("Mirror"), this);
    mirror_->setObjectName(QStringLiteral("actMirror"));
    mirror_->setCheckable(true);
    mirror_->setToolTip(
        QStringLiteral("Mirror: every ball tool and every drag also changes the ball's left/right partner"));
    mirror_->setStatusTip(mirror_->toolTip());
    // A bar of its own keeps the toggle visible whichever category is shown, and out of the
    // actions that the digit keys count.
    auto* bar = new QToolBar(&row_);
    bar->setObjectName(QStringLiteral("toolMirror"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(mirror_);
    row_.layout()->addWidget(bar);
}

void ToolController::addKeys() {
    // 1 … 8 choose a tool of the visible bar, Alt+1 … 3 the category.
    for (int digit = 1; digit <= 8; ++digit) {
        auto* key = new QShortcut(QKeySequence(Qt::Key_0 + digit), window_);
        connect(key, &QShortcut::activated, this, [this, digit] { toolKey(digit); });
    }
    for (int category = 0; category < 3; ++category) {
        auto* key = new QShortcut(QKeySequence(Qt::ALT | (Qt::Key_1 + category)), window_);
        connect(key, &QShortcut::activated, this, [this, category] { categoryKey(category); });
    }
    // Esc is taken only while a line is pending.
    cancelLineKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
    cancelLineKey_->setObjectName(QStringLiteral("keyCancelLine"));
    cancelLineKey_->setEnabled(false);
    connect(cancelLineKey_, &QShortcut::activated, this, [this] { cancelLine(); });
    for (ToolCategory c : {ToolCategory::Balls, ToolCategory::Lines, ToolCategory::PaintBalls}) {
        int digit = 0;
        // Counts from 1 in bar order, the same order toolKey() uses. The bars must already be
        // filled, and a second run would append the key twice.
        for (QAction* a : row_.bar(c)->actions()) a->setToolTip(QStringLiteral("%1 (key %2)").arg(a->toolTip()).arg(++digit));
    }
    row_.categoryList()->setToolTip(QStringLiteral("Alt+1 Balls, Alt+2 Lines, Alt+3 Paintballs"));
}

void ToolController::toolKey(int digit) {
    if (typingField(QApplication::focusWidget())) return;
    QToolBar* bar = row_.bar(category_);
    const QList<QAction*> actions = bar->actions();
    if (digit < 1 || digit > actions.size()) return;
    // Digit 3 means index 2; digits beyond the last button were ignored above.
    QAction* a = actions.at(digit - 1);
    // trigger() acts like a click and so ends in toolClicked. The bar is asked as well, because an
    // action does not reflect that its bar is disabled.
    if (a->isEnabled() && bar->isEnabled()) a->trigger();
}

void ToolController::categoryKey(int category) {
    if (!documents_.breed() || typingField(QApplication::focusWidget())) return;
    // Setting the index does not emit activated, hence the explicit call that follows.
    row_.categoryList()->setCurrentIndex(category);
    applyCategoryChoice();
}

}  // namespace furloom::app
