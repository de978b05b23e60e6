// The pages that edit the description: the variations tree, the ball list,
// the text of the description and the textures. Each edit goes through the
// undo stack, and every page follows every change (undo and redo too).
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QUndoStack>

#include "ball_list_page.h"
#include "breedfile/installation.h"
#include "description_text_page.h"
#include "edit_undo_command.h"
#include "editing/document/refresh.h"
#include "editing/textures/texture_import_edit.h"
#include "main_window.h"
#include "model/breed.h"
#include "side_pages.h"
#include "tool_bar_row.h"
#include "textures_page.h"
#include "tool_options_area.h"
#include "variations_page.h"
#include "viewer_widget.h"

namespace furloom::app {

VariationsPage* MainWindow::variationsPage() const { return sidePages_->variationsPage(); }
BallListPage* MainWindow::ballListPage() const { return sidePages_->ballListPage(); }
DescriptionTextPage* MainWindow::textPage() const { return sidePages_->textPage(); }

void MainWindow::buildPages() {
    breedMenu_->addAction(variationsPage()->collapseAllAction());

    BallListPage* balls = ballListPage();
    connect(balls, &BallListPage::ballsSelected, this,
            [this](const QList<int>& selected) { highlightBall(selected.isEmpty() ? -1 : selected.first()); });
    connect(balls, &BallListPage::showInText, this, &MainWindow::showBallInText);
    connect(balls, &BallListPage::applyToolRequested, this, &MainWindow::applyToolToBalls);
    connect(textPage(), &DescriptionTextPage::refused, this,
            [this](const QString& message) { services_.prompts->warning(this, message); });

    textureEditPrompts_ = defaultTextureEditPrompts();
    textureEditPrompts_.refuse = [this](QWidget* parent, const QString& text) {
        services_.prompts->warning(parent, text);
    };
    textureEditPrompts_.askReplace = [this](QWidget* parent, const QString& text) {
        return services_.prompts->question(parent, text);
    };

    TexturesPageHooks hooks;
    hooks.breed = [this]() -> TBreed* { return breed_ ? &breed_->model() : nullptr; };
    hooks.apply = [this](const std::string& text, const TexturesPageHooks::Change& change) {
        pushPageEdit(std::make_unique<DescriptionEdit>(text, kRefreshAll, change));
    };
    hooks.applyImport = [this](const std::string& text, const ImportedTexture& imported,
                               const TexturesPageHooks::Change& change) {
        pushPageEdit(std::make_unique<ImportTextureEdit>(text, kRefreshAll, imported, change));
    };
    hooks.loader = [this]() -> TextureLoader {
        if (!breed_) return {};
        const BreedDocument& document = breed_->document();
        // The document outlives the loader: the page asks for a new one per change.
        return withImportedTextures(document.importedTextures(), breedTextureLoader(document.path()));
    };
    hooks.runEditor = [this](const tLNZtexturelist& record) { return runTextureEditorOn(record); };
    hooks.report = [this](const QString& text) { services_.prompts->warning(this, text); };
    auto find = [this](const char* name) {
        return sidePages_->texturesPage()->findChild<QPushButton*>(QString::fromLatin1(name));
    };
    texturesPage_ = new TexturesPage(*sidePages_->textureGrid(), *find("btnAddTexture"), *find("btnDeleteTexture"),
                                     *find("btnEditTexture"),
                                     toolOptions_->findChild<QComboBox*>(QStringLiteral("cmbbrushtex")),
                                     std::move(hooks), this);
}

std::optional<TextureEditResult> MainWindow::runTextureEditorOn(const tLNZtexturelist& record) {
    if (!breed_) return std::nullopt;
    const BreedDocument& document = breed_->document();
    const std::filesystem::path path = document.path();
    TextureEditContext context;
    context.breedPath = path;
    context.installation = &GameInstallation::current();
    context.log = [this](const std::string& line) { log(QString::fromStdString(line)); };
    context.loader = withImportedTextures(document.importedTextures(), breedTextureLoader(path));
    context.resourceExists = [&document, path](const std::string& name) {
        return textureResourceExists(path, document.importedTextures(), name);
    };
    TfrmTextureEdit dialog(record, std::move(context), textureEditPrompts_, this);
    if (services_.prompts->exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.editResult();
}

void MainWindow::setPagesDocument(BreedDocument* document) {
    variationsPage()->setDocument(document);
    ballListPage()->setDocument(document);
    textPage()->setDocument(document);
    // After the window switched every control on: the pages' own rules
    // ("Apply tool to balls" only with a selection, no "Edit" without a texture).
    ballListPage()->refresh();
    if (texturesPage_) texturesPage_->refresh();
}

void MainWindow::refreshPages() {
    variationsPage()->refresh();
    ballListPage()->refresh();
    textPage()->refresh();
    if (texturesPage_) texturesPage_->refresh();
}

void MainWindow::pushPageEdit(std::unique_ptr<EditCommand> edit) {
    if (!breed_ || !edit) return;
    std::exception_ptr failure;
    auto* command = new EditUndoCommand(
        breed_->document(), std::move(edit), [this](unsigned refreshes) { afterEdit(refreshes); },
        [&failure](std::exception_ptr error) { failure = error; });
    undoStack_->push(command);
    // The stack dropped a failed command; the page says why.
    if (failure) std::rethrow_exception(failure);
    newestEdit_ = command;
}

// A row chosen in the ball list: the viewer's selection follows, without
// narrowing the list's own selection to that one row.
void MainWindow::highlightBall(int ball) {
    selectedBall_ = ball;
    const bool painting = toolCategory_ == 2 && ball >= 0;
    toolRow_->setBallSelected(painting);
    if (breed_) {
        if (toolCategory_ == 2) breed_->refresh(kRefreshScene);
        if (ball >= 0) statusBar()->showMessage(breed_->displayName(ball));
    }
    // The ball a row names is outlined as if the pointer rested on it.
    showHoveredBall(ball >= 0 ? std::optional<int>(ball) : std::nullopt);
    viewer_->update();
}

void MainWindow::showBallInText(int ball) {
    if (!breed_) return;
    sidePages_->setCurrentWidget(textPage());
    if (!textPage()->showBall(ball)) {
        log(QStringLiteral("The ball \"%1\" has no record of its own in the description.")
                .arg(breed_->displayName(ball)));
    }
}

}  // namespace furloom::app
