// Edits through the undo stack, saving, and the question about unsaved changes.
#include <QFileInfo>
#include <QSpinBox>
#include <QUndoStack>

#include "breedfile/installation.h"
#include "crash_report.h"
#include "edit_undo_command.h"
#include "editing/document/breed_identity.h"
#include "editing/document/save_as.h"
#include "editing/tools/scales_edit.h"
#include "id_number_dialog.h"
#include "main_window.h"
#include "model/breed.h"
#include "recent_files.h"
#include "side_pages.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

// The conversion runs through std::string in both directions; fromPath below is the counterpart
// used for messages.
std::filesystem::path toPath(const QString& s) { return std::filesystem::path(s.toStdString()); }
QString fromPath(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// Failures that are the file's or the system's, not the editor's: the user
// sees the cause and no bug report.
template <typename Body>
std::optional<QString> causeOfFailure(Body&& body) {
    try {
        // The body hands its results out through variables it captures, since only the cause of a
        // failure is returned here.
        body();
    } catch (const Error& e) {
        return QString::fromStdString(e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        return QString::fromStdString(e.what());
    }
    // No value means the body ran to its end. Exceptions of any other type are not caught and
    // travel on to whoever called the method that used this helper.
    return std::nullopt;
}

}  // namespace

// Returns true only when the edit was applied and is on the undo stack. A failure has already been
// shown to the user by then, so callers need not report it again.
bool MainWindow::runEdit(std::unique_ptr<EditCommand> edit) {
    if (!breed_) return false;
    // The text is taken now because the edit is moved into the command below.
    const QString what = QString::fromStdString(edit->text());
    std::exception_ptr failure;
    auto* command = new EditUndoCommand(
        breed_->document(), std::move(edit), [this](unsigned refreshes) { afterEdit(refreshes); },
        [&failure](std::exception_ptr error) { failure = error; });
    // push() takes ownership and runs the command's redo at once, so a failure is known when it
    // returns. After a failure the command pointer must not be touched, because the stack has
    // deleted it.
    undoStack_->push(command);
    if (failure) {
        // The stack dropped the command; the breed is as it was.
        reportEditFailure(what, failure);
        return false;
    }
    newestEdit_ = command;
    return true;
}

// Adds a change to the edit already on top of the stack instead of pushing another one, so a
// single undo takes back both.
void MainWindow::extendEdit(const DescriptionEdit::Change& change) {
    const int index = undoStack_->index();
    // The edit must be the last one done with nothing undone after it. With three commands and
    // index 3, command(2) is compared; after one undo the index is 2 against a count of 3 and the
    // change is ignored. Index 0 is tested before command(index - 1) is asked for.
    if (!newestEdit_ || index == 0 || undoStack_->command(index - 1) != newestEdit_ || index != undoStack_->count()) {
        return;
    }
    // Extending changes the document without moving the stack's index, so a stack marked as saved
    // would go on reporting no changes.
    if (undoStack_->isClean()) undoStack_->resetClean();
    try {
        newestEdit_->extend(change);
    } catch (...) {
        reportEditFailure(newestEdit_->text(), std::current_exception());
    }
    updateTitle();
}

void MainWindow::afterEdit(unsigned refreshes) {
    // Runs inside the undo stack's redo and undo, which must not be left by an exception.
    try {
        if (breed_) breed_->refresh(refreshes);
    } catch (...) {
        reportCrash(std::current_exception(), QStringLiteral("refreshing the breed after an edit"));
    }
    // The fields are filled only while their page is in front; turning to the page fills them too.
    // Values typed but not yet applied are overwritten by those of the model.
    if (sidePages_->currentWidget() == sidePages_->scalesPage()) showScales();
    refreshPages();
    viewer_->update();
}

// The exception is rethrown so that the handlers can sort it by type: an Error becomes a warning
// with its cause, anything else a crash report. The pointer must not be null.
void MainWindow::reportEditFailure(const QString& what, std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        const QString cause = QString::fromStdString(e.what());
        log(QStringLiteral("%1 failed: %2").arg(what, cause));
        services_.prompts->warning(this, QStringLiteral("%1 failed.\n\n%2").arg(what, cause));
    } catch (...) {
        log(QStringLiteral("%1 failed.").arg(what));
        reportCrash(std::current_exception(), what);
    }
}

// ---- The "Scales and sizes" page --------------------------------------------

void MainWindow::showScales() {
    if (!breed_) return;
    const DefaultScales scales = breed_->model().GetDefaultScales();
    sidePages_->heightField()->setValue(scales.Height);
    sidePages_->fatnessField()->setValue(scales.Fatness);
}

void MainWindow::applyScales() {
    if (!breed_) return;
    runEdit(changeScales(sidePages_->heightField()->value(), sidePages_->fatnessField()->value()));
}

// ---- Saving -----------------------------------------------------------------

bool MainWindow::settleUnsavedChanges() {
    // A true result means the caller may replace the breed. A save that fails or is cancelled
    // gives false, just as Cancel does.
    if (!hasUnsavedChanges()) return true;
    const QString file = QFileInfo(currentBreedPath()).fileName();
    switch (services_.prompts->unsavedChanges(
        this, QStringLiteral("The breed \"%1\" has unsaved changes. Do you want to save them?").arg(file))) {
        case UnsavedChoice::Save: return save();
        case UnsavedChoice::Discard: return true;
        case UnsavedChoice::Cancel: return false;
    }
    return false;
}

bool MainWindow::save() {
    if (!breed_) return false;
    const QString path = currentBreedPath();
    // When the write fails the user may go on to Save As, whose result becomes this method's. A
    // caller that waits for the changes to be settled then continues after either kind of save.
    if (const auto cause = causeOfFailure([&] { breed_->document().save(); })) {
        log(QStringLiteral("Couldn't save the breed \"%1\": %2").arg(path, *cause));
        const bool saveElsewhere = services_.prompts->question(
            this, QStringLiteral("Couldn't save the breed \"%1\".\n\n%2\n\nDo you want to save it under another "
                                 "name with Save As?")
                      .arg(path, *cause));
        return saveElsewhere && saveAs();
    }
    undoStack_->setClean();
    updateTitle();
    log(QStringLiteral("Saved the breed \"%1\".").arg(path));
    return true;
}

bool MainWindow::saveAs() {
    if (!breed_) return false;
    BreedDocument& document = breed_->document();
    const bool cat = breed_->isCat();
    const QString source = currentBreedPath();
    const auto target = services_.prompts->saveFileName(
        this, QFileInfo(source).absolutePath(),
        cat ? QStringLiteral("Breed file (*.cat)") : QStringLiteral("Breed file (*.dog)"),
        cat ? QStringLiteral("cat") : QStringLiteral("dog"));
    // Cancelled or left without a name; nothing has been written up to here, nor is it until the
    // ID dialog is accepted.
    if (!target || target->isEmpty()) return false;

    int id = 0;
    if (const auto cause = causeOfFailure([&] { id = breedIdForSaveAs(document); })) {
        log(*cause);
        services_.prompts->warning(this, *cause);
        return false;
    }
    const std::filesystem::path targetPath = toPath(*target);
    // The type and path are captured by value because the dialog belongs to the window and keeps
    // this check after the method has returned. An empty answer means there is no objection to the
    // number.
    idDialog_->setInUseCheck([cat, targetPath](int candidate) -> QString {
        std::optional<std::filesystem::path> other;
        try {
            other = breedFileUsingId(GameInstallation::current(), !cat, candidate, targetPath);
        } catch (const std::exception&) {
            return QString();  // the warning is a courtesy; Save As itself reports real failures
        }
        if (!other) return QString();
        return QStringLiteral("The breed file \"%1\" already uses this ID.").arg(fromPath(*other));
    });
    idDialog_->setNumber(id);
    if (services_.prompts->exec(*idDialog_) != QDialog::Accepted) return false;

    // Only the last suffix is dropped from the name: "Big.Tabby.cat" gives "Big.Tabby".
    const NewBreedIdentity identity{idDialog_->number(), QFileInfo(*target).completeBaseName().toStdString()};
    if (auto cause = causeOfFailure([&] { saveBreedAs(document, targetPath, identity); })) {
        const QString failed = QStringLiteral("There was an error trying to create the new breed.");
        // The core's message may already lead with the sentence; the cause follows it.
        if (cause->startsWith(failed)) *cause = cause->mid(failed.size()).trimmed();
        // If the cause is the failed sentence followed by "Disk full", only "Disk full" is left of
        // it here, so the sentence appears once in the log and once in the warning.
        log(failed + QLatin1Char(' ') + *cause);
        services_.prompts->warning(this, failed + QStringLiteral("\n\n") + *cause);
        return false;
    }
    undoStack_->setClean();
    recent_->add(*target);
    updateTitle();
    rebuildDescriptionsMenu();
    log(QStringLiteral("Saved the new breed \"%1\" with ID %2.").arg(*target).arg(identity.Id));
    return true;
}

}  // namespace furloom::app
