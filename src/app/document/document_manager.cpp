/*
 * Keeps one breed open for editing and takes it from load to save. A new breed is loaded
 * completely on its own and then swapped in, which empties the undo stack because its commands
 * point into the old document. Edits enter through push, which wraps them in commands for the
 * stack; the stack's redo and undo call back into applied, which announces renumbering, refreshes
 * the breed and then signals the change. Both ways of saving first turn held page changes into
 * edits. Failed loads and edits are sorted into causes the user can act on and unexpected ones
 * that go to a crash report.
 */
#include "document/document_manager.h"

#include <QFileInfo>
#include <QStringList>
#include <QUndoStack>

#include "breedfile/description_resource.h"
#include "breedfile/installation.h"
#include "common/errors.h"
#include "common/path_text.h"
#include "description/parse_report.h"
#include "dialogs/breed_id_dialog.h"
#include "document/edit_undo_command.h"
#include "document/editor_breed.h"
#include "editing/document/breed_identity.h"
#include "editing/document/save_as.h"
#include "model/notifier.h"
#include "window/crash_report.h"
#include "window/help_window.h"
#include "window/user_prompts.h"

namespace furloom::app {

namespace {

// Messages of the breed model that are no failure of the current operation
// (a missing animation) go to a message box and the log.
class BoxNotifier : public Notifier {
public:
    BoxNotifier(LogLine log, UserPrompts& prompts, QWidget* window)
        : log_(std::move(log)), prompts_(prompts), window_(window) {}
    void showMessage(const std::string& text) override {
        const QString message = QString::fromStdString(text);
        log_(message);
        prompts_.information(window_, message);
    }

private:
    LogLine log_;
    UserPrompts& prompts_;
    QWidget* window_;
};

// Failures that are the file's or the system's, not the editor's: the user
// sees the cause and no bug report.
template <typename Body>
std::optional<QString> causeOfFailure(Body&& body) {
    // Only these two exception types become a text; anything else passes on to the code that
    // called. An empty optional means success, so a failure with an empty message still counts as
    // one.
    try {
        body();
    } catch (const Error& e) {
        return QString::fromStdString(e.what());
    } catch (const std::filesystem::filesystem_error& e) {
        return QString::fromStdString(e.what());
    }
    return std::nullopt;
}

}  // namespace

DocumentManager::DocumentManager(UserPrompts& prompts, LogLine log, QWidget* window)
    : QObject(window), prompts_(prompts), log_(std::move(log)), window_(window) {
    setObjectName(QStringLiteral("documentManager"));
    notifier_ = std::make_unique<BoxNotifier>(log_, prompts_, window_);
    undoStack_ = new QUndoStack(this);
    connect(undoStack_, &QUndoStack::indexChanged, this, &DocumentManager::stateChanged);
}

// The stack is a QObject child, freed by the base destructor only after this class's members are
// gone, so its commands are dropped by hand while the breed they point to still exists.
DocumentManager::~DocumentManager() {
    // The edits refer to the breed's document.
    undoStack_->clear();
    breed_.reset();
}

QString DocumentManager::path() const { return breed_ ? fromPath(breed_->document().path()) : QString(); }

bool DocumentManager::isModified() const { return breed_ && (breed_->document().isModified() || holdsChanges()); }

bool DocumentManager::open(const QString& path, const std::u16string& descriptionName, std::uint16_t displayOptions) {
    const QString fileName = QFileInfo(path).fileName();
    log_(QStringLiteral("Attempting to open breed \"%1\"...").arg(fileName));
    const QString failed = QStringLiteral("Failed to open breed \"%1\"").arg(fileName);

    // The new breed is made complete beside the open one, which stays open
    // and usable until the new one replaces it.
    auto fresh = std::make_unique<EditorBreed>();
    BreedFileLoad how;
    how.OnReport = [this](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        log_(QString::fromStdString(formatParseReport(kind, section, message, line)));
    };
    how.Log = [this](const std::string& message) { log_(QString::fromStdString(message)); };
    how.Messages = notifier_.get();
    try {
        fresh->open(toPath(path), descriptionName, how, displayOptions);
    } catch (const eBreedinUse& e) {
        log_(failed + QStringLiteral(": ") + QString::fromStdString(e.what()));
        prompts_.information(window_,
                             QStringLiteral("Cannot open breed file. Make sure Petz is not running and try again"));
        return false;
    } catch (const Error& e) {
        // A refusal with a cause the user can act on: no bug report.
        const QString cause = QString::fromStdString(e.what());
        log_(failed + QStringLiteral(": ") + cause);
        prompts_.warning(window_, QStringLiteral("Couldn't open the breed \"%1\".\n\n%2").arg(fileName, cause));
        return false;
    } catch (...) {
        log_(failed);
        const bool help = prompts_.warningWithHelp(
            window_, QStringLiteral("Error loading your breedfile. It may be corrupt. Click the help \r\n"
                                    "button for instructions on sending your breed to the author for \r\n"
                                    "testing, or click Ok to continue and show a bug report."));
        if (help) emit helpRequested(HelpWindow::kTopicSendBreed);
        reportCrash(std::current_exception(), QStringLiteral("loading breed %1").arg(path));
        return false;
    }
    // The open read the file's description names already.
    descriptions_ = describeDescriptions(fresh->document().descriptionNames());
    install(std::move(fresh));
    emit fileUsed(path);
    // Clearing a filled stack inside install already signalled a state change, but at that point
    // breed_ was still the old breed; this signal lets listeners read the new path.
    emit stateChanged();
    log_(QStringLiteral("Load succeeded!"));
    // The log has them already; a damaged breed must be seen before the user edits it.
    QStringList warnings;
    for (const std::string& warning : breed_->document().openWarnings()) warnings << QString::fromStdString(warning);
    if (!warnings.isEmpty()) prompts_.warning(window_, warnings.join(QStringLiteral("\n\n")));
    return true;
}

// Listeners get breedClosing while breed() still returns the old breed, or null on the first open,
// and breedOpened once it returns the new one. The old breed is destroyed by the assignment in
// between, so pointers into it must be gone by then.
void DocumentManager::install(std::unique_ptr<EditorBreed> breed) {
    emit breedClosing();
    // The edits refer to the document that is about to go.
    undoStack_->clear();
    breed_ = std::move(breed);
    emit breedOpened();
}

bool DocumentManager::settleUnsavedChanges() {
    if (!isModified()) return true;
    const QString file = QFileInfo(path()).fileName();
    switch (prompts_.unsavedChanges(
        window_, QStringLiteral("The breed \"%1\" has unsaved changes. Do you want to save them?").arg(file))) {
        case UnsavedChoice::Save: return save();
        // Discard changes nothing here: the breed stays modified until the caller replaces or
        // closes it, so a failed open afterwards still leaves the edits in place.
        case UnsavedChoice::Discard: return true;
        case UnsavedChoice::Cancel: return false;
    }
    return false;
}

bool DocumentManager::save() {
    // Held changes are applied first so that the file includes them; if that fails, nothing is
    // written.
    if (!breed_ || !applyHeldChanges()) return false;
    const QString file = path();
    if (const auto cause = causeOfFailure([&] { breed_->document().save(); })) {
        log_(QStringLiteral("Couldn't save the breed \"%1\": %2").arg(file, *cause));
        const bool saveElsewhere = prompts_.question(
            window_, QStringLiteral("Couldn't save the breed \"%1\".\n\n%2\n\nDo you want to save it under another "
                                    "name with Save As?")
                         .arg(file, *cause));
        // The result is then that of Save As, so a caller settling unsaved changes goes on only if
        // the breed reached some file.
        return saveElsewhere && saveAs();
    }
    emit stateChanged();
    log_(QStringLiteral("Saved the breed \"%1\".").arg(file));
    return true;
}

// Created on first use and then reused; window_ owns it as its parent. saveAs therefore has to set
// the proposed number anew each time.
BreedIdDialog& DocumentManager::idDialog() {
    if (!idDialog_) idDialog_ = new BreedIdDialog(window_);
    return *idDialog_;
}

bool DocumentManager::saveAs() {
    if (!breed_ || !applyHeldChanges()) return false;
    BreedDocument& document = breed_->document();
    const bool cat = breed_->isCat();
    const QString source = path();
    const auto target = prompts_.saveFileName(
        window_, QFileInfo(source).absolutePath(),
        cat ? QStringLiteral("Breed file (*.cat)") : QStringLiteral("Breed file (*.dog)"),
        cat ? QStringLiteral("cat") : QStringLiteral("dog"));
    // Leaving here or at the ID dialog writes no file, but held changes applied above remain as
    // edits of the open breed.
    if (!target || target->isEmpty()) return false;

    int id = 0;
    if (const auto cause = causeOfFailure([&] { id = breedIdForSaveAs(document); })) {
        log_(*cause);
        prompts_.warning(window_, *cause);
        return false;
    }
    const std::filesystem::path targetPath = toPath(*target);
    BreedIdDialog& ids = idDialog();
    ids.setNumber(id);
    // The worker reads the game folders as they are now, from a copy of its own.
    ids.readIdsInUse([folders = GameInstallation::current().configuredFolders(), cat, targetPath] {
        GameInstallation installation;
        for (int generation = kOldestGeneration; generation <= kNewestGeneration; ++generation) {
            // Folders are stored from the oldest generation up, so the oldest reads slot 0 and the
            // next one slot 1; at() throws if the list is shorter than the range.
            const auto slot = static_cast<std::size_t>(generation - kOldestGeneration);
            installation.setConfiguredFolder(generation, folders.at(slot));
        }
        BreedIdDialog::IdsInUse inUse;
        for (const auto& [usedId, file] : breedIdsInUse(installation, !cat, targetPath)) {
            inUse.emplace(usedId, fromPath(file));
        }
        return inUse;
    });
    if (prompts_.exec(ids) != QDialog::Accepted) return false;

    // The number is read only now because the user may have changed it in the dialog.
    // completeBaseName drops just the last suffix: a target named Old.Tom.cat gives Old.Tom.
    const NewBreedIdentity identity{ids.number(), QFileInfo(*target).completeBaseName().toStdString()};
    std::vector<std::string> notKept;
    if (auto cause = causeOfFailure([&] { notKept = saveBreedAs(document, targetPath, identity); })) {
        // With the message "There was an error trying to create the new breed. Disk full", mid
        // leaves " Disk full" and trimmed removes the space, so the sentence is shown once.
        const QString failed = QStringLiteral("There was an error trying to create the new breed.");
        // The core's message may already lead with the sentence; the cause follows it.
        if (cause->startsWith(failed)) *cause = cause->mid(failed.size()).trimmed();
        log_(failed + QLatin1Char(' ') + *cause);
        prompts_.warning(window_, failed + QStringLiteral("\n\n") + *cause);
        return false;
    }
    emit fileUsed(*target);
    emit stateChanged();
    log_(QStringLiteral("Saved the new breed \"%1\" with ID %2.").arg(*target).arg(identity.Id));
    // Lost parts do not make the save fail: the new file exists, so the user is told and the
    // result stays true.
    if (!notKept.empty()) tellNotKept(*target, notKept);
    return true;
}

void DocumentManager::tellNotKept(const QString& target, const std::vector<std::string>& notKept) {
    QStringList parts;
    for (const std::string& part : notKept) {
        const QString text = QString::fromStdString(part);
        log_(QStringLiteral("Not kept in \"%1\": %2").arg(QFileInfo(target).fileName(), text));
        parts << QStringLiteral("\u2022 ") + text;
    }
    prompts_.warning(window_, QStringLiteral("The new breed \"%1\" was saved, but these parts of the damaged breed "
                                             "could not be read and are not in it:\n\n%2")
                                  .arg(QFileInfo(target).fileName(), parts.join(QLatin1Char('\n'))));
}

bool DocumentManager::push(ToolEdit edit, int mergeKey) {
    return push(std::move(edit.Edit), std::move(edit.Result), mergeKey);
}

bool DocumentManager::push(std::unique_ptr<EditCommand> edit, std::shared_ptr<const ToolResult> result, int mergeKey,
                           OnFailure onFailure) {
    if (!breed_ || !edit) return false;
    // Read now because edit is moved into the command below, and a failing command is deleted
    // before the failure is reported.
    const QString what = QString::fromStdString(edit->text());
    if (result) {
        // A tool's edit is tried before it reaches the history: one that
        // changed nothing must not cut off the steps that redo would give back.
        try {
            edit->redo(breed_->document());
        } catch (...) {
            if (onFailure == OnFailure::Raise) throw;
            reportEditFailure(what, std::current_exception());
            return false;
        }
        for (const std::string& line : result->Log) log_(QString::fromStdString(line));
        if (!result->Changed) {
            // The trial is taken back, since the history will hold no command that could undo it.
            edit->undo(breed_->document());
            return false;
        }
    }
    std::exception_ptr failure;
    // The stack owns the command and may delete it during push, after a merge or a failure, so the
    // pointer is not used afterwards. The failure handler can hold a reference to a local because
    // redo takes the handler out of the command on its first run, which happens inside push.
    auto* command = new EditUndoCommand(
        breed_->document(), std::move(edit), result, mergeKey,
        [this](const EditUndoCommand& applied, bool undo) { this->applied(applied, undo); },
        [&failure](std::exception_ptr error) { failure = error; });
    // push calls redo at once and so reaches applied before returning; the flag keeps that first
    // run from being logged as "Redone".
    pushing_ = true;
    undoStack_->push(command);
    pushing_ = false;
    if (failure) {
        // The stack dropped the command; the breed is as it was.
        if (onFailure == OnFailure::Raise) std::rethrow_exception(failure);
        reportEditFailure(what, failure);
        return false;
    }
    return true;
}

void DocumentManager::applied(const EditUndoCommand& command, bool undo) {
    if (!pushing_) {
        log_((undo ? QStringLiteral("Undone: %1") : QStringLiteral("Redone: %1"))
                 .arg(QString::fromStdString(command.edit().text())));
    }
    // The same numbering change is sent in both directions; the undo flag tells listeners which
    // way to follow it.
    if (const ToolResult* result = command.result(); result && !result->Numbering.identity()) {
        emit renumbered(result->Numbering, undo);
    }
    const unsigned refreshes = command.edit().refreshes();
    // Runs inside the undo stack's redo and undo, which must not be left by an exception.
    try {
        if (breed_) breed_->refresh(refreshes);
    } catch (...) {
        reportCrash(std::current_exception(), QStringLiteral("refreshing the breed after an edit"));
    }
    // Sent even when the refresh failed, because the document has changed all the same.
    emit changed(refreshes);
}

void DocumentManager::reportEditFailure(const QString& what, std::exception_ptr error) {
    try {
        // Rethrowing is how the stored exception is sorted by type. The pointer must not be null;
        // push passes either the current exception or a failure it has tested.
        std::rethrow_exception(error);
    } catch (const Error& e) {
        const QString cause = QString::fromStdString(e.what());
        log_(QStringLiteral("%1 failed: %2").arg(what, cause));
        prompts_.warning(window_, QStringLiteral("%1 failed.\n\n%2").arg(what, cause));
    } catch (...) {
        log_(QStringLiteral("%1 failed.").arg(what));
        reportCrash(std::current_exception(), what);
    }
}

}  // namespace furloom::app
