/*
 * Two widgets choose one of 256 palette entries: a grid that shows them all, and a button that
 * shows the current one and opens a modal dialog to pick another. Both keep an index and a
 * palette, look the colour up while painting and compose their picture in a QImage before drawing
 * it. In the grid, mouse and keys go through setSelectedIndex, which drops invalid or repeated
 * indices and emits the signal. The button's setValue is silent; openDialog emits changed.
 */
#include "widgets/palette_colour.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include "dialogs/palette_colour_dialog.h"
#include "render/colour.h"

namespace furloom::app {

namespace {

constexpr int kPaletteSize = 256;

QRgb paletteRgb(TPFPalType palette, int index, bool enabled) {
    const QRgb c = PaletteColour(palette, index, makeColor32(0, 0, 0));
    // Callers judge darkness on this result, so the ink suits the greyed colour when disabled.
    return enabled ? c : greyedColour(c);
}

bool isDark(QRgb c) { return ColourIntensity(c) < 128; }

// Calls plot for every pixel of the one-pixel frame of the rectangle from
// (left, top) to (right, bottom), clockwise from the top-left corner, with
// its position along the frame.
template <class Plot>
void walkFrame(int left, int top, int right, int bottom, Plot plot) {
    // Each pixel is visited once, corners included, so patterns based on p run on around them.
    // From (0, 0) to (2, 2) the top takes positions 0 to 2, the right side 3 and 4, the bottom 5
    // and 6, and the left side 7.
    int p = 0;
    for (int x = left; x <= right; ++x) plot(x, top, p++);
    for (int y = top + 1; y <= bottom; ++y) plot(right, y, p++);
    // A frame one row high has no separate bottom edge; walking back would visit the top again.
    // The test on the width does the same for one column.
    if (bottom > top) {
        for (int x = right - 1; x >= left; --x) plot(x, bottom, p++);
    }
    if (right > left) {
        for (int y = bottom - 1; y > top; --y) plot(left, y, p++);
    }
}

void setPixelClipped(QImage& image, int x, int y, QRgb c) {
    // A widget smaller than its contents puts pixels outside the image, where setPixel is not
    // valid.
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height()) image.setPixel(x, y, c);
}

QFont cellFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(10);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

QRgb greyedColour(QRgb colour) {
    const int i = ColourIntensity(colour);
    // One quarter of the channel and three quarters of the intensity: channel 200 at intensity 100
    // gives (200 + 300) / 4 = 125. Some of the hue survives.
    auto grey = [i](int channel) { return (channel + 3 * i) / 4; };
    return qRgba(grey(qRed(colour)), grey(qGreen(colour)), grey(qBlue(colour)), 255);
}

// --- grid -------------------------------------------------------------------

PaletteColourGrid::PaletteColourGrid(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PaletteColourGrid::setColumns(int columns) {
    // The column count is a divisor in cellRect and sizeHint, so it must not be zero.
    columns_ = columns <= 0 ? 16 : columns;
    update();
}

void PaletteColourGrid::setCellGeometry(int cellWidth, int cellHeight, int gap) {
    // The minimum leaves room for the cut corner and keeps the divisors in indexAt positive.
    cellWidth_ = std::max(cellWidth, 4);
    cellHeight_ = std::max(cellHeight, 4);
    gap_ = std::max(gap, 0);
    updateGeometry();
    update();
}

void PaletteColourGrid::setPalette(TPFPalType palette) {
    palette_ = palette;
    update();
}

void PaletteColourGrid::setSelectedIndex(int index) {
    if (index < 0 || index >= kPaletteSize || index == selected_) return;
    // The old cell's place is taken before selected_ changes, so that both cells are repainted.
    const QRect old = cellRect(selected_);
    selected_ = index;
    update(old);
    update(cellRect(selected_));
    emit selectionChanged(selected_);
}

QRect PaletteColourGrid::cellRect(int index) const {
    // With 16 columns, cells 20 by 14 and a gap of 2, index 35 is column 3, row 2, at left 3 * 22
    // + 1 = 67 and top 2 * 16 + 1 = 33. The rectangle is one pixel larger than the cell each way
    // because the outline runs along its right and bottom edges.
    const int left = (index % columns_) * (cellWidth_ + gap_) + 1;
    const int top = (index / columns_) * (cellHeight_ + gap_) + 1;
    return {left, top, cellWidth_ + 1, cellHeight_ + 1};
}

int PaletteColourGrid::indexAt(int x, int y) const {
    // A press in a gap belongs to the cell left of or above it; the division
    // truncates, so the pixel before the first cell still counts as its.
    const int column = (x - 1) / (cellWidth_ + gap_);
    const int row = (y - 1) / (cellHeight_ + gap_);
    // A column past the last must be refused, or it would wrap: with 16 columns, column 16 of row
    // 0 would give index 16, the first cell of row 1.
    if (x < 0 || y < 0 || column >= columns_) return -1;
    const int index = row * columns_ + column;
    return index < kPaletteSize ? index : -1;
}

void PaletteColourGrid::tick() {
    if (!isEnabled()) return;
    // Moves the dashes of the selection frame by one pixel; only the selected cell needs
    // repainting.
    ++phase_;
    update(cellRect(selected_));
}

QSize PaletteColourGrid::sizeHint() const {
    // Rounds up so that a partly filled last row has room: 10 columns need (256 + 9) / 10 = 26
    // rows.
    const int rows = (kPaletteSize + columns_ - 1) / columns_;
    return {columns_ * (cellWidth_ + gap_) + 1, rows * (cellHeight_ + gap_) + 1};
}

void PaletteColourGrid::drawCell(QImage& image, int index) const {
    const QRect r = cellRect(index);
    const int x = r.left();
    const int y = r.top();
    const QRgb colour = paletteRgb(palette_, index, isEnabled());
    const bool dark = isDark(colour);

    // The shape's top-right corner is cut off by 3 pixels; the top four rows
    // are lighter, a bevel.
    for (int k = 0; k < cellHeight_; ++k) {
        // The first three rows end 3, 2 and 1 pixels short, which makes the slanted corner.
        // LightenColour gets 20, 15, 10 and 5 for the first four rows, then 0.
        const int right = k < 3 ? x + cellWidth_ - 3 + k : x + cellWidth_;
        const QRgb fill = k <= 4 ? LightenColour(colour, 5 * (4 - k)) : colour;
        for (int px = x; px < right; ++px) setPixelClipped(image, px, y + k, fill);
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255));
    p.setBrush(Qt::NoBrush);
    const QPolygon outline({QPoint(x, y), QPoint(x + cellWidth_ - 3, y), QPoint(x + cellWidth_, y + 3),
                            QPoint(x + cellWidth_, y + cellHeight_), QPoint(x, y + cellHeight_)});
    // Drawn after the fill, which stops one pixel short of the outline's right and bottom edges.
    p.drawPolygon(outline);

    const QRgb ink = dark ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    if (index == selected_) {
        // Two pixels of the frame colour, one left out, shifted by the phase.
        walkFrame(x + 2, y + 2, x + cellWidth_ - 1, y + cellHeight_ - 1, [&](int fx, int fy, int pos) {
            // At phase 0 positions 2, 5, 8 are left out; at phase 1 it is 1, 4, 7, so each tick
            // shifts the gaps one pixel back along the walk.
            if ((pos + phase_) % 3 != 2) setPixelClipped(image, fx, fy, ink);
        });
    }
    p.setFont(cellFont());
    p.setPen(QColor(ink));
    const QString text = QString::number(index);
    const QFontMetrics metrics(p.font());
    const int tw = metrics.horizontalAdvance(text);
    const int th = metrics.height();
    p.drawText(QRect(x + (cellWidth_ - 1 - tw) / 2 + 1, y + (cellHeight_ - 1 - th) / 2 + 1, tw, th),
               Qt::AlignLeft | Qt::AlignTop, text);
}

void PaletteColourGrid::paintEvent(QPaintEvent*) {
    QImage image(size(), QImage::Format_ARGB32);
    // Black shows through in the gaps and wherever no cell lies.
    image.fill(qRgb(0, 0, 0));
    for (int i = 0; i < kPaletteSize; ++i) drawCell(image, i);
    QPainter(this).drawImage(0, 0, image);
}

void PaletteColourGrid::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    const int index = indexAt(at.x(), at.y());
    // A press outside the cells leaves the selection as it was.
    if (index >= 0) setSelectedIndex(index);
}

void PaletteColourGrid::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Left: step = -1; break;
        case Qt::Key_Right: step = 1; break;
        case Qt::Key_Up: step = -columns_; break;
        case Qt::Key_Down: step = columns_; break;
        default: QWidget::keyPressEvent(event); return;
    }
    // Left and Right run on across row ends: with 16 columns, Left from 16 selects 15. A step
    // outside the palette, such as Up from 5 to -11, does nothing.
    const int next = selected_ + step;
    if (next >= 0 && next < kPaletteSize) setSelectedIndex(next);
}

void PaletteColourGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

// --- picker -----------------------------------------------------------------

PaletteColourButton::PaletteColourButton(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(50, 33);
}

void PaletteColourButton::setAllowNone(bool allow) {
    allowNone_ = allow;
    // A button holding no colour must get a real index once none is forbidden. This emits no
    // signal.
    if (!allow && value_ < 0) {
        value_ = 0;
        update();
    }
}

void PaletteColourButton::setPalette(TPFPalType palette) {
    palette_ = palette;
    update();
}

void PaletteColourButton::setValue(int value) {
    if (allowNone_) {
        // Here an index out of range means no colour, while below it is clamped: 300 becomes -1 or
        // 255.
        value_ = value >= 0 && value < kPaletteSize ? value : -1;
    } else {
        value_ = std::clamp(value, 0, kPaletteSize - 1);
    }
    update();
}

bool PaletteColourButton::openDialog() {
    PaletteColourDialog dialog(false, allowNone_, value_, this);
    setFocus(Qt::OtherFocusReason);
    update();
    if (dialog.exec() != QDialog::Accepted) return false;
    setFocus(Qt::OtherFocusReason);
    // Compared after setValue has adjusted the dialog's value, so changed is emitted only for a
    // real difference. The function still returns true when the same colour is accepted.
    const int before = value_;
    setValue(dialog.value());
    if (value_ != before) emit changed(value_);
    return true;
}

void PaletteColourButton::paintEvent(QPaintEvent*) {
    const int w = width();
    const int h = height();
    QImage image(size(), QImage::Format_ARGB32);
    const bool enabled = isEnabled();
    QRgb colour = holdsNoColour() ? qRgb(255, 255, 255) : PaletteColour(palette_, value_, makeColor32(0, 0, 0));
    if (!enabled) colour = greyedColour(colour);
    image.fill(colour);
    {
        // The enclosing block ends this painter before the frames below read and write the image's
        // pixels directly.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, false);
        if (holdsNoColour()) {
            const QRgb red = enabled ? qRgb(255, 0, 0) : greyedColour(qRgb(255, 0, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(red));
            // A diagonal red band, 6 pixels high at each end, stands for no colour.
            p.drawPolygon(QPolygon({QPoint(0, 0), QPoint(w, h - 6), QPoint(w, h), QPoint(0, 6)}));
        } else {
            QFont font(QStringLiteral("Arial"));
            font.setPointSize(12);
            p.setFont(font);
            p.setPen(isDark(colour) ? QColor(255, 255, 255) : QColor(0, 0, 0));
            const QString text = QString::number(value_);
            const QFontMetrics metrics(font);
            const int tw = metrics.horizontalAdvance(text);
            const int th = metrics.height();
            p.drawText(QRect((w - tw) / 2, (h - th) / 2, tw, th), Qt::AlignLeft | Qt::AlignTop, text);
        }
    }
    // A faint black frame, and a dotted one inside it while focused.
    walkFrame(0, 0, w - 1, h - 1, [&](int x, int y, int) {
        const QRgb b = image.pixel(x, y);
        // Blends 100/255 of black over the picture: a channel of 255 becomes 155.
        auto mix = [](int c) { return c + (0 - c) * 100 / 255; };
        image.setPixel(x, y, qRgba(mix(qRed(b)), mix(qGreen(b)), mix(qBlue(b)), 255));
    });
    if (hasFocus() && enabled) {
        walkFrame(3, 3, w - 4, h - 4, [&](int x, int y, int pos) {
            // Every second pixel is drawn. A very small button can push this frame outside the
            // image, hence the clipping.
            if (pos % 2 == 0) setPixelClipped(image, x, y, qRgb(0x7F, 0x7F, 0x7F));
        });
    }
    QPainter(this).drawImage(0, 0, image);
}

void PaletteColourButton::mousePressEvent(QMouseEvent*) { openDialog(); }

void PaletteColourButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter: openDialog(); return;
        default: QWidget::keyPressEvent(event);
    }
}

void PaletteColourButton::focusInEvent(QFocusEvent* event) {
    // The dotted frame depends on the focus, so gaining or losing it needs a repaint.
    update();
    QWidget::focusInEvent(event);
}

void PaletteColourButton::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

void PaletteColourButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) update();
    QWidget::changeEvent(event);
}

PaletteColourButton* makePaletteColourButton(QWidget* parent, const char* name, bool allowNone, int value) {
    auto* picker = new PaletteColourButton(parent);
    picker->setObjectName(QString::fromLatin1(name));
    // The flag comes before the value because setValue depends on it: while none is not allowed,
    // -1 would be clamped to 0.
    picker->setAllowNone(allowNone);
    picker->setValue(value);
    picker->setFixedSize(50, 33);
    return picker;
}

}  // namespace furloom::app
