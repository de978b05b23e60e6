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

#include "pages/ball_list_page.h"
#include "breedfile/resource_module.h"
#include "demo/demo_breeds.h"
#include "demo/demo_skeleton.h"
#include "description/variation_group.h"
#include "pages/description_text_page.h"
#include "editing/tools/tool_edits.h"
#include "editing/variations/variation_edits.h"
#include "model/breed.h"
#include "pages/side_pages.h"
#include "dialogs/texture_edit_dialog.h"
#include "pages/textures_page.h"
#include "pages/variations_page.h"
#include "common/path_text.h"
#include "tree_clicks.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

// The section node of the variations tree captioned name.
QModelIndex sectionNode(const MainWindow& w, const QString& name) {
    // Only the top-level rows are searched, so a caption of a group or variation is not found.
    // When nothing matches, the result is an invalid index, which callers check with isValid()
    // before they use its row.
    QAbstractItemModel* model = sidePages(w).variationsPage()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        if (model->index(r, 0).data().toString() == name) return model->index(r, 0);
    }
    return {};
}

}  // namespace

// Each test opens its own window on a copy of the demo dog with a file name of its own, edits
// through the pages or the document, then compares page, model and undo stack. QObject has to stay
// the first base, because moc requires it; WindowFixture is inherited privately and lends its
// helpers and prompts_ to the slots.
class PagesWindowTest : public QObject, WindowFixture {
    Q_OBJECT

    std::unique_ptr<MainWindow> windowWithCopy(const QString& name, QString& copy) {
        return WindowFixture::windowWithCopy(game_->dog(), name, copy);
    }

    // Runs the texture editor's answer on the next texture edit: the user's
    // steps in the dialog, then Ok.
    void answerTextureEditor(std::function<void(QDialog&)> steps) {
        // The handler outlives this call, so it captures steps by value. It stays installed until
        // the next answerTextureEditor replaces it, so each edit sets its own answer before
        // clicking btnEditTexture. Ok is clicked last, and the dialog's own result is returned, so
        // what the caller sees is how the dialog really closed.
        prompts_->onDialog = [steps](QDialog& dialog) {
            steps(dialog);
            child<QPushButton>(dialog, "btnOk").click();
            return dialog.result();
        };
    }

private slots:
    void initTestCase() {
        setUpOnce();
        // Answering 0 whatever the argument makes the choice of variations the same on every run.
        // radioClickChoosesRedrawsAndUndoes depends on it: it expects the first variation of a
        // group to be the checked one after loading.
        setVariationPicker([](int) { return 0; });
    }
    void init() { setUpEach(); }
    // The picker is set through a free function rather than kept in this object, so the fixed one
    // is replaced by an empty one once the last test is done.
    void cleanupTestCase() { setVariationPicker({}); }

    void pagesAreInTheWindowAndFollowALoad() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("pages.dog"), copy);
        QVERIFY(w);
        QStringList tabs;
        for (int i = 0; i < sidePages(*w).count(); ++i) tabs << sidePages(*w).tabText(i);
        // The order of the tabs counts, not just their names. The extra parentheses keep the
        // commas of the braced list from being read as further arguments of the macro.
        QCOMPARE(tabs, (QStringList{"Variations", "Scales and sizes", "Eyes", "Textures", "Balls", "Text"}));
        const TBreed& model = breed(*w)->model();
        QCOMPARE(sidePages(*w).variationsPage()->model()->rowCount(), model.SectionCount());
        // QCOMPARE wants both sides to have the same type, hence the cast of the size to int.
        QCOMPARE(sidePages(*w).ballListPage()->model()->rowCount(), static_cast<int>(model.BallCache.size()));
        QCOMPARE(child<QTableWidget>(*w, "grdTextures").rowCount(), model.TextureCount());
        QVERIFY(child<QMenu>(*w, "mnuBreed").actions().contains(sidePages(*w).variationsPage()->collapseAllAction()));
        QVERIFY(sidePages(*w).variationsPage()->collapseAllAction()->isEnabled());
        for (const char* name : {"btnAddTexture", "btnEditTexture", "btnDeleteTexture", "btnExpand", "btnCollapse"})
            QVERIFY2(child<QWidget>(*w, name).isEnabled(), name);
        // Nothing to apply a tool to yet.
        QVERIFY(!child<QWidget>(*w, "btnApplyTool").isEnabled());
    }

    // Follows one selected ball through a renumbering, then checks the page's button against the
    // chosen tool category.
    void ballListKeepsItsBallsAndSaysWhenItsButtonCannotWork() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("balllist.dog"), copy);
        QVERIFY(w);
        BallListPage& list = *sidePages(*w).ballListPage();
        // Rows of the list are ball numbers: the base balls come first, and the add balls start at
        // number base.
        const int base = breed(*w)->model().BallCount();
        const int last = list.model()->rowCount() - 1;
        // At least three add balls are needed, so that the chosen one is not the deleted one nor
        // its direct neighbour. With base 10 and last 12, deleting ball 10 turns ball 12 into ball
        // 11, which is the last - 1 expected below.
        QVERIFY(last > base + 1);
        list.list()->selectionModel()->select(list.model()->index(last), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(list.selectedBalls(), QList<int>{last});
        // Deleting the first add ball renumbers the ones after it; the row
        // chosen follows its ball.
        ToolOptions remove;
        // With OmitMode off the ball is taken out of the numbering, which is what shifts the later
        // balls down by one.
        remove.OmitMode = false;
        QVERIFY(documents(*w).push(ballToolEdit(ToolCode::DeleteBall, {base}, remove, false)));
        QCOMPARE(list.selectedBalls(), QList<int>{last - 1});
        action(*w, "Undo1")->trigger();
        QCOMPARE(list.selectedBalls(), QList<int>{last});

        // "Apply tool to balls" works with the ball tools; with another it is
        // off and says why.
        QPushButton* apply = list.applyToolButton();
        QVERIFY(apply->isEnabled());
        for (ToolCategory family : {ToolCategory::Lines, ToolCategory::PaintBalls}) {
            chooseCategory(*w, family);
            // The row is selected again after each change of category, so that a disabled button
            // is due to the tool and not to an empty selection.
            list.list()->selectionModel()->select(list.model()->index(last), QItemSelectionModel::ClearAndSelect);
            QVERIFY(!apply->isEnabled());
            QVERIFY(!apply->toolTip().isEmpty());
        }
        chooseCategory(*w, ToolCategory::Balls);
        list.list()->selectionModel()->select(list.model()->index(last), QItemSelectionModel::ClearAndSelect);
        QVERIFY(apply->isEnabled());
        QVERIFY(apply->toolTip().isEmpty());
    }

    void treeAndBallListFollowEditsUndoAndRedo() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("follow.dog"), copy);
        QVERIFY(w);
        const QModelIndex eyelids = sectionNode(*w, QStringLiteral("256 Eyelid Color"));
        QVERIFY(eyelids.isValid());
        // The row number is kept instead of the index, because a QModelIndex is not meant to be
        // held across changes of its model. groupsNow looks the section up again by this number
        // each time.
        const int section = eyelids.row();
        const int groups = sidePages(*w).variationsPage()->model()->rowCount(eyelids);
        // An edit from outside the page (as a tool or dialog makes it).
        QVERIFY(documents(*w).push(addVariationGroupEdit(section)));
        auto groupsNow = [&] {
            return sidePages(*w).variationsPage()->model()->rowCount(sidePages(*w).variationsPage()->model()->index(section, 0));
        };
        QCOMPARE(groupsNow(), groups + 1);
        action(*w, "Undo1")->trigger();
        QCOMPARE(groupsNow(), groups);
        action(*w, "Redo1")->trigger();
        QCOMPARE(groupsNow(), groups + 1);

        const int balls = sidePages(*w).ballListPage()->model()->rowCount();
        QVERIFY(documents(*w).push(std::move(addBallEdit(0, false).Edit)));
        QCOMPARE(sidePages(*w).ballListPage()->model()->rowCount(), balls + 1);
        action(*w, "Undo1")->trigger();
        QCOMPARE(sidePages(*w).ballListPage()->model()->rowCount(), balls);
    }

    // The tree has three levels here: section, group, variation. The test clicks the second
    // variation of the first eyelid group and expects one undo step, a moved check mark and a
    // changed picture.
    void radioClickChoosesRedrawsAndUndoes() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("radio.dog"), copy);
        QVERIFY(w);
        VariationsPage* page = sidePages(*w).variationsPage();
        QTreeView* tree = page->tree();
        // A row inside a collapsed branch has no rectangle in the view, so the branches are opened
        // before anything in them is clicked.
        tree->expandAll();
        const QModelIndex eyelids = sectionNode(*w, QStringLiteral("256 Eyelid Color"));
        const QModelIndex group = page->model()->index(0, 0, eyelids);
        QVERIFY(group.isValid());
        const QModelIndex first = page->model()->index(0, 0, group);
        const QModelIndex second = page->model()->index(1, 0, group);
        QCOMPARE(first.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        const std::string before = breed(*w)->document().descriptionText();
        const int steps = undoStack(*w).count();
        // A fixed size before the first grab keeps both pictures comparable, so that a difference
        // comes from the drawing and not from the widget's dimensions.
        viewer(*w).resize(300, 300);
        const QImage shownBefore = viewer(*w).grab().toImage();

        clickCheck(tree, second);
        QCOMPARE(undoStack(*w).count(), steps + 1);
        // Steps are numbered from 0, so the count taken before the click is the index of the new
        // step: with 0 steps before, its text is text(0).
        QCOMPARE(undoStack(*w).text(steps), QStringLiteral("Choose variation"));
        // The group is asked for anew, so the check mark is read from the model as it stands after
        // the edit.
        QCOMPARE(page->model()->index(1, 0, page->model()->index(0, 0, eyelids)).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(viewer(*w).grab().toImage() != shownBefore);
        QVERIFY(documents(*w).isModified());

        action(*w, "Undo1")->trigger();
        // Comparing the whole description text shows that undo brings back everything, not just
        // the one choice.
        QCOMPARE(breed(*w)->document().descriptionText(), before);
        QCOMPARE(page->model()->index(0, 0, page->model()->index(0, 0, eyelids)).data(Qt::CheckStateRole).toInt(),
                 int(Qt::Checked));
        QVERIFY(!documents(*w).isModified());
    }

    void ballSelectionGoesBothWays() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("select.dog"), copy);
        QVERIFY(w);
        BallListPage* balls = sidePages(*w).ballListPage();
        // The viewer's selection (a tool's click) selects the row.
        tools(*w).selectBall(7, false);
        QCOMPARE(balls->selectedBalls(), QList<int>{7});
        // A row chosen in the list is the viewer's selection; several stay several.
        balls->list()->selectionModel()->select(balls->model()->index(3), QItemSelectionModel::ClearAndSelect);
        // ClearAndSelect drops ball 7, chosen above, and leaves 3 alone.
        QCOMPARE(tools(*w).selectedBall(), 3);
        balls->list()->selectionModel()->select(balls->model()->index(9), QItemSelectionModel::Select);
        QCOMPARE(balls->selectedBalls(), (QList<int>{3, 9}));
        // Adding 9 extends the list's selection, but the single ball the tools work with remains
        // the one chosen first.
        QCOMPARE(tools(*w).selectedBall(), 3);
        // "Apply tool to balls" is not offered with "Move Ball".
        QVERIFY(balls->applyToolButton()->isEnabled());
        // Balls 3 and 9 stay selected while the tool changes, so the button's state depends on the
        // tool alone.
        tools(*w).selectTool(ToolCode::MoveBall);
        QVERIFY(!balls->applyToolButton()->isEnabled());
        tools(*w).selectTool(ToolCode::BallColour);
        QVERIFY(balls->applyToolButton()->isEnabled());

        // "Show in text" opens the Text page at the ball's record.
        emit sidePages(*w).ballListPage()->showInText(3);
        // The cast gives both sides of QCOMPARE the same pointer type.
        QCOMPARE(sidePages(*w).currentWidget(), static_cast<QWidget*>(sidePages(*w).textPage()));
        QVERIFY(sidePages(*w).textPage()->editor()->textCursor().block().text().contains(
            QString::fromStdString(demo::demoBallName(demo::Species::Dog, 3))));
    }

    void textPageAppliesOneUndoStep() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("text.dog"), copy);
        QVERIFY(w);
        sidePages(*w).setCurrentWidget(sidePages(*w).textPage());
        QPlainTextEdit* editor = sidePages(*w).textPage()->editor();
        const QString shown = editor->toPlainText();
        QVERIFY(shown.contains(QStringLiteral("[Ballz Info]")));
        const std::string before = breed(*w)->document().descriptionText();
        const int steps = undoStack(*w).count();
        QString changed = shown;
        changed.replace(QStringLiteral("100   demo pet scale"), QStringLiteral("120   demo pet scale"));
        // Guards the test itself: if the demo text no longer held the replaced line, replace()
        // would change nothing and the checks below would mean nothing.
        QVERIFY(changed != shown);
        editor->setPlainText(changed);
        // setPlainText leaves the document marked as unmodified, so the flag is set by hand, as
        // typing would set it, before apply() is called.
        editor->document()->setModified(true);
        sidePages(*w).textPage()->apply();
        QCOMPARE(undoStack(*w).count(), steps + 1);
        QCOMPARE(breed(*w)->model().GetDefaultScales().Height, 120);
        action(*w, "Undo1")->trigger();
        QCOMPARE(breed(*w)->document().descriptionText(), before);
        QCOMPARE(breed(*w)->model().GetDefaultScales().Height, 100);
        QCOMPARE(editor->toPlainText(), shown);
        // A text the breed refuses is said in a box of the window.
        QVERIFY(prompts_->shown.isEmpty());
    }

    // One long run on a single added texture: add, rename, pick from the breed file, import, save,
    // reopen. The parts build on each other, so their order matters.
    void texturesAddEditPickImportUndoAndSave() {
        QString copy;
        auto w = windowWithCopy(QStringLiteral("textures.dog"), copy);
        QVERIFY(w);
        sidePages(*w).setCurrentWidget(&child<QWidget>(*w, "tabTextures"));
        QTableWidget* grid = &child<QTableWidget>(*w, "grdTextures");
        // This pointer is used across all the edits and the save; after the breed is reopened at
        // the end, the model is fetched anew.
        const TBreed* model = &breed(*w)->model();
        const int textures = model->TextureCount();
        QCOMPARE(grid->rowCount(), textures);
        auto* ballTextures = w->findChild<QComboBox*>(QStringLiteral("cmbbrushtex"));
        QCOMPARE(ballTextures->count(), textures);

        // Add, undone and redone.
        QTest::mouseClick(&child<QPushButton>(*w, "btnAddTexture"), Qt::LeftButton);
        QCOMPARE(model->TextureCount(), textures + 1);
        QCOMPARE(grid->rowCount(), textures + 1);
        QCOMPARE(ballTextures->count(), textures + 1);
        action(*w, "Undo1")->trigger();
        QCOMPARE(model->TextureCount(), textures);
        QCOMPARE(grid->rowCount(), textures);
        action(*w, "Redo1")->trigger();
        QCOMPARE(grid->rowCount(), textures + 1);
        QVERIFY(prompts_->shown.isEmpty());

        // Edit the new one by name.
        const int added = textures;
        // The new texture is appended, so its index is the old count: with 3 textures before, it
        // is number 3. The grid's current cell tells the page which texture to edit.
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoEnterName").click();
            child<QLineEdit>(d, "edtName").setText(QString::fromLatin1(demo::kPatchTextureName));
        });
        QTest::mouseClick(&child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        // On failure the message lists the boxes that were shown, which usually names the cause.
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        QCOMPARE(model->GetTexture(added)->Name, std::string(demo::kPatchTextureName));
        // index() - 1 is the step done last, which stays right even when undone steps still lie
        // above it on the stack.
        QCOMPARE(undoStack(*w).text(undoStack(*w).index() - 1), QStringLiteral("Edit texture"));

        // Pick one of the breed file's own.
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoSelect").click();
            // The source comes first, since the list is read for the textures of that source.
            child<QComboBox>(d, "cmbSource").setCurrentText(QStringLiteral("Breed file"));
            auto* list = &child<QListWidget>(d, "lstTextures");
            QVERIFY(list->count() >= 1);
            list->setCurrentRow(0);
        });
        QTest::mouseClick(&child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        // The texture's name is a path whose last part is the resource name plus .bmp, so only the
        // ending is compared, and without regard to case.
        QVERIFY(QString::fromStdString(model->GetTexture(added)->Name)
                    .endsWith(QStringLiteral("\\%1.bmp").arg(QString::fromLatin1(demo::kDotsResourceName)),
                              Qt::CaseInsensitive));

        // Import a picture: held, not written, until Save.
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(QColor(0x40, 0x80, 0xC0));
        image.setPixelColor(2, 3, QColor(255, 0, 255));
        // The blank and the lower case are deliberate input for the resource name: "my import.png"
        // has to become MY_IMPORT, without the extension.
        const QString picture = game_->scratch(QStringLiteral("my import.png"));
        QVERIFY(image.save(picture, "PNG"));
        // Stands in for the file chooser, so btnImport gets its path without a dialog waiting for
        // a user.
        sidePages(*w).textureEditPrompts().choosePicture = [picture](QWidget*) { return picture; };
        // The file's bytes are read inside a lambda so that the QFile closes at once and is not
        // open while the breed is edited and saved.
        const QByteArray fileBefore = [&] {
            QFile f(copy);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        grid->setCurrentCell(added, 0);
        answerTextureEditor([](QDialog& d) {
            child<QRadioButton>(d, "rdoImport").click();
            child<QPushButton>(d, "btnImport").click();
        });
        QTest::mouseClick(&child<QPushButton>(*w, "btnEditTexture"), Qt::LeftButton);
        QVERIFY2(prompts_->shown.isEmpty(), qPrintable(prompts_->shown.join('\n')));
        const BreedDocument& document = furloom::app::testing::breed(*w)->document();
        QCOMPARE(document.importedTextures().size(), std::size_t{1});
        // A copy, not a reference: undo and save both empty the document's list, and the values
        // are still compared after that.
        const ImportedTexture imported = document.importedTextures().front();
        QCOMPARE(imported.resourceName, std::string("MY_IMPORT"));
        QCOMPARE(model->GetTexture(added)->Name, imported.textureName);
        QCOMPARE(model->GetTexture(added)->Bitmap, imported.bitmap);
        QCOMPARE(undoStack(*w).text(undoStack(*w).index() - 1), QStringLiteral("Import texture"));
        {
            QFile f(copy);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), fileBefore);
        }
        // Undoing the import drops the picture; redoing holds it again.
        action(*w, "Undo1")->trigger();
        QVERIFY(document.importedTextures().empty());
        QVERIFY(model->GetTexture(added)->Name != imported.textureName);
        action(*w, "Redo1")->trigger();
        QCOMPARE(document.importedTextures().size(), std::size_t{1});
        QCOMPARE(model->GetTexture(added)->Name, imported.textureName);

        // Save writes the picture and the description that names it together.
        QVERIFY(documents(*w).save());
        QVERIFY(document.importedTextures().empty());
        // The file is parsed again from disk, so these checks see what was written rather than
        // what the document holds in memory.
        const ResourceModule module = ResourceModule::load(toPath(copy));
        const ResourceLeaf* bmp = module.tree.find(ResourceId("BMP"), ResourceId("MY_IMPORT"), ResourceId(1033u));
        QVERIFY(bmp);
        QVERIFY(bmp->data == imported.bmp);
        const ResourceLeaf* lnz =
            module.tree.find(ResourceId("LNZ"), ResourceId(document.descriptionName()), ResourceId(1033u));
        QVERIFY(lnz);
        // Built from both iterators, so the length comes from the data and not from a terminating
        // zero.
        const std::string saved(lnz->data.begin(), lnz->data.end());
        QVERIFY(saved.find(imported.textureName) != std::string::npos);

        // The saved breed opens with the imported texture read from the file.
        QVERIFY(w->openBreed(copy));
        QCOMPARE(furloom::app::testing::breed(*w)->model().GetTexture(added)->Name, imported.textureName);
        // The held list was already empty after the save, so the picture compared here has to come
        // from the file.
        QCOMPARE(furloom::app::testing::breed(*w)->model().GetTexture(added)->Bitmap, imported.bitmap);
    }
};

// Supplies main() with the application object that widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(PagesWindowTest)
#include "test_pages_window.moc"
