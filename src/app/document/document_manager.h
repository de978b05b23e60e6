#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>

#include "editing/document/breed_open.h"
#include "editing/document/edit_command.h"
#include "editing/tools/tool_result.h"
#include "common/log_line.h"

class QUndoStack;
class QWidget;

namespace furloom {
class Notifier;
}

namespace furloom::app {

class BreedIdDialog;
class EditorBreed;
class EditUndoCommand;
class UserPrompts;

// The open breed and its history: opens, saves and saves as; asks about
// unsaved changes; owns the one undo stack, onto which push() is the only
// road. Whether there is anything to save is the document's own state, which
// undo and redo restore. Every change of the breed (an edit, undo, redo) is
// followed by changed(), after the breed has run the change's refreshes.
class DocumentManager : public QObject {
    Q_OBJECT
public:
    // window is the parent of the boxes and dialogs; log takes the log lines.
    DocumentManager(UserPrompts& prompts, LogLine log, QWidget* window);
    ~DocumentManager() override;

    // The open breed; null before the first successful open.
    EditorBreed* breed() const { return breed_.get(); }
    QString path() const;
    // The description resources of the open file, in stored order.
    const std::vector<DescriptionEntry>& descriptions() const { return descriptions_; }
    QUndoStack* undoStack() const { return undoStack_; }
    // The breed differs from its file, or changes made outside the history
    // (text typed and not applied yet) are held.
    bool isModified() const;

    // Changes a page holds that are not edits yet: whether there are any,
    // and applying them as an edit (false when that failed; the caller then
    // stops). Save and Save As apply them first.
    struct HeldChanges {
        std::function<bool()> held;
        std::function<bool()> apply;
    };
    void setHeldChanges(HeldChanges changes) { held_ = std::move(changes); }
    // Whether the held changes went or came: the title follows.
    void heldChangesChanged() { emit stateChanged(); }

    // Opens one description of a breed file (the usual one for an empty
    // name), without asking about unsaved changes; the breed is resolved with
    // the display options given. On failure the breed that was open stays
    // open as it was, and the failure is logged and shown; false then.
    bool open(const QString& path, const std::u16string& descriptionName, std::uint16_t displayOptions);
    bool save();
    bool saveAs();
    // Asks Save / Discard / Cancel when there are unsaved changes; true when
    // the caller may go on (saved or discarded).
    bool settleUnsavedChanges();

    // How a failed edit is answered: the user is told (a log line and a
    // box), or the error is raised again for the caller to tell.
    enum class OnFailure { Report, Raise };
    // Applies edit as one step of the history. A tool's result (ToolEdit)
    // adds its log lines, renumbering for the selections to follow, and the
    // rule that an edit that changed nothing leaves no step. Commands pushed
    // with the same non-zero merge key merge into one (the steps of a drag).
    // False when nothing was kept; the breed is then as it was.
    bool push(std::unique_ptr<EditCommand> edit, std::shared_ptr<const ToolResult> result = nullptr,
              int mergeKey = 0, OnFailure onFailure = OnFailure::Report);
    bool push(ToolEdit edit, int mergeKey = 0);
    // A key no command carries yet, for the steps of one drag.
    int newMergeKey() { return ++mergeKeys_; }

signals:
    // The open breed is about to be replaced: let go of it.
    void breedClosing();
    // A breed was opened (the first or in place of another).
    void breedOpened();
    // An edit, undo or redo renumbered balls or paint balls; comes before the
    // breed is refreshed, so that selections are right when it draws.
    void renumbered(const NumberingChange& change, bool undo);
    // The breed changed and has run the refreshes the change asked for.
    void changed(unsigned refreshes);
    // The path, the descriptions or whether there is anything to save changed.
    void stateChanged();
    // A file was opened or saved under a new name: it belongs in the recent files.
    void fileUsed(const QString& path);
    // The user asked for a help topic in a box.
    void helpRequested(int topic);

private:
    void install(std::unique_ptr<EditorBreed> breed);
    void applied(const EditUndoCommand& command, bool undo);
    void reportEditFailure(const QString& what, std::exception_ptr error);
    // Save As of a damaged breed: what the new breed could not take over.
    void tellNotKept(const QString& target, const std::vector<std::string>& notKept);
    BreedIdDialog& idDialog();

    UserPrompts& prompts_;
    LogLine log_;
    QWidget* window_;
    std::unique_ptr<Notifier> notifier_;
    QUndoStack* undoStack_ = nullptr;
    BreedIdDialog* idDialog_ = nullptr;
    std::vector<DescriptionEntry> descriptions_;
    int mergeKeys_ = 0;
    // A command is going onto the stack: its first redo is no undo or redo of the user's.
    bool pushing_ = false;
    std::unique_ptr<EditorBreed> breed_;
    HeldChanges held_;

    bool holdsChanges() const { return held_.held && held_.held(); }
    // Applies held changes; false when they could not be.
    bool applyHeldChanges() { return !holdsChanges() || !held_.apply || held_.apply(); }
};

}  // namespace furloom::app
