/*
 * Drives the variations tree, the ball list and the description text page through clicks, keys and
 * menu actions, then checks the widgets, the breed and the edits that were pushed. The pages
 * change the document only by handing an edit command to a callback, which pushes it to the host;
 * the host's refresh hook then makes the page read the document again. Undo takes the same road
 * back, so most edit tests end by undoing and comparing. Random variation choice is pinned before
 * a document is made, and dialogs are replaced by canned answers, which makes the results
 * repeatable.
 */
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTreeView>

#include "pages/ball_list_model.h"
#include "pages/ball_list_page.h"
#include "description/ball_records.h"
#include "pages/description_text_page.h"
#include "document_fixture.h"
#include "tree_clicks.h"
#include "editing/variations/variation_edits.h"
#include "render/palettes.h"
#include "pages/variations_page.h"

using namespace furloom;
using namespace furloom::app;
using furloom::app::testing::EditHost;

namespace {

// Replaces modal dialogs, which would stop a test until someone closed them. Each question or
// refusal is stored in order, so a test can check the wording as well as how many times the user
// was bothered.
class AnsweringPrompts : public VariationsPrompts {
public:
    // The question is recorded before the answer is given, so it shows up in asked even when yes
    // is false.
    bool confirm(QWidget*, const QString& text) override {
        asked << text;
        return yes;
    }
    // Caption and prompt are joined with "|" so one string checks both, as in "Enter new link
    // letter|New link letter?". The last argument is not recorded.
    std::optional<QString> ask(QWidget*, const QString& caption, const QString& prompt, const QString&) override {
        asked << caption + "|" + prompt;
        return answer;
    }
    void refuse(QWidget*, const QString& text) override { refused << text; }
    QStringList asked;
    QStringList refused;
    bool yes = true;
    // Unset at first, so ask returns nullopt until a test puts a text here.
    std::optional<QString> answer;
};

// Matches the whole text exactly and returns null if no action has it, so a renamed menu entry
// makes its test fail here first.
QAction* actionNamed(QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions()) {
        if (a->text() == text) return a;
    }
    return nullptr;
}

// Separators become "-", so comparing one list checks the labels, their order and their grouping
// together.
QStringList actionTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// A group of two variations whose choice changes the picture, and a third
// section of plain records.
const char* const kText =
    "[Ballz Info]\r\n1 2 3 4 5 6 7 8\r\n\r\n"
    "[Color Info Override]\r\n#2 ;Dark\r\n0 20\r\n#1 ;Light\r\n0 10\r\n##\r\n1 30\r\n\r\n"
    "[Omissions]\r\n3\r\n";

}  // namespace

// Qt Test runs each private slot as a test, except cleanup, which it calls after every one. The
// fixture members are therefore empty at the start of a test, and a test that needs the page calls
// openPage first.
class VariationsPagesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<EditHost> host_;
    // Shared with the page, so the test can change the answers and read the questions while the
    // page is using the same object.
    std::shared_ptr<AnsweringPrompts> prompts_;
    std::unique_ptr<VariationsPage> page_;

    // Builds a fresh host, document, prompts and page. The picker has to be set before the
    // document is made, because the active variation is chosen when the breed is opened; with 0
    // picked, kText starts on "Light" and ball 0 has colour 10. The tree is expanded and the
    // window exposed so that rows have a place on screen to be clicked.
    void openPage(const std::string& text = kText) {
        setVariationPicker([](int) { return 0; });
        host_ = std::make_unique<EditHost>();
        host_->document = testing::documentOf(text);
        prompts_ = std::make_shared<AnsweringPrompts>();
        page_ = std::make_unique<VariationsPage>([this](std::unique_ptr<EditCommand> e) { host_->push(std::move(e)); },
                                                 prompts_);
        // Ties the page to the host: without this hook an edit or an undo would change the
        // document and leave the tree showing the old state.
        host_->refreshPages = [this] { page_->refresh(); };
        page_->setDocument(host_->document.get());
        page_->resize(400, 500);
        page_->show();
        page_->tree()->expandAll();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
    }

    // Finds a node by its row at each level: section, group, variation, record. In kText {1, 0, 1,
    // 0} is the second section, its variation group, "Dark", and the record "0 20". "Dark" is row
    // 1 although it comes first in the text. Tests look nodes up again after an edit, since an
    // index should not be kept across a model change.
    QModelIndex node(std::initializer_list<int> rows) { return node(std::vector<int>(rows)); }
    // A table of cases keeps its paths in vectors: the array behind an
    // initializer_list member ends with the statement that made it.
    QModelIndex node(const std::vector<int>& rows) {
        // An invalid index is the root, so the first row is looked up among the sections and an
        // empty path gives the root itself.
        QModelIndex index;
        for (int r : rows) index = page_->model()->index(r, 0, index);
        return index;
    }

    void clickCheck(const QModelIndex& index) { testing::clickCheck(page_->tree(), index); }

private slots:
    // The page goes first because it holds a plain pointer to the host's document. Clearing the
    // picker keeps the fixed choice from leaking into the next test.
    void cleanup() {
        page_.reset();
        host_.reset();
        setVariationPicker({});
    }

    // Checks both models against Qt's own model rules, with a full demo breed instead of the small
    // kText.
    void modelsPassTheModelTester() {
        setVariationPicker([](int) { return 0; });
        EditHost host;
        host.document = testing::documentOf(demo::demoDescription(demo::Species::Dog));
        VariationsModel variations([&](std::unique_ptr<EditCommand> e) { host.push(std::move(e)); });
        BallListModel balls;
        // The testers are attached before setDocument so that they also watch the change from an
        // empty model to a filled one.
        QAbstractItemModelTester t1(&variations, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester t2(&balls, QAbstractItemModelTester::FailureReportingMode::QtTest);
        variations.setDocument(host.document.get());
        balls.setDocument(host.document.get());
        QCOMPARE(variations.rowCount(), host.document->breed().SectionCount());
        QCOMPARE(balls.rowCount(), static_cast<int>(host.document->breed().BallCache.size()));
        // Walk every node once: the tester checks each answer.
        std::vector<QModelIndex> pending{QModelIndex()};
        int nodes = 0;
        // Depth-first walk with its own stack, starting from the root. Each child must name the
        // node it was reached from as its parent, and only level 3, the records, may have empty
        // text.
        while (!pending.empty()) {
            const QModelIndex parent = pending.back();
            pending.pop_back();
            for (int r = 0; r < variations.rowCount(parent); ++r) {
                const QModelIndex child = variations.index(r, 0, parent);
                QCOMPARE(variations.parent(child), parent);
                QVERIFY(!child.data().toString().isEmpty() || VariationsModel::pathOf(child).level == 3);
                pending.push_back(child);
                ++nodes;
            }
        }
        // Guards against a walk that passes because it hardly visited anything.
        QVERIFY(nodes > 100);
        // Collapsing removes many nodes at once and undo brings them back, which puts the testers
        // through both directions. This host has no refresh hook set, so the models are refreshed
        // by hand after each step.
        host.push(collapseAllVariationsEdit());
        variations.refresh();
        balls.refresh();
        host.undo();
        variations.refresh();
        balls.refresh();
    }

    // The number in brackets is the record count: "Light [1]" holds the single record "0 10".
    // Section 0 has one group with one variation, so neither offers a choice. In section 1 the
    // checked group and the checked variation are the active ones.
    void nodeTextsAndRadioButtons() {
        openPage();
        VariationsModel* m = page_->model();
        QCOMPARE(node({1}).data().toString(), QStringLiteral("Color Info Override"));
        QCOMPARE(node({0, 0}).data().toString(), QStringLiteral("Common group"));
        QCOMPARE(node({0, 0, 0}).data().toString(), QStringLiteral("(Common) [1]"));
        QVERIFY(!node({0, 0}).data(VariationsModel::RadioRole).toBool());
        QVERIFY(!(m->flags(node({0, 0, 0})) & Qt::ItemIsUserCheckable));
        QCOMPARE(node({1, 0}).data().toString(), QStringLiteral("Variation group 0"));
        QCOMPARE(node({1, 0}).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(node({1, 1}).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QCOMPARE(node({1, 0, 0}).data().toString(), QStringLiteral("Light [1]"));
        QCOMPARE(node({1, 0, 0}).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(node({1, 0, 1, 0}).data().toString(), QStringLiteral("0,\t20"));

        page_->findChild<QPushButton*>(QStringLiteral("btnCollapse"))->click();
        QVERIFY(!page_->tree()->isExpanded(node({1})));
        page_->findChild<QPushButton*>(QStringLiteral("btnExpand"))->click();
        QVERIFY(page_->tree()->isExpanded(node({1, 0, 1})));
    }

    void radioClickChoosesAndRedraws() {
        openPage();
        TBreed& breed = host_->document->breed();
        QCOMPARE(breed.BallCache[0]->Color, 10);
        clickCheck(node({1, 0, 1}));  // "Dark"
        // One click must make exactly one edit, so that one undo takes it back. It asks for a full
        // refresh because the choice alters the picture: ball 0 goes from colour 10 to 20.
        QCOMPARE(host_->done.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(host_->done.back()->text()), QStringLiteral("Choose variation"));
        QCOMPARE(host_->refreshesRun.back(), unsigned{kRefreshAll});
        QCOMPARE(breed.BallCache[0]->Color, 20);
        QCOMPARE(node({1, 0, 1}).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(node({1, 0, 0}).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // The tree stayed open across the refresh.
        QVERIFY(page_->tree()->isExpanded(node({1, 0})));
        // Clicking the checked one again changes nothing.
        clickCheck(node({1, 0, 1}));
        QCOMPARE(host_->done.size(), std::size_t{1});
        // The group receiving new records.
        clickCheck(node({1, 1}));
        QCOMPARE(host_->document->breed().Section(1).ActiveGroupIndex, 1);
        // The first undo takes back the choice of group, the second the choice of "Dark". Colour
        // 10, "Light" and group 0 must then all be active again.
        host_->undo();
        host_->undo();
        QCOMPARE(host_->document->breed().BallCache[0]->Color, 10);
        QCOMPARE(node({1, 0, 0}).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(node({1, 0}).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    }

    // Each level of the tree has its own menu. Link letters belong to variation groups, so a
    // common group shows both link entries but disabled, and a record gets an empty menu, not a
    // null one.
    void contextMenusPerLevel() {
        openPage();
        QCOMPARE(actionTexts(page_->contextMenuFor(node({0}))), (QStringList{"Add Variation Group", "-", "Cancel"}));
        QMenu* common = page_->contextMenuFor(node({0, 0}));
        QCOMPARE(actionTexts(common), (QStringList{"Add variation", "Remove this variation group", "-",
                                                   "Set link letter", "Linked", "-", "Cancel"}));
        QVERIFY(!actionNamed(common, "Set link letter")->isEnabled());
        QVERIFY(!actionNamed(common, "Linked")->isEnabled());
        QVERIFY(actionNamed(page_->contextMenuFor(node({1, 0})), "Linked")->isEnabled());
        QMenu* variation = page_->contextMenuFor(node({1, 0, 0}));
        QCOMPARE(actionTexts(variation),
                 (QStringList{"Rename", "-", "Remove this variation", "Clear this variation", "-", "Cancel"}));
        QCOMPARE(actionNamed(variation, "Rename")->shortcut(), QKeySequence(Qt::Key_F2));
        QVERIFY(page_->contextMenuFor(node({1, 0, 0, 0}))->isEmpty());
    }

    // Runs each menu action on a new page and expects one edit, the right question, the changed
    // node text, and a description identical to the first after undo.
    void menuActionsAreUndoableEdits() {
        struct Case {
            std::vector<int> node;
            QString action;
            QString confirmation;  // empty: none asked
            std::optional<QString> answer;
            // The text expected at changedAt once the action has run.
            QString changedNode;  // a node text after the action, as path "s,g"
            // Rows from the section down, which can differ from the node clicked: adding a
            // variation to {1, 0} is seen at {1, 0, 2}, after "Light" and "Dark". Removing group 0
            // moves the common group up to {1, 0}. Removing "Light" leaves one variation, and row
            // {1, 0} then reads "Common group" too.
            std::vector<int> changedAt;
        };
        // The two link cases differ in what the tree shows: "Linked" adds 'K' to the group's text,
        // while "Set link letter" makes an edit but leaves the text as it was. The answer " k "
        // also shows that spaces around the letter and lower case are accepted.
        const std::vector<Case> cases = {
            {{0}, "Add Variation Group", "", {}, "Common group", {0, 1}},
            {{1, 0}, "Add variation", "", {}, "Unnamed [0]", {1, 0, 2}},
            {{1, 0},
             "Remove this variation group",
             "Are you sure that you want to remove this variation group?",
             {},
             "Common group",
             {1, 0}},
            {{1, 0, 0},
             "Remove this variation",
             "Are you sure that you want to remove this variation?",
             {},
             "Common group",
             {1, 0}},
            {{1, 0, 1},
             "Clear this variation",
             "Are you sure that you want to clear the contents of this variation?",
             {},
             "Dark [0]",
             {1, 0, 1}},
            {{1, 0},
             "Set link letter",
             "Enter new link letter|New link letter?",
             QStringLiteral(" k "),
             "Variation group 0",
             {1, 0}},
            {{1, 0},
             "Linked",
             "Enter new link letter|New link letter?",
             QStringLiteral("K"),
             "Variation group 0 'K'",
             {1, 0}},
        };
        for (const auto& c : cases) {
            openPage();
            const std::string before = host_->document->descriptionText();
            prompts_->answer = c.answer;
            QAction* action = actionNamed(page_->contextMenuFor(node(c.node)), c.action);
            QVERIFY2(action != nullptr, qPrintable(c.action));
            action->trigger();
            QCOMPARE(prompts_->asked, c.confirmation.isEmpty() ? QStringList{} : QStringList{c.confirmation});
            QCOMPARE(host_->done.size(), std::size_t{1});
            QCOMPARE(node(c.changedAt).data().toString(), c.changedNode);
            host_->undo();
            QCOMPARE(host_->document->descriptionText(), before);
            // Called by hand because Qt Test runs it only after the whole function. Otherwise the
            // next openPage would replace the host while the old page still pointed to its
            // document.
            cleanup();
        }
        // "No" leaves everything as it was; a refused letter is told.
        openPage();
        // With "no" as the answer, nothing may reach the host, not even an edit without effect, as
        // that would leave an empty step in the undo list.
        prompts_->yes = false;
        actionNamed(page_->contextMenuFor(node({1, 0})), "Remove this variation group")->trigger();
        QVERIFY(host_->done.empty());
        prompts_->answer = QStringLiteral("7");
        actionNamed(page_->contextMenuFor(node({1, 0})), "Linked")->trigger();
        QVERIFY(host_->done.empty());
        QCOMPARE(prompts_->refused, QStringList{"A link letter is one letter from A to Z or a to z."});
    }

    // Collapsing keeps the active variation of each group and merges it into the common records.
    // Here "Light" gives "0 10" and the common group "1 30", in that order, so the result is
    // "(Common) [2]"; the one record dropped is that of "Dark".
    void collapseAllAsksAndKeepsTheOrder() {
        openPage();
        QVERIFY(page_->collapseAllAction()->isEnabled());
        page_->collapseAllAction()->trigger();
        // The group the user never chose for keeps the variation chance chose, and says so.
        QCOMPARE(prompts_->asked,
                 QStringList{"Are you sure that you want to delete all but the currently active \r\nvariations?"
                             "\r\n\r\nThese groups keep the variation chosen at random when the breed was opened:"
                             "\r\n\u2022 Color Info Override, variation group 0: keeps \"Light\", drops 1 record(s)"});
        QCOMPARE(node({1, 0, 0}).data().toString(), QStringLiteral("(Common) [2]"));
        QCOMPARE(node({1, 0, 0, 0}).data().toString(), QStringLiteral("0,\t10"));
        QCOMPARE(node({1, 0, 0, 1}).data().toString(), QStringLiteral("1,\t30"));
        host_->undo();
        QCOMPARE(node({1, 0}).data().toString(), QStringLiteral("Variation group 0"));
        // Once the user chose, the question is the plain one.
        host_->push(setActiveVariationEdit(1, 0, 1));
        // The list grows with every question, so the earlier one is cleared before the second is
        // compared.
        prompts_->asked.clear();
        page_->collapseAllAction()->trigger();
        QCOMPARE(prompts_->asked,
                 QStringList{"Are you sure that you want to delete all but the currently active \r\nvariations?"});
    }

    // The editor holds only the name: the row reads "Dark [1]" but the field starts with "Dark",
    // so the count can't end up in the name.
    void f2RenamesInPlace() {
        openPage();
        QTreeView* tree = page_->tree();
        tree->setFocus();
        tree->setCurrentIndex(node({1, 0, 1}));
        QTest::keyClick(tree, Qt::Key_F2);
        auto* editor = tree->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("Dark"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("Very dark"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Retries while events run, because the delegate may hand over the text only after
        // keyClick has returned.
        QTRY_COMPARE(node({1, 0, 1}).data().toString(), QStringLiteral("Very dark [1]"));
        QCOMPARE(QString::fromStdString(host_->done.back()->text()), QStringLiteral("Rename variation"));

        tree->setCurrentIndex(node({1, 0, 1}));
        QTest::keyClick(tree, Qt::Key_F2);
        editor = tree->findChild<QLineEdit*>();
        QVERIFY(editor != nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("v1.5"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(prompts_->refused.size(), 1);
        // The refused name made no edit, so the count is still 1 and the single undo below takes
        // back "Very dark", giving "Dark" again.
        QCOMPARE(host_->done.size(), std::size_t{1});
        host_->undo();
        QCOMPARE(node({1, 0, 1}).data().toString(), QStringLiteral("Dark [1]"));
        // A common group's variation has no name to edit.
        QVERIFY(!(page_->model()->flags(node({0, 0, 0})) & Qt::ItemIsEditable));
    }

    // Paints rows into an image and reads single pixels, so no window is needed. Ball 3 is listed
    // under [Omissions] in kText and stands for the omitted case, ball 0 for the normal one.
    void ballListPaintsColourFrameAndName() {
        openPage();
        BallListPage balls;
        balls.setDocument(host_->document.get());
        balls.resize(300, 400);
        TBreed& breed = host_->document->breed();
        QCOMPARE(balls.model()->rowCount(), static_cast<int>(breed.BallCache.size()));
        QCOMPARE(balls.model()->index(3).data().toString(), QString::fromStdString(breed.DisplayName(3)));
        QVERIFY(balls.model()->index(3).data(BallListModel::OmittedRole).toBool());

        BallListDelegate delegate;
        for (int ball : {0, 3}) {
            QImage image(200, 20, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 200, 20);
            option.palette = balls.palette();
            delegate.paint(&painter, option, balls.model()->index(ball));
            painter.end();
            const QColor fill = QColor::fromRgba(PaletteColour(breed.BallCache[static_cast<std::size_t>(ball)]->Color));
            // x = 7 lies inside the colour square and x = 0 on its left frame, which is red for an
            // omitted ball and black otherwise. The square is 15 high in a row of 20, so its top
            // edge is at y = 2 after integer division.
            QCOMPARE(image.pixelColor(7, 10), fill);
            QCOMPARE(image.pixelColor(0, 10), ball == 3 ? QColor(Qt::red) : QColor(Qt::black));
            QCOMPARE(image.pixelColor(0, 2), ball == 3 ? QColor(Qt::red) : QColor(Qt::black));  // top = (20-15)/2
        }

        // Selection: from the viewer, and the button's rule.
        QSignalSpy picked(&balls, &BallListPage::ballsSelected);
        balls.selectBall(2);
        QCOMPARE(balls.selectedBalls(), QList<int>{2});
        // A selection set by selectBall sends no signal, so a ball picked in the viewer is not
        // reported back to it. A change made in the list itself, as below, is reported once.
        QVERIFY(picked.isEmpty());
        QVERIFY(balls.applyToolButton()->isEnabled());
        // The refusal wins over the selection: ball 2 is still selected, yet the button is
        // disabled and its tooltip gives the reason.
        balls.setApplyRefusal(QStringLiteral("not with this tool"));
        QVERIFY(!balls.applyToolButton()->isEnabled());
        QCOMPARE(balls.applyToolButton()->toolTip(), QStringLiteral("not with this tool"));
        balls.setApplyRefusal(QString());
        // Select adds to the selection without clearing it, so balls 2 and 4 are both selected.
        balls.list()->selectionModel()->select(balls.model()->index(4), QItemSelectionModel::Select);
        QCOMPARE(picked.size(), 1);
        QCOMPARE(balls.selectedBalls(), (QList<int>{2, 4}));
    }

    void textPageAppliesListsAndJumps() {
        openPage("[Ballz Info]\r\n1 2 3 4 5 6 7 8\r\n");
        DescriptionTextPage text([this](std::unique_ptr<EditCommand> e) { host_->push(std::move(e)); });
        // The hook now refreshes the text page instead of the variations page, so the undo further
        // down rewrites the editor.
        host_->refreshPages = [&] { text.refresh(); };
        text.setDocument(host_->document.get());
        text.show();
        text.activateWindow();
        // Focus works only in an active window, and the search test below checks hasFocus.
        QVERIFY(QTest::qWaitForWindowActive(&text));
        // The editor separates lines with "\n" alone while the description uses "\r\n", so the
        // "\r" characters are dropped before comparing.
        QCOMPARE(text.editor()->toPlainText().toStdString(), [&] {
            std::string t = host_->document->descriptionText();
            std::string out;
            for (char c : t) {
                if (c != '\r') out += c;
            }
            return out;
        }());
        QCOMPARE(text.problemList()->count(), 0);

        text.editor()->setPlainText(QStringLiteral("[Ballz Info]\n1 2 3 4 5 6 7 9\n1 2 x\n\n[Omissions]\n0\n"));
        // setPlainText leaves the document marked as unmodified, so the flag is set by hand to
        // look like typed text.
        text.editor()->document()->setModified(true);
        text.editor()->setFocus();
        QTest::keyClick(text.editor(), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(host_->done.size(), std::size_t{1});
        QCOMPARE(QString::fromStdString(host_->done.back()->text()), QStringLiteral("Edit description text"));
        // A bad line does not hold back the rest: the eighth value of ball 0 is now 9 and the ball
        // is omitted, while "1 2 x" is reported as a problem.
        QCOMPARE(host_->document->breed().GetBallInfo(0)->Texture, 9);
        QCOMPARE(host_->document->breed().IsOmitted(0), true);
        QCOMPARE(text.problemList()->count(), 1);
        QCOMPARE(text.problemList()->item(0)->text(),
                 QStringLiteral("[Error] Ballz Info(3): Wrong number of parameters: 3 found, 8 required."));
        // The applied text stays, so the listed line is its line.
        QCOMPARE(text.editor()->toPlainText(),
                 QStringLiteral("[Ballz Info]\n1 2 3 4 5 6 7 9\n1 2 x\n\n[Omissions]\n0\n"));
        // The cursor is moved away first, so that finding it on the bad line proves the click took
        // it there. visualItemRect gives viewport coordinates, which is why the click goes to the
        // viewport.
        text.editor()->moveCursor(QTextCursor::Start);
        const QRect row = text.problemList()->visualItemRect(text.problemList()->item(0));
        QTest::mouseClick(text.problemList()->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(text.editor()->textCursor().blockNumber(), 2);

        // "Show in text" finds ball 0's record in the text as Save writes it.
        host_->undo();
        QVERIFY(text.editor()->toPlainText().contains(QStringLiteral("1 2 3 4 5 6 7 8")));
        QVERIFY(text.showBall(0));
        QCOMPARE(text.editor()->textCursor().block().text(), QStringLiteral("1 2 3 4 5 6 7 8"));
        // A ball with no record in the text gives false instead of a jump to some other line.
        QVERIFY(!text.showBall(200));

        // Ctrl+F goes to the search field; Return finds the next match.
        text.editor()->setFocus();
        QTest::keyClick(text.editor(), Qt::Key_F, Qt::ControlModifier);
        auto* search = text.findChild<QLineEdit*>(QStringLiteral("edtFind"));
        QVERIFY(search->hasFocus());
        // showBall left the cursor on the record, below the heading. Starting from the top puts
        // the "Ballz" of "[Ballz Info]" ahead of the search.
        text.editor()->moveCursor(QTextCursor::Start);
        QTest::keyClicks(search, QStringLiteral("Ballz"));
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(text.editor()->textCursor().selectedText(), QStringLiteral("Ballz"));
    }
};

// Supplies a main function with a QApplication, which widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(VariationsPagesTest)
#include "test_variations_pages.moc"
