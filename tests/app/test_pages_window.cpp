// The description's pages in the editor window: the variations tree, the
// ball list, the text and the textures follow every edit, undo and redo, and
// their own edits are steps of the window's undo history.
#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QAction>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>
#include <QUndoStack>

#include "ball_list_page.h"
#include "breedfile/resource_module.h"
#include "demo/demo_breeds.h"
#include "demo/demo_skeleton.h"
#include "description/variation_group.h"
#include "description_text_page.h"
#include "editing/tools/tool_edits.h"
#include "editing/variations/variation_edits.h"
#include "model/breed.h"
#include "side_pages.h"
#include "texture_edit_dialog.h"
#include "textures_page.h"
#include "variations_page.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

std::filesystem::path fsPath(const QString& s) { return std::filesystem::path(s.toStdString()); }

template <class T>
T* child(QWidget& w, const char* name) {
    T* found = w.findChild<T*>(QString::fromLatin1(name));
    if (found == nullptr) qFatal("no child %s", name);
    return found;
}

// The section node of the variations tree captioned name.
QModelIndex sectionNode(const MainWindow& w, const QString& name) {
    QAbstractItemModel* model = w.variationsPage()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == name) return model->index(r, 0);
    }
    return {};
}

void clickCheck(QTreeView* tree, const QModelIndex& index) {
    tree->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(tree->viewport());
    opt.rect = tree->visualRect(index);
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = index.data().toString();
    const QRect check = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, tree);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, check.center());
}

}  // namespace

class PagesWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::unique_ptr<DemoGame> game_;
    RecordingPrompts* prompts_ = nullptr;

    std::unique_ptr<MainWindow> windowWithCopy(const QString& name, QString& copy) {
        copy = game_->copyOf(game_->dog(), name);
        auto w = makeWindow(game_.get(), prompts_);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
        if (!w->openBreed(copy)) return nullptr;
        w->logList()->clear();
        return w;
    }

    // Runs the texture editor's answer on the next texture edit: the user's
    // steps in the dialog, then Ok.
    void answerTextureEditor(std::function<void(QDialog&)> steps) {
        prompts_->onDialog = [steps](QDialog& dialog) {
            steps(dialog);
            child<QPushButton>(dialog, "btnOk")->click();
            return dialog.result();
        };
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        isolateSettings(home_);
        game_ = std::make_unique<DemoGame>();
        setVariationPicker([](int) { return 0; });
    }
    void cleanupTestCase() { setVariationPicker({}); }

    void pagesAreInTheWindowAndFollowALoad() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("pages.dog"), copy);
        QVERIFY(w);
        QStringList tabs;
        for (int i = 0; i < w->sidePages()->count(); ++i) tabs << w->sidePages()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Variations", "Scales and sizes", "Eyes", "Textures", "Balls", "Text"}));
        const TBreed& breed = w->breed()->model();
        QCOMPARE(w->variationsPage()->model()->rowCount(), breed.SectionCount());
        QCOMPARE(w->ballListPage()->model()->rowCount(), static_cast<int>(breed.BallCache.size()));
        QCOMPARE(w->sidePages()->textureGrid()->rowCount(), breed.TextureCount());
        QVERIFY(w->breedMenu()->actions().contains(w->variationsPage()->collapseAllAction()));
        QVERIFY(w->variationsPage()->collapseAllAction()->isEnabled());
        for (const char* name : {"btnAddTexture", "btnEditTexture", "btnDeleteTexture", "btnExpand", "btnCollapse"})
            QVERIFY2(child<QWidget>(*w, name)->isEnabled(), name);
        // Nothing to apply a tool to yet.
        QVERIFY(!child<QWidget>(*w, "btnApplyTool")->isEnabled());
    }

    void treeAndBallListFollowEditsUndoAndRedo() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("follow.dog"), copy);
        QVERIFY(w);
        const QModelIndex eyelids = sectionNode(*w, QStringLiteral("256 Eyelid Color"));
        QVERIFY(eyelids.isValid());
        const int section = eyelids.row();
        const int groups = w->variationsPage()->model()->rowCount(eyelids);
        // An edit from outside the page (as a tool or dialog makes it).
        QVERIFY(w->runEdit(addVariationGroupEdit(section)));
        auto groupsNow = [&] {
            return w->variationsPage()->model()->rowCount(w->variationsPage()->model()->index(section, 0));
        };
        QCOMPARE(groupsNow(), groups + 1);
        w->undoAction()->trigger();
        QCOMPARE(groupsNow(), groups);
        w->redoAction()->trigger();
        QCOMPARE(groupsNow(), groups + 1);

        const int balls = w->ballListPage()->model()->rowCount();
        QVERIFY(w->runEdit(std::move(addBallEdit(0, false).Edit)));
        QCOMPARE(w->ballListPage()->model()->rowCount(), balls + 1);
        w->undoAction()->trigger();
        QCOMPARE(w->ballListPage()->model()->rowCount(), balls);
    }

    void radioClickChoosesRedrawsAndUndoes() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("radio.dog"), copy);
        QVERIFY(w);
        VariationsPage* page = w->variationsPage();
        QTreeView* tree = page->tree();
        tree->expandAll();
        const QModelIndex eyelids = sectionNode(*w, QStringLiteral("256 Eyelid Color"));
        const QModelIndex group = page->model()->index(0, 0, eyelids);
        QVERIFY(group.isValid());
        const QModelIndex first = page->model()->index(0, 0, group);
        const QModelIndex second = page->model()->index(1, 0, group);
        QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        const std::string before = w->breed()->document().descriptionText();
        const int steps = w->undoStack()->count();
        w->viewer()->resize(300, 300);
        const QImage shownBefore = w->viewer()->grab().toImage();

        clickCheck(tree, second);
        QCOMPARE(w->undoStack()->count(), steps + 1);
        QCOMPARE(w->undoStack()->text(steps), QStringLiteral("Choose variation"));
        QCOMPARE(page->model()->index(1, 0, page->model()->index(0, 0, eyelids)).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(w->viewer()->grab().toImage() != shownBefore);
        QVERIFY(w->hasUnsavedChanges());

        w->undoAction()->trigger();
        QCOMPARE(w->breed()->document().descriptionText(), before);
        QCOMPARE(page->model()->index(0, 0, page->model()->index(0, 0, eyelids)).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(!w->hasUnsavedChanges());
    }

    void ballSelectionGoesBothWays() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("select.dog"), copy);
        QVERIFY(w);
        BallListPage* balls = w->ballListPage();
        // The viewer's selection (a tool's click) selects the row.
        w->selectBall(7, false);
        QCOMPARE(balls->selectedBalls(), QList<int>{7});
        // A row chosen in the list is the viewer's selection; several stay several.
        balls->list()->selectionModel()->select(balls->model()->index(3), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(w->selectedBall(), 3);
        balls->list()->selectionModel()->select(balls->model()->index(9), QItemSelectionModel::Select);
        QCOMPARE(balls->selectedBalls(), (QList<int>{3, 9}));
        QCOMPARE(w->selectedBall(), 3);
        // "Apply tool to balls" is not offered with "Move Ball".
        QVERIFY(balls->applyToolButton()->isEnabled());
        w->selectTool(0);
        QVERIFY(!balls->applyToolButton()->isEnabled());
        w->selectTool(1);
        QVERIFY(balls->applyToolButton()->isEnabled());

        // "Show in text" opens the Text page at the ball's record.
        w->showBallInText(3);
        QCOMPARE(w->sidePages()->currentWidget(), static_cast<QWidget*>(w->textPage()));
        QVERIFY(w->textPage()->editor()->textCursor().block().text().contains(
            QString::fromStdString(demo::demoBallName(demo::Species::Dog, 3))));
    }

    void textPageAppliesOneUndoStep() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("text.dog"), copy);
        QVERIFY(w);
        w->sidePages()->setCurrentWidget(w->textPage());
        QPlainTextEdit* editor = w->textPage()->editor();
        const QString shown = editor->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("[Ballz Info]")));
        const std::string before = w->breed()->document().descriptionText();
        const int steps = w->undoStack()->count();
        QString changed = shown;
        changed.replace(QStringLiteral("100   demo pet scale"), QStringLiteral("120   demo pet scale"));
        QVERIFY(changed != shown);
        editor->setPlainText(changed);
        editor->document()->setModified(true);
        w->textPage()->apply();
        QCOMPARE(w->undoStack()->count(), steps + 1);
        QCOMPARE(w->breed()->model().GetDefaultScales().Height, 120);
        w->undoAction()->trigger();
        QCOMPARE(w->breed()->document().descriptionText(), before);
        QCOMPARE(w->breed()->model().GetDefaultScales().Height, 100);
        QCOMPARE(editor->toPlainText(), shown);
        // A text the breed refuses is said in a box of the window.
        QVERIFY(prompts_->shown.isEmpty());
    }

    void texturesAddEditPickImportUndoAndSave() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("textures.dog"), copy);
        QVERIFY(w);
        w->sidePages()->setCurrentWidget(w->sidePages()->texturesPage());
        QTableWidget* grid = w->sidePages()->textureGrid();
        const TBreed* breed = &w->breed()->model();
        const int textures = breed->TextureCount();
        QCOMPARE(grid->rowCount(), textures);
        auto* ballTextures = w->findChild<QComboBox*>(QStringLiteral("cmbbrushtex"));
        QCOMPARE(ballTextures->count(), textures);

        // Add, undone and redone.
        QTest::mouseClick(child<QPushButton>(*w, "btnAddTexture"), Qt::LeftButton);
        QCOMPARE(breed->TextureCount(), textures + 1);
        QCOMPARE(grid->rowCount(), textures + 1);
        QCOMPARE(ballTextures->count(), textures + 1);
        w->undoAction()->trigger();
        QCOMPARE(breed->TextureCount(), textures);
        QCOMPARE(grid->rowCount(), textures);
        w->redoAction()->trigger();
        QCOMPARE(grid->rowCount(), textures + 1);
        QVERIFY(prompts_->shown.isEmpty());

        // Edit the new one by name.
        const int added = textures;
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoEnterName")->click();
            child<QLineEdit>(d, "edtName")->setText(QString::fromLatin1(demo::kPatchTextureName));
        });
        QTest::mouseClick(child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        QCOMPARE(breed->GetTexture(added)->Name, std::string(demo::kPatchTextureName));
        QCOMPARE(w->undoStack()->text(w->undoStack()->index() - 1), QStringLiteral("Edit texture"));

        // Pick one of the breed file's own.
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoSelect")->click();
            child<QComboBox>(d, "cmbSource")->setCurrentText(QStringLiteral("Breed file"));
            auto* list = child<QListWidget>(d, "lstTextures");
            QVERIFY(list->count() >= 1);
            list->setCurrentRow(0);
        });
        QTest::mouseClick(child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        QVERIFY(QString::fromStdString(breed->GetTexture(added)->Name)
                    .endsWith(QStringLiteral("\\%1.bmp").arg(QString::fromLatin1(demo::kDotsResourceName)),
                              Qt::CaseInsensitive));

        // Import a picture: held, not written, until Save.
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0x80, 0xC0));
        image.setPixelColor(2, 3, QColor(255, 0, 255));
        const QString picture = game_->scratch(QStringLiteral("my import.png"));
        QVERIFY(image.save(picture, "PNG"));
        w->textureEditPrompts().choosePicture = [picture](QWidget*) { return picture; };
        const QByteArray fileBefore = [&] {
            QFile f(copy);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoImport")->click();
            child<QPushButton>(d, "btnImport")->click();
        });
        QTest::mouseClick(child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        const BreedDocument& document = w->breed()->document();
        QCOMPARE(document.importedTextures().size(), std::size_t{1});
        const ImportedTexture imported = document.importedTextures().front();
        QCOMPARE(imported.resourceName, std::string("MY_IMPORT"));
        QCOMPARE(breed->GetTexture(added)->Name, imported.textureName);
        QCOMPARE(breed->GetTexture(added)->Bitmap, imported.bitmap);
        QCOMPARE(w->undoStack()->text(w->undoStack()->index() - 1), QStringLiteral("Import texture"));
        {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), fileBefore);
        }
        // Undoing the import drops the picture; redoing holds it again.
        w->undoAction()->trigger();
        QVERIFY(document.importedTextures().empty());
        QVERIFY(breed->GetTexture(added)->Name != imported.textureName);
        w->redoAction()->trigger();
        QCOMPARE(document.importedTextures().size(), std::size_t{1});
        QCOMPARE(breed->GetTexture(added)->Name, imported.textureName);

        // Save writes the picture and the description that names it together.
        QVERIFY(w->save());
        QVERIFY(document.importedTextures().empty());
        const ResourceModule module = ResourceModule::load(fsPath(copy));
        const ResourceLeaf* bmp = module.tree.find(ResourceId("BMP"), ResourceId("MY_IMPORT"), ResourceId(1033u));
        QVERIFY(bmp);
        QVERIFY(bmp->data == imported.bmp);
        const ResourceLeaf* lnz =
            module.tree.find(ResourceId("LNZ"), ResourceId(document.descriptionName()), ResourceId(1033u));
        QVERIFY(lnz);
        const std::string saved(lnz->data.begin(), lnz->data.end());
        QVERIFY(saved.find(imported.textureName) != std::string::npos);

        // The saved breed opens with the imported texture read from the file.
        QVERIFY(w->openBreed(copy));
        QCOMPARE(w->breed()->model().GetTexture(added)->Name, imported.textureName);
        QCOMPARE(w->breed()->model().GetTexture(added)->Bitmap, imported.bitmap);
    }
};

QTEST_MAIN(PagesWindowTest)
#include "test_pages_window.moc"
