// Opening breeds and their descriptions.
#include <QActionGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>
#include <QUndoStack>

#include "breedfile/description_resource.h"
#include "breedfile/installation.h"
#include "breedfile/resource_id.h"
#include "crash_report.h"
#include "description/parse_report.h"
#include "editing/document/breed_open.h"
#include "help_window.h"
#include "main_window.h"
#include "common/path_text.h"
#include "recent_files.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "variations_page.h"
#include "viewer_widget.h"

namespace furloom::app {

namespace {

QString nameText(const std::u16string& name) {
    // The length is passed explicitly, so the conversion does not look for a terminating zero.
    return QString::fromUtf16(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

void MainWindow::loadbreed(const QString& path) {
    // openBreed does not ask about unsaved changes, so each path to it has to settle them first,
    // as here and in chooseDescription.
    if (!settleUnsavedChanges()) return;
    openBreed(path);
}

// Returns false with the old breed still installed if the file can't be opened. The members are
// changed only after open() has succeeded.
bool MainWindow::openBreed(const QString& path, const std::u16string& descriptionName) {
    const QString fileName = QFileInfo(path).fileName();
    log(QStringLiteral("Attempting to open breed \"%1\"...").arg(fileName));
    const QString failed = QStringLiteral("Failed to open breed \"%1\"").arg(fileName);

    // The new breed is made complete beside the open one, which stays open
    // and usable until the new one replaces it.
    auto fresh = std::make_unique<EditorBreed>(
        &camera_, [this] { viewer_->update(); }, [this] { return paintToolState(); });
    BreedFileLoad how;
    how.OnReport = [this](ParseErrorKind kind, const std::string& section, const std::string& message, int line) {
        log(QString::fromStdString(formatParseReport(kind, section, message, line)));
    };
    how.Log = [this](const std::string& message) { log(QString::fromStdString(message)); };
    how.Messages = notifier_.get();
    try {
        // Refusals arrive as exceptions. Each handler returns, which destroys the half-opened
        // breed with its owner.
        fresh->open(toPath(path), descriptionName, how, displayOptions_);
    } catch (const eBreedinUse& e) {
        // Handled ahead of the general Error, so that a file in use gets advice of its own.
        log(failed + QStringLiteral(": ") + QString::fromStdString(e.what()));
        services_.prompts->information(
            this, QStringLiteral("Cannot open breed file. Make sure Petz is not running and try again"));
        return false;
    } catch (const Error& e) {
        // A refusal with a cause the user can act on: no bug report.
        const QString cause = QString::fromStdString(e.what());
        log(failed + QStringLiteral(": ") + cause);
        services_.prompts->warning(this, QStringLiteral("Couldn't open the breed \"%1\".\n\n%2").arg(fileName, cause));
        return false;
    } catch (...) {
        log(failed);
        const bool help = services_.prompts->warningWithHelp(
            this, QStringLiteral("Error loading your breedfile. It may be corrupt. Click the help \r\n"
                                 "button for instructions on sending your breed to the author for \r\n"
                                 "testing, or click Ok to continue and show a bug report."));
        if (help) helpWindow()->showTopic(HelpWindow::kTopicSendBreed);
        // Called inside the handler, where current_exception() still refers to the failure of the
        // load.
        reportCrash(std::current_exception(), QStringLiteral("loading breed %1").arg(path));
        return false;
    }
    // The open read the file's description names already.
    descriptions_ = describeDescriptions(fresh->document().descriptionNames());
    installBreed(std::move(fresh));
    recent_->add(path);
    updateTitle();
    log(QStringLiteral("Load succeeded!"));
    return true;
}

// Takes the old breed out of everything that refers to it, replaces it, and then connects the new
// one. The order matters, because the assignment to breed_ destroys the old breed.
void MainWindow::installBreed(std::unique_ptr<EditorBreed> breed) {
    // No animation tick should fall in the middle of the exchange.
    animTimer_.stop();
    // The edits refer to the document that is about to go.
    newestEdit_ = nullptr;
    // Clearing deletes the commands, which is why newestEdit_ is reset first. The empty stack also
    // counts as clean.
    undoStack_->clear();
    viewer_->setScene(nullptr);
    setPagesDocument(nullptr);
    breed_ = std::move(breed);
    // A ball number of the old breed means nothing in the new one.
    selectBall(-1, false);
    sidePages_->setCurrentWidget(sidePages_->variationsPage());
    viewer_->setScene(breed_.get());
    toolRow_->categoryList()->setCurrentIndex(0);
    // setCurrentIndex does not send the activated signal that normally leads here.
    cmbToolTypeChange();
    framePet();
    animTimer_.start();
    setControlsEnabled(true);
    // Follows setControlsEnabled because the refresh inside applies the pages' finer rules on top
    // of it.
    setPagesDocument(&breed_->document());
    rebuildDescriptionsMenu();
    toolsBreedInstalled();
}

void MainWindow::chooseDescription(std::u16string name) {
    // Names are compared without regard to case. Choosing the description that is already open
    // does not load it again or ask about changes.
    if (!breed_ || upperCase(name) == upperCase(breed_->document().descriptionName())) return;
    if (settleUnsavedChanges()) openBreed(currentBreedPath(), name);
    // A cancelled or failed choice leaves the mark on the description still open.
    checkOpenDescription();
}

void MainWindow::checkOpenDescription() {
    if (!breed_) return;
    const std::u16string open = upperCase(breed_->document().descriptionName());
    for (QAction* action : descriptionsMenu_->actions()) {
        const QString name = action->data().toString();
        // Both sides are in upper case, so "Adult" in the menu matches "ADULT" in the document.
        action->setChecked(upperCase(name.toStdU16String()) == open);
    }
}

void MainWindow::rebuildDescriptionsMenu() {
    // The choice that led here may be running from one of these actions:
    // they go once it has returned.
    for (QAction* action : descriptionsMenu_->actions()) {
        // Removed at once, so the new entries don't mix with the old. actions() returns a copy of
        // the list, which removal does not disturb.
        descriptionsMenu_->removeAction(action);
        action->deleteLater();
    }
    // The groups are children of the menu, and without this one would be left behind at every
    // rebuild.
    for (QActionGroup* group : descriptionsMenu_->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly)) {
        group->deleteLater();
    }
    if (!breed_) return;
    auto* group = new QActionGroup(descriptionsMenu_);
    group->setExclusive(true);
    for (const DescriptionEntry& entry : descriptions_) {
        const QString text = QStringLiteral("%1 (%2)").arg(nameText(entry.Name),
                                                          entry.Young ? QStringLiteral("young") : QStringLiteral("adult"));
        QAction* action = descriptionsMenu_->addAction(text);
        action->setCheckable(true);
        action->setData(nameText(entry.Name));
        group->addAction(action);
        // The lambda needs its own copy, since opening the chosen description replaces
        // descriptions_ while it is running.
        const std::u16string name = entry.Name;
        connect(action, &QAction::triggered, this, [this, name] { chooseDescription(name); });
    }
    checkOpenDescription();
}

void MainWindow::openFileDialog() {
    QFileDialog dialog(this, QStringLiteral("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("dog"));
    if (const auto filter = GameInstallation::current().openDialogFilter()) {
        // The filter comes as "caption|patterns"; the dialog wants "caption (patterns)".
        const QStringList parts = QString::fromStdString(*filter).split(QLatin1Char('|'));
        QStringList filters;
        // Walks the parts in pairs and ignores a caption left over without patterns.
        for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
            QString caption = parts[i];
            // "Breeds (*.cat;*.dog)" with the patterns "*.cat;*.dog" is cut to "Breeds " and
            // becomes "Breeds (*.cat *.dog)". The space before the bracket comes from the caption.
            caption.truncate(caption.indexOf(QLatin1Char('(')) < 0 ? caption.size() : caption.indexOf(QLatin1Char('(')));
            QString patterns = parts[i + 1];
            patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
            filters << QStringLiteral("%1(%2)").arg(caption, patterns);
        }
        filters << QStringLiteral("All files (*)");
        dialog.setNameFilters(filters);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        // Unsaved changes are asked about only now, so cancelling the dialog raises no question.
        loadbreed(dialog.selectedFiles().first());
    }
}

}  // namespace furloom::app
