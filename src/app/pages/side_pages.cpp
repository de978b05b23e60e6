/*
 * Builds the tabs and ties their pages to one document manager. Edits flow out through small push
 * functions or the manager itself, and its changed signal flows back through followChange, which
 * refreshes the pages. Variations, balls and text are given the document by showDocument, while
 * the others look the open breed up when they need it. The texture page works through hooks filled
 * in here, one of which runs the texture editor as a dialog and returns its result.
 */
#include "pages/side_pages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "breedfile/installation.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/document/refresh.h"
#include "editing/textures/texture_import_edit.h"
#include "model/breed.h"
#include "pages/ball_list_page.h"
#include "pages/description_text_page.h"
#include "pages/eyes_page.h"
#include "pages/scales_page.h"
#include "pages/textures_page.h"
#include "pages/variations_page.h"
#include "widgets/named_controls.h"
#include "window/user_prompts.h"

namespace furloom::app {

// log is moved into log_ before the body runs, so the body must copy log_ and not the emptied
// parameter. The grid, the buttons and the push functions have to exist before the pages that are
// given them.
SidePages::SidePages(DocumentManager& documents, UserPrompts& prompts, LogLine log, QComboBox* textureToolList,
                     std::function<ApplyTo()> target, QWidget* parent)
    : QTabWidget(parent), documents_(documents), prompts_(prompts), log_(std::move(log)) {
    setObjectName(QStringLiteral("pgcSide"));
    setMinimumSize(200, 350);
    // Every page's tab is in sight: no scroll arrows, no shortened captions;
    // the pages are as wide as their tabs need.
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // The pages' edits come back to them as changes of the breed; a failed
    // one is raised for the page to say why.
    const PushEdit push = [&documents](std::unique_ptr<EditCommand> edit) {
        // The lambda holds the manager by reference and the pages keep copies of the lambda, so
        // the manager must outlive them.
        documents.push(std::move(edit), nullptr, 0, DocumentManager::OnFailure::Raise);
    };
    // Variation and texture edits write no log lines of their own; their
    // names stand in, as a tool's lines do for its edits.
    const PushEdit loggedPush = [&documents, log = log_](std::unique_ptr<EditCommand> edit) {
        if (!edit) return;
        // The name is read before the push, because the edit is moved away by it and can't be
        // asked afterwards.
        const QString what = QString::fromStdString(edit->text());
        // A line is logged only when the push reports success, so an edit that did not go through
        // leaves none.
        if (documents.push(std::move(edit), nullptr, 0, DocumentManager::OnFailure::Raise)) log(what);
    };

    variations_ = new VariationsPage(loggedPush, nullptr, this);
    variations_->setObjectName(QStringLiteral("tabVariations"));
    addTab(variations_, QStringLiteral("Variations"));

    scales_ = new ScalesPage(documents, this);
    addTab(scales_, QStringLiteral("Scales and sizes"));

    // target is given away here and must not be used further down.
    eyes_ = new EyesPage(documents, std::move(target), this);
    addTab(eyes_, QStringLiteral("Eyes"));

    auto* texturesTab = new QWidget(this);
    texturesTab->setObjectName(QStringLiteral("tabTextures"));
    // The grid and its buttons belong to the tab's plain widget; TexturesPage receives them by
    // reference further down and is not itself the tab.
    auto* grid = new QTableWidget(1, 2, texturesTab);
    auto* add = namedPushButton(texturesTab, "btnAddTexture", QStringLiteral("Add"));
    auto* remove = namedPushButton(texturesTab, "btnDeleteTexture", QStringLiteral("Delete"));
    auto* edit = namedPushButton(texturesTab, "btnEditTexture", QStringLiteral("Edit"));
    {
        auto* l = new QVBoxLayout(texturesTab);
        grid->setObjectName(QStringLiteral("grdTextures"));
        grid->horizontalHeader()->hide();
        // The fields take the room beside the pictures, so that a long file name is cut only when the page is narrow.
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setColumnWidth(0, 70);
        grid->setColumnWidth(1, 160);
        grid->verticalHeader()->setDefaultSectionSize(90);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        l->addWidget(grid);
        auto* row = new QHBoxLayout;
        for (QPushButton* b : {add, remove, edit}) row->addWidget(b);
        l->addLayout(row);
    }
    addTab(texturesTab, QStringLiteral("Textures"));

    balls_ = new BallListPage(this);
    balls_->setObjectName(QStringLiteral("tabBalls"));
    addTab(balls_, QStringLiteral("Balls"));

    text_ = new DescriptionTextPage(push, this);
    text_->setObjectName(QStringLiteral("tabText"));
    text_->setLivePush(
        [&documents](std::unique_ptr<EditCommand> typed, int mergeKey) {
            // Unlike the plain push above, which gives 0, this one passes the page's merge key on,
            // which is what lets the edits of one burst share a step.
            documents.push(std::move(typed), nullptr, mergeKey, DocumentManager::OnFailure::Raise);
        },
        [&documents] { return documents.newMergeKey(); });
    addTab(text_, QStringLiteral("Text"));
    connect(text_, &DescriptionTextPage::refused, this,
            [this](const QString& message) { prompts_.warning(window(), message); });
    // The manager gets two questions to ask: whether typed text is waiting, and to apply it, where
    // false means the text was refused and is still held. Both reach the page through this, so
    // they hold only while these pages live.
    documents_.setHeldChanges({[this] { return text_->hasUnappliedText(); }, [this] { return text_->applyText(); }});
    connect(text_, &DescriptionTextPage::unappliedChanged, &documents_, &DocumentManager::heldChangesChanged);

    textureEditPrompts_ = defaultTextureEditPrompts();
    // Only these two prompts are replaced; the rest keep their defaults. The owner named by the
    // caller is passed on, so the message belongs to that window and not always to the main one.
    textureEditPrompts_.refuse = [this](QWidget* owner, const QString& text) { prompts_.warning(owner, text); };
    textureEditPrompts_.askReplace = [this](QWidget* owner, const QString& text) {
        return prompts_.question(owner, text);
    };
    TexturesPageHooks hooks;
    // The breed is looked up at every call and is null when none is open, so no pointer to a
    // closed breed is kept.
    hooks.breed = [this]() -> TBreed* { return documents_.breed() ? &documents_.breed()->model() : nullptr; };
    hooks.apply = [loggedPush](const std::string& text, const TexturesPageHooks::Change& change) {
        loggedPush(std::make_unique<DescriptionEdit>(text, kRefreshAll, change));
    };
    hooks.applyImport = [loggedPush](const std::string& text, const ImportedTexture& imported,
                                     const TexturesPageHooks::Change& change) {
        loggedPush(std::make_unique<ImportTextureEdit>(text, kRefreshAll, imported, change));
    };
    hooks.loader = [this]() -> TextureLoader {
        // Without a breed there is no path to load from, so the loader returned is empty.
        if (!documents_.breed()) return {};
        const BreedDocument& document = documents_.breed()->document();
        // The document outlives the loader: the page asks for a new one per change.
        return withImportedTextures(document.importedTextures(), breedTextureLoader(document.path()));
    };
    hooks.runEditor = [this](const tLNZtexturelist& record) { return runTextureEditorOn(record); };
    hooks.report = [this](const QString& text) { prompts_.warning(window(), text); };
    textures_ = new TexturesPage(*grid, *add, *remove, *edit, textureToolList, std::move(hooks), this);

    setCurrentIndex(0);
    // Wide enough for all the tabs side by side.
    ensurePolished();
    // Measured after the last addTab, since the hint covers the tabs present. The larger width
    // wins: a hint of 430 gives 434, while a hint of 150 gives 154 and the 200 set above stays.
    setMinimumWidth(std::max(minimumWidth(), tabBar()->sizeHint().width() + 4));

    // Connected last, because followChange uses every page without checking for null.
    connect(&documents_, &DocumentManager::changed, this, &SidePages::followChange);
    // Scales and Eyes are refreshed by followChange only while in front, so they catch up here
    // when their tab is chosen.
    connect(this, &QTabWidget::currentChanged, this, [this] {
        if (currentWidget() == scales_) scales_->showScales();
        if (currentWidget() == eyes_) eyes_->showEyeColours();
    });
}

void SidePages::showDocument(BreedDocument* document) {
    variations_->setDocument(document);
    balls_->setDocument(document);
    text_->setDocument(document);
    // With no document the three pages above have let go of theirs, and there is nothing to
    // refresh from.
    if (!document) return;
    // After the window switched every control on: the pages' own rules
    // ("Apply tool to balls" only with a selection, no "Edit" without a texture).
    balls_->refresh();
    textures_->refresh();
    eyes_->showEyeColours();
}

void SidePages::followChange() {
    if (currentWidget() == scales_) scales_->showScales();
    if (currentWidget() == eyes_) eyes_->showEyeColours();
    variations_->refresh();
    balls_->refresh();
    text_->refresh();
    textures_->refresh();
}

// The tab is switched first and stays switched even when the ball has no record and the answer is
// false.
bool SidePages::showBallInText(int ball) {
    setCurrentWidget(text_);
    return text_->showBall(ball);
}

// An empty result means either that no breed is open or that the dialog was not accepted; the
// caller sees no difference. Nothing is pushed here: the edited result goes back to the textures
// page.
std::optional<TextureEditResult> SidePages::runTextureEditorOn(const tLNZtexturelist& record) {
    if (!documents_.breed()) return std::nullopt;
    const BreedDocument& document = documents_.breed()->document();
    const std::filesystem::path path = document.path();
    TextureEditContext context;
    context.breedPath = path;
    context.installation = &GameInstallation::current();
    context.log = [this](const std::string& line) { log_(QString::fromStdString(line)); };
    context.loader = withImportedTextures(document.importedTextures(), breedTextureLoader(path));
    // The document is held by reference and the path by copy. The dialog is local and takes the
    // context, so the document has to stay open until exec returns.
    context.resourceExists = [&document, path](const std::string& name) {
        return textureResourceExists(path, document.importedTextures(), name);
    };
    TextureEditDialog dialog(record, std::move(context), textureEditPrompts_, window());
    if (prompts_.exec(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.editResult();
}

}  // namespace furloom::app
