// Every tool's options, every tool bar and every side page as the window shows
// them at its own size and at 1280 by 800: each caption has the room its text
// needs and each number field the room for its largest value.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <algorithm>

#include "window_test_support.h"

using namespace furloom;
using namespace furloom::app;
using namespace furloom::app::testing;

namespace {

QString plain(QString text) {
    // A lone '&' marks the mnemonic and takes no room.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// What does not fit below root, one line each; empty when all does.
QStringList cramped(const QWidget& root, const QString& where) {
    QStringList out;
    auto say = [&](const QWidget& w, const QString& what, int has, int needs) {
        out << QStringLiteral("%1: %2 \"%3\" has %4 px, needs %5")
                   .arg(where, w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName(),
                        what)
                   .arg(has)
                   .arg(needs);
    };
    // Nothing reaches beyond the area that shows it.
    for (const QWidget* w : root.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(root.window()) || w->isWindow()) continue;
        const auto* label = qobject_cast<const QLabel*>(w);
        const auto* button = qobject_cast<const QAbstractButton*>(w);
        if ((!label || label->text().isEmpty()) && (!button || button->text().isEmpty()) &&
            !qobject_cast<const QAbstractSpinBox*>(w)) {
            continue;
        }
        // What a scrolled list or table holds is reached by scrolling.
        bool scrolled = false;
        for (const QWidget* p = w->parentWidget(); p && p != &root; p = p->parentWidget()) {
            scrolled = scrolled || qobject_cast<const QAbstractScrollArea*>(p);
        }
        if (scrolled) continue;
        const QRect at(w->mapTo(&root, QPoint(0, 0)), w->size());
        if (!root.rect().contains(at)) say(*w, QStringLiteral("(cut off by the edge)"), at.right(), root.width());
    }
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (!label->isVisibleTo(root.window()) || label->text().isEmpty()) continue;
        if (label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
            continue;
        }
        const QFontMetrics fm(label->font());
        const QString text = plain(label->text());
        if (label->wordWrap()) {
            const int needs = label->heightForWidth(label->width());
            if (label->height() < needs) say(*label, text, label->height(), needs);
            continue;
        }
        const QRect r = label->contentsRect();
        int widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, fm.horizontalAdvance(line));
        if (r.width() < widest) say(*label, text, r.width(), widest);
        if (r.height() < fm.height()) say(*label, text + QStringLiteral(" (height)"), r.height(), fm.height());
    }
    for (const QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(root.window()) || button->text().isEmpty()) continue;
        if (const auto* tool = qobject_cast<const QToolButton*>(button); tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
            continue;
        }
        const QFontMetrics fm(button->font());
        int needs = fm.horizontalAdvance(plain(button->text()));
        if (qobject_cast<const QRadioButton*>(button)) {
            needs += button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button);
        } else if (qobject_cast<const QCheckBox*>(button)) {
            needs += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
        }
        if (button->width() < needs) say(*button, plain(button->text()), button->width(), needs);
    }
    for (const QAbstractSpinBox* field : root.findChildren<QAbstractSpinBox*>()) {
        if (!field->isVisibleTo(root.window())) continue;
        // Its minimum size holds the widest of its values and its buttons.
        const int needs = field->minimumSizeHint().width();
        if (field->width() < needs) say(*field, QStringLiteral("number field"), field->width(), needs);
    }
    return out;
}

}  // namespace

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
        for (int i = 0; i < sidePages(*w).count(); ++i) {
            sidePages(*w).setCurrentIndex(i);
            QApplication::processEvents();
            problems << cramped(*sidePages(*w).currentWidget(),
                                QStringLiteral("page \"%1\"").arg(sidePages(*w).tabText(i)));
        }
        problems.removeDuplicates();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
};

QTEST_MAIN(FittingWindowTest)
#include "test_fitting_window.moc"
