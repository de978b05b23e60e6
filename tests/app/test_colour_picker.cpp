/*
 * Drives the palette picker as a user would, by mouse, keys and painted pixels: first the grid of
 * 256 cells alone, then the picker button, the dialog around the grid, and last the whole way from
 * a click on the picker through the dialog and back to its value. Indexes run from 0 to 255, and
 * -1 stands for no colour. The tests share no widgets. Opening the dialog blocks the caller, so
 * the steps inside it have to be queued beforehand.
 */
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include "dialogs/palette_colour_dialog.h"
#include "widgets/palette_colour.h"

using namespace furloom::app;

namespace {

// Runs `act` on the colour dialog as soon as it is shown modally.
void whenDialogOpens(std::function<void(PaletteColourDialog&)> act) {
    // Call this before the click or key that opens the dialog, because that call comes back only
    // after the dialog has closed. The zero timer fires in the dialog's own event loop.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<PaletteColourDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog != nullptr);
        act(*dialog);
    });
}

// The mask drops the alpha byte, so a pixel compares equal to a plain 0xRRGGBB value.
QRgb pixelOf(QWidget& w, int x, int y) { return w.grab().toImage().pixel(x, y) & 0xFFFFFF; }

}  // namespace

class ColourPickerTest : public QObject {
    Q_OBJECT

private slots:
    void gridColumnsAndClicks() {
        PaletteColourGrid grid;
        grid.setColumns(0);
        QCOMPARE(grid.columns(), 16);
        grid.setColumns(-5);
        QCOMPARE(grid.columns(), 16);
        // A column now takes 25 + 3 = 28 px and a row 20 + 3 = 23 px, after one pixel at the edge:
        // x = 28 is still column 0, x = 29 begins column 1.
        grid.setCellGeometry(25, 20, 3);
        grid.resize(grid.sizeHint());
        struct Case {
            QPoint at;
            int expected;
        };
        const Case cases[] = {
            {{1, 1}, 0}, {{28, 1}, 0}, {{29, 1}, 1}, {{1, 23}, 0}, {{1, 24}, 16}, {{16 * 28 + 3, 1}, -1},
            {{1, 16 * 23 + 2}, -1},
        };
        for (const Case& c : cases) QCOMPARE(grid.indexAt(c.at.x(), c.at.y()), c.expected);

        // A click right of the last column selects nothing.
        grid.setSelectedIndex(5);
        // x = 451 lies in a 17th column; simply counted on, it would select 16, the start of the
        // next row.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(16 * 28 + 3, 1));
        QCOMPARE(grid.selectedIndex(), 5);
        QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(29, 24));
        QCOMPARE(grid.selectedIndex(), 17);
        // The arrows move the selection and stop at the ends.
        QTest::keyClick(&grid, Qt::Key_Down);
        // A row is 16 cells, so Down leads from 17 to 33.
        QCOMPARE(grid.selectedIndex(), 33);
        QTest::keyClick(&grid, Qt::Key_Left);
        QCOMPARE(grid.selectedIndex(), 32);
        grid.setSelectedIndex(255);
        QTest::keyClick(&grid, Qt::Key_Right);
        QCOMPARE(grid.selectedIndex(), 255);
    }

    void pickerValues() {
        PaletteColourButton picker;
        QCOMPARE(picker.value(), -1);
        for (int v : {256, -7}) {
            picker.setValue(v);
            QCOMPARE(picker.value(), -1);
            // The red band runs from the top-left corner down to the right.
            QCOMPARE(pixelOf(picker, 2, 3), QRgb(0xFF0000));
            QCOMPARE(pixelOf(picker, 40, 2), QRgb(0xFFFFFF));
        }
        picker.setValue(250);
        picker.setEnabled(false);
        QCOMPARE(pixelOf(picker, 2, 2), QRgb(0x81C181));

        // Without "no colour" the picker always holds a palette index.
        PaletteColourButton strict;
        // Forbidding no colour moves the held -1 to 0 at once. Later values are clamped, 300 to
        // 255, whereas the picker above turned 256 into -1.
        strict.setAllowNone(false);
        QCOMPARE(strict.value(), 0);
        strict.setValue(300);
        QCOMPARE(strict.value(), 255);
        strict.setValue(-1);
        QCOMPARE(strict.value(), 0);
    }

    void dialogStartsWithWhatThePickerHolds() {
        // The arguments are whether the palette list shows, whether no colour may be chosen, and
        // the starting value. The dialog isn't on screen here, so isHidden() is asked: isVisible()
        // would be false either way.
        PaletteColourDialog none(false, true, -1);
        QVERIFY(none.noneButton()->isChecked());
        QVERIFY(!none.grid()->isEnabled());
        QVERIFY(none.paletteList()->isHidden());
        none.okButton()->click();
        QCOMPARE(none.value(), -1);

        PaletteColourDialog strict(true, false, 40);
        QVERIFY(!strict.noneButton()->isEnabled());
        QVERIFY(!strict.paletteList()->isHidden());
        QCOMPARE(strict.paletteList()->count(), 5);
        QVERIFY(strict.pickButton()->isChecked());
        QCOMPARE(strict.grid()->selectedIndex(), 40);
        strict.pickButton()->setChecked(true);
        strict.okButton()->click();
        QCOMPARE(strict.value(), 40);

        // "No colour/default colour" and Ok give -1.
        PaletteColourDialog choose(false, true, 12);
        choose.noneButton()->setChecked(true);
        QVERIFY(!choose.grid()->isEnabled());
        choose.okButton()->click();
        QCOMPARE(choose.value(), -1);
    }

    void pickerOpensTheDialogAndNotifiesRealChanges() {
        QWidget window;
        auto* picker = new PaletteColourButton(&window);
        picker->setValue(20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy changes(picker, &PaletteColourButton::changed);

        // Ok without a change: no notification.
        whenDialogOpens([](PaletteColourDialog& d) { QTest::keyClick(d.grid(), Qt::Key_Return); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QCOMPARE(picker->value(), 20);
        QCOMPARE(changes.count(), 0);

        // Space opens; the arrows move; Enter is Ok.
        whenDialogOpens([](PaletteColourDialog& d) {
            QTest::keyClick(d.grid(), Qt::Key_Right);
            QTest::keyClick(d.grid(), Qt::Key_Down);
            QTest::keyClick(d.grid(), Qt::Key_Enter);
        });
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Space);
        // From 20 one right is 21 and one down is 37. Two moves give one notification, sent after
        // Ok.
        QCOMPARE(picker->value(), 37);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toInt(), 37);

        // Esc is Cancel.
        whenDialogOpens([](PaletteColourDialog& d) {
            // Left would give 36; Escape must drop it.
            QTest::keyClick(d.grid(), Qt::Key_Left);
            QTest::keyClick(d.grid(), Qt::Key_Escape);
        });
        QTest::keyClick(picker, Qt::Key_Return);
        QCOMPARE(picker->value(), 37);
        QCOMPARE(changes.count(), 1);

        // A picker holding no colour keeps it through Ok.
        picker->setValue(-1);
        whenDialogOpens([](PaletteColourDialog& d) { d.okButton()->click(); });
        QTest::mouseClick(picker, Qt::LeftButton);
        QCOMPARE(picker->value(), -1);
        // Still 1, so setValue() from code doesn't notify either.
        QCOMPARE(changes.count(), 1);
    }

    void selectionFrameCrawls() {
        PaletteColourGrid grid;
        grid.setCellGeometry(25, 20, 3);
        grid.resize(grid.sizeHint());
        const QImage before = grid.grab().toImage();
        grid.tick();
        QVERIFY(grid.grab().toImage() != before);
        grid.setEnabled(false);
        // Taken after disabling, so that a change of look from that isn't mistaken for a step of
        // the frame.
        const QImage disabled = grid.grab().toImage();
        grid.tick();  // a disabled grid stands still
        QCOMPARE(grid.grab().toImage(), disabled);
    }
};

QTEST_MAIN(ColourPickerTest)
#include "test_colour_picker.moc"
