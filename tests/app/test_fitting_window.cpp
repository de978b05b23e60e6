// Every tool's options, every tool bar, every side page and the log as the
// window shows them at its own size and at 1280 by 800: each caption has the
// room its text needs, each number field the room for its largest value, and
// each line of a list its text.
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>

#include "description/parse_report.h"
#include "fitting_checks.h"
#include "pages/description_text_page.h"
#include "pages/live_text_parser.h"
#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

class FittingWindowTest : public QObject, WindowFixture {
    Q_OBJECT

private slots:
    void initTestCase() { setUpOnce(); }
    void init() { setUpEach(); }
    void cleanup() { QVERIFY2(crashes_.isEmpty(), qPrintable(crashes_.join('\n'))); }

    void everyToolAndPageFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("default") << QSize();
        QTest::newRow("1280x800") << QSize(1280, 800);
    }

    void everyToolAndPageFits() {
        QFETCH(QSize, size);
        QString copy;
        auto w = windowWithCopy(game_->dog(), QStringLiteral("fit.dog"), copy, size);
        QVERIFY(w);
        if (!size.isValid()) QCOMPARE(w->size(), QSize(913, 696));
        QStringList problems;
        // A ball chosen, so that the paint ball tools show their options.
        chooseCategory(*w, ToolCategory::PaintBalls);
        const auto pixel = ballPixel(*w, true);
        QVERIFY(pixel);
        pressViewer(*w, pixel->x(), pixel->y());
        for (ToolCategory family : {ToolCategory::Balls, ToolCategory::Lines, ToolCategory::PaintBalls}) {
            chooseCategory(*w, family);
            QToolBar* bar = toolRow(*w).bar(family);
            for (QAction* a : bar->actions()) {
                a->trigger();
                QApplication::processEvents();
                const QString where = QStringLiteral("tool \"%1\"").arg(a->toolTip());
                // Every tool of the family has its button in sight, none behind the bar's extension.
                QWidget* button = bar->widgetForAction(a);
                const QWidget& row = toolRow(*w);
                if (!button || !button->isVisible() ||
                    !row.rect().contains(QRect(button->mapTo(&row, QPoint(0, 0)), button->size()))) {
                    problems << where + QStringLiteral(": its button is hidden");
                }
                problems << cramped(toolOptions(*w), where);
                problems << cramped(toolRow(*w), where);
            }
        }
        // Texts as long as the editor shows: a problem line in the log, and a
        // line of the Text page that names an unknown section, with its note.
        w->reportParseProblem(static_cast<int>(ParseErrorKind::Warning), QStringLiteral("Paint Ballz"),
                              QStringLiteral("Paint ball is on a ball that does not exist; the game leaves it out"), 1234);
        DescriptionTextPage& textPage = *sidePages(*w).textPage();
        sidePages(*w).setCurrentWidget(&textPage);
        textPage.editor()->appendPlainText(QStringLiteral("[Paintballz Infos]"));
        QSignalSpy handled(&textPage, &DescriptionTextPage::liveTextHandled);
        QVERIFY(textPage.liveParser().pending());
        textPage.liveParser().flush();
        QVERIFY(handled.wait(5000));
        QVERIFY(child<QListWidget>(textPage, "lstTextProblems").count() > 0);
        QVERIFY(!child<QLabel>(textPage, "lblTextNote").text().isEmpty());
        for (int i = 0; i < sidePages(*w).count(); ++i) {
            sidePages(*w).setCurrentIndex(i);
            QApplication::processEvents();
            const QString where = QStringLiteral("page \"%1\"").arg(sidePages(*w).tabText(i));
            problems << cramped(*sidePages(*w).currentWidget(), where);
            for (const QAbstractItemView* list : sidePages(*w).currentWidget()->findChildren<QAbstractItemView*>()) {
                problems << crampedRows(*list, where);
            }
        }
        problems << crampedRows(child<QListWidget>(*w, "lstLog"), QStringLiteral("log"));
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(FittingWindowTest)
#include "test_fitting_window.moc"
