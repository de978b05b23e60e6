/*
 * Places, highlights, deletes and clears paint balls on the selected ball, and places or saves
 * tattoos. The tools connect their option page's signals to actions in attach, which must run
 * before the page's buttons do anything here. Directions run from the ball's centre, either toward
 * the camera or to the clicked point of its surface, and feed both the trial spots and the edits.
 * Trial spots and the highlighted spot are not part of those edits, so the tools that show them
 * clear them in left.
 */
#include "tools/paint_ball_tools.h"

#include <QDialog>

#include "description/ball_records.h"
#include "dialogs/tattoo_settings_dialog.h"
#include "document/editor_breed.h"
#include "editing/document/refresh.h"
#include "editing/tattoos/tattoo_placement.h"
#include "editing/tools/tool_edits.h"
#include "model/breed.h"
#include "render/camera.h"
#include "settings/tattoo_locations.h"
#include "tools/tattoo_actions.h"
#include "tools/tattoo_add_page.h"
#include "tools/tool_option_pages.h"
#include "window/user_prompts.h"

namespace furloom::app {

std::optional<std::pair<TVector3, double>> selectedBallCentre(const ToolHost& host) {
    const EditorBreed* breed = host.currentBreed();
    const int ball = host.selectedBall();
    // The selection is checked against the ball cache as it is now: with 67 cached balls, index 66
    // passes and 67 gives no centre. The tools below rely on this to turn a missing or outdated
    // selection into "do nothing".
    if (!breed || ball < 0 || ball >= static_cast<int>(breed->model().BallCache.size())) return std::nullopt;
    const TCachedBall& c = *breed->model().BallCache[static_cast<std::size_t>(ball)];
    // Size is used as a diameter. Dividing by 2.0 keeps the half, so a Size of 31 gives a radius
    // of 15.5.
    return std::make_pair(TVector3{static_cast<double>(c.X), static_cast<double>(c.Y), static_cast<double>(c.Z)},
                          c.Size / 2.0);
}

namespace {

// The direction from the selected ball's centre toward the eye.
std::optional<TVector3> facingDirection(const ToolHost& host) {
    // No centre means no direction, so callers that test the direction need no separate test for a
    // selected ball.
    const auto centre = selectedBallCentre(host);
    if (!centre) return std::nullopt;
    return directionFromCentre(centre->first, host.camera().Position);
}

// The point of the selected ball's surface under the pointer, when the
// pointer is on that ball.
std::optional<TVector3> clickedDirection(const ToolHost& host, const ToolPointer& at) {
    const auto hit = host.ballAt(at.x, at.y, true);
    // The hit must be the selected ball itself. When another ball is found under the pointer the
    // click yields nothing, even if the selected one lies behind it.
    if (!hit || *hit != host.selectedBall()) return std::nullopt;
    const auto centre = selectedBallCentre(host);
    if (!centre) return std::nullopt;
    return surfaceDirectionAt(host.camera(), centre->first, centre->second, at.x, at.y);
}

PaintToolState::Location locationOf(bool onTop) {
    return onTop ? PaintToolState::Location::First : PaintToolState::Location::Second;
}

}  // namespace

// ---- Select ball to edit ------------------------------------------------------

SelectPaintBallTargetTool::SelectPaintBallTargetTool(ButtonPage& deselect)
    : Tool(ToolCode::SelectPaintBallTarget, ToolCategory::PaintBalls, "bPaintBallSelect",
           QStringLiteral("Select ball to edit"), ToolOptionsArea::Deselect),
      deselect_(deselect) {}

void SelectPaintBallTargetTool::attach(ToolHost& host) {
    // The owner is the connection's context object, so Qt drops the connection when the owner is
    // destroyed. The lambda keeps a reference to the host, which therefore has to live as long as
    // the connection does.
    QObject::connect(&deselect_, &ButtonPage::clicked, host.owner(), [&host] {
        host.setTrialSpots({}, PaintToolState::Location::First);
        host.selectBall(-1, false);
        // The refresh comes last so that it takes in both the removed trial spots and the dropped
        // selection.
        host.refreshScene();
    });
}

bool SelectPaintBallTargetTool::press(ToolHost& host, const ToolPointer& at) {
    const auto ball = host.ballAt(at.x, at.y, true);
    // A miss keeps the ball chosen before, unlike the ball tools, where it clears the selection.
    // The paint ball tools depend on that choice lasting from one tool to the next.
    if (!ball) return false;
    host.selectBall(*ball, true);
    host.refreshScene();
    return true;
}

// ---- Add a paint ball -----------------------------------------------------------

AddPaintBallTool::AddPaintBallTool(PaintBallAddPage& page)
    : Tool(ToolCode::AddPaintBall, ToolCategory::PaintBalls, "bPaintBallAdd", QStringLiteral("Add a paint ball"),
           ToolOptionsArea::PaintBallAdd),
      page_(page) {}

void AddPaintBallTool::attach(ToolHost& host) {
    QObject::connect(&page_, &PaintBallAddPage::optionsChanged, host.owner(), [this, &host] {
        // The page can report changed options while another tool is in use; without this test a
        // trial spot would appear for a tool that is not chosen.
        if (host.isCurrent(*this)) preview(host);
    });
    QObject::connect(&page_, &PaintBallAddPage::placeClicked, host.owner(), [this, &host] { placeFacing(host); });
}

void AddPaintBallTool::preview(ToolHost& host) {
    EditorBreed* breed = host.currentBreed();
    if (!breed) return;
    std::vector<std::unique_ptr<TLNZPaintball>> spots;
    const PaintBallOptions options = page_.options();
    const int ball = host.selectedBall();
    // With no ball selected the list stays empty, and handing it over still replaces the trial
    // spot shown before.
    if (const auto direction = facingDirection(host)) spots.push_back(makePaintBall(ball, options, *direction));
    host.setTrialSpots(std::move(spots), locationOf(options.OnTop));
    // Updates the one ball instead of refreshing the whole scene, as this runs again whenever the
    // camera moves. The index is tested because -1 stands for no selection.
    if (ball >= 0) breed->model().UpdateBallScene(ball);
    host.repaintView();
}

void AddPaintBallTool::placeFacing(ToolHost& host) {
    const auto direction = facingDirection(host);
    if (!host.currentBreed() || !direction) return;
    host.pushToolEdit(placePaintBallEdit(host.selectedBall(), page_.options(), *direction), 0);
    // The edit has changed the ball, so the preview is built again on top of the new state.
    preview(host);
}

bool AddPaintBallTool::press(ToolHost& host, const ToolPointer& at) {
    const auto direction = clickedDirection(host, at);
    // A click that misses the selected ball returns false and pushes nothing, so the spot is
    // placed at the clicked point or not at all.
    if (!host.currentBreed() || !direction) return false;
    host.pushToolEdit(placePaintBallEdit(host.selectedBall(), page_.options(), *direction), 0);
    preview(host);
    return true;
}

void AddPaintBallTool::left(ToolHost& host) {
    // The trial spot goes with the tool.
    host.setTrialSpots({}, PaintToolState::Location::First);
    host.refreshScene();
}

// ---- Delete a paint ball ----------------------------------------------------------

DeletePaintBallTool::DeletePaintBallTool(ButtonPage& page)
    : Tool(ToolCode::DeletePaintBall, ToolCategory::PaintBalls, "bPaintBallDelete",
           QStringLiteral("Delete a paint ball"), ToolOptionsArea::PaintBallDelete),
      page_(page) {}

void DeletePaintBallTool::attach(ToolHost& host) {
    QObject::connect(&page_, &ButtonPage::clicked, host.owner(), [this, &host] { deleteHighlighted(host); });
}

void DeletePaintBallTool::highlightFacing(ToolHost& host) {
    EditorBreed* breed = host.currentBreed();
    const auto direction = facingDirection(host);
    if (!breed || !direction) return;
    TBreed& model = breed->model();
    // The highlight is set on the model directly rather than through an edit, so it makes no undo
    // step. The ball's scene has to be updated afterwards for the new highlight to show.
    model.SelectedPaintBall = pickclosestpaintball(model, host.selectedBall(), *direction);
    model.UpdateBallScene(host.selectedBall());
    host.repaintView();
}

void DeletePaintBallTool::deleteHighlighted(ToolHost& host) {
    EditorBreed* breed = host.currentBreed();
    const auto direction = facingDirection(host);
    if (!breed || !direction) return;
    // The spot the user sees highlighted goes, even after the pointer left
    // it for the button; the one facing the camera only when none is.
    const int spot = breed->model().SelectedPaintBall;
    if (spot >= 0) {
        host.pushToolEdit(deletePaintBallEdit(host.selectedBall(), spot), 0);
    } else {
        host.pushToolEdit(deleteFacingPaintBallEdit(host.selectedBall(), *direction), 0);
    }
    // SelectedPaintBall is an index into the ball's spots, and the deletion may have shifted them,
    // so it is picked afresh instead of being kept.
    highlightFacing(host);
}

bool DeletePaintBallTool::press(ToolHost& host, const ToolPointer& at) {
    EditorBreed* breed = host.currentBreed();
    const auto direction = clickedDirection(host, at);
    if (!breed || !direction) return false;
    const int spot = paintBallAtDirection(breed->model(), host.selectedBall(), *direction);
    // The pointer can be on the ball but between its spots; then nothing is deleted, and the press
    // does not fall back to the highlighted spot as the button does.
    if (spot < 0) return false;
    host.pushToolEdit(deletePaintBallEdit(host.selectedBall(), spot), 0);
    highlightFacing(host);
    return true;
}

void DeletePaintBallTool::hover(ToolHost& host, const ToolPointer& at) {
    EditorBreed* breed = host.currentBreed();
    const auto facing = facingDirection(host);
    if (!breed || !facing) return;
    TBreed& model = breed->model();
    const int ball = host.selectedBall();
    // Starts at -1 so that a pointer off the ball and one between spots end the same way. For
    // example, over spot 3 the highlight is 3; once the pointer leaves it, the spot facing the
    // camera, say 5, takes over.
    int spot = -1;
    if (const auto direction = clickedDirection(host, at)) spot = paintBallAtDirection(model, ball, *direction);
    // Off the spots the highlight goes back to the spot facing the camera.
    if (spot < 0) spot = pickclosestpaintball(model, ball, *facing);
    // Hover runs for mouse moves, so an unchanged spot ends here without updating the ball or
    // repainting.
    if (spot == model.SelectedPaintBall) return;
    model.SelectedPaintBall = spot;
    model.UpdateBallScene(ball);
    host.repaintView();
}

void DeletePaintBallTool::left(ToolHost& host) {
    if (EditorBreed* breed = host.currentBreed()) {
        // Setting -1 takes the highlight away; the refresh then redraws without it.
        breed->setSelectedPaintBall(-1);
        host.refreshScene();
    }
}

// ---- Remove all paintballs --------------------------------------------------------

ClearPaintBallsTool::ClearPaintBallsTool(ButtonPage& page)
    : Tool(ToolCode::ClearPaintBalls, ToolCategory::PaintBalls, "bPaintBallClear",
           QStringLiteral("Remove all paintballs"), ToolOptionsArea::PaintBallClear),
      page_(page) {}

void ClearPaintBallsTool::attach(ToolHost& host) {
    QObject::connect(&page_, &ButtonPage::clicked, host.owner(), [&host] {
        const int ball = host.selectedBall();
        // Tested before the question, so the user is not asked about a ball that is not there.
        if (!host.currentBreed() || ball < 0) return;
        if (host.prompts().question(host.dialogParent(),
                                    QStringLiteral("Are you sure that you want to delete all of the paintballs that "
                                                   "are \r\non this ball?"))) {
            host.pushToolEdit(clearPaintBallsEdit(ball), 0);
        }
        host.refreshScene();
    });
}

// ---- Add tattoo to ball ------------------------------------------------------------

AddTattooTool::AddTattooTool(TattooAddPage& page)
    : Tool(ToolCode::AddTattoo, ToolCategory::PaintBalls, "bTattooAdd", QStringLiteral("Add tattoo to ball"),
           ToolOptionsArea::TattooAdd),
      page_(page) {}

void AddTattooTool::attach(ToolHost& host) {
    // Neither handler tests here whether the tool is current: preview does so itself, while place
    // works from the selected ball and the picked tattoo alone.
    QObject::connect(&page_, &TattooAddPage::trialChanged, host.owner(), [this, &host] { preview(host); });
    QObject::connect(&page_, &TattooAddPage::placeRequested, host.owner(), [this, &host] { place(host); });
}

void AddTattooTool::preview(ToolHost& host) {
    if (!host.currentBreed() || !host.isCurrent(*this)) return;
    std::vector<std::unique_ptr<TLNZPaintball>> spots;
    const TattooPlacement placement = page_.placement();
    // Without a ball or a tattoo the list stays empty, which clears an earlier trial instead of
    // leaving it on show.
    if (host.selectedBall() >= 0 && page_.hasTattoo()) {
        spots = buildTrialTattoo(page_.tattoo(), placement, host.selectedBall());
    }
    host.setTrialSpots(std::move(spots), locationOf(placement.Location == TattooLocation::OnTop));
    host.refreshScene();
}

void AddTattooTool::place(ToolHost& host) {
    const int ball = host.selectedBall();
    if (!host.currentBreed() || ball < 0 || !page_.hasTattoo()) return;
    const TattooPlacement placement = page_.placement();
    // The change copies the records each time it runs, so that a redo places
    // fresh ones.
    auto records = std::make_shared<std::vector<std::unique_ptr<TLNZPaintball>>>(
        buildTrialTattoo(page_.tattoo(), placement, ball));
    const int count = static_cast<int>(records->size());
    const TattooLocation location = placement.Location;
    // The shared pointer keeps the records alive as long as the edit holds this function, and lets
    // the lambda be copied, which a captured vector of unique pointers would not allow. The
    // records must stay unmoved here, or a second run would place nothing.
    auto edit = std::make_unique<DescriptionEdit>("Place tattoo", kRefreshAll, [records, location](TBreed& b) {
        std::vector<std::unique_ptr<TLNZPaintball>> copies;
        copies.reserve(records->size());
        for (const auto& r : *records) copies.push_back(std::make_unique<TLNZPaintball>(*r));
        placeTattoo(b, std::move(copies), location);
    });
    // The log line is written only when the host reports that the edit was taken; the preview
    // below is rebuilt either way.
    if (host.pushEdit(std::move(edit), 0)) {
        host.log(QString::fromStdString(
            tattooPlacedLogLine(page_.tattooName().toStdString(), count, ball, location)));
    }
    preview(host);
}

void AddTattooTool::left(ToolHost& host) {
    host.setTrialSpots({}, PaintToolState::Location::First);
    host.refreshScene();
}

// ---- Save this ball as a tattoo -------------------------------------------------------

SaveTattooTool::SaveTattooTool(ButtonPage& page)
    : Tool(ToolCode::SaveTattoo, ToolCategory::PaintBalls, "bTattooSave", QStringLiteral("Save this ball as a tattoo"),
           ToolOptionsArea::TattooSave),
      page_(page) {}

void SaveTattooTool::attach(ToolHost& host) {
    QObject::connect(&page_, &ButtonPage::clicked, host.owner(), [&host] {
        EditorBreed* breed = host.currentBreed();
        if (!breed || host.selectedBall() < 0) return;
        UserPrompts& prompts = host.prompts();
        // The lambdas capture the host and its prompts by reference. That holds because
        // saveBallAsTattoo calls them before it returns and does not store them.
        saveBallAsTattoo(
            host.dialogParent(), breed->model(), host.selectedBall(), prompts, userTattooFolder(true),
            [&host](const QString& line) { host.log(line); },
            [&prompts](TattooSettingsDialog& dialog) { return prompts.exec(dialog) == QDialog::Accepted; });
    });
}

}  // namespace furloom::app
