#pragma once
#include <QImage>
#include <QWidget>

#include "render/palettes.h"

namespace furloom::app {

// Greys a colour as disabled controls show it: each channel moves three
// quarters of the way to the colour's intensity.
QRgb greyedColour(QRgb colour);

// The palette as a grid of numbered cells, one of them selected with a
// crawling frame. The arrow keys move the selection.
class PaletteColourGrid : public QWidget {
    Q_OBJECT
public:
    explicit PaletteColourGrid(QWidget* parent = nullptr);

    int columns() const { return columns_; }
    // 0 or less gives 16.
    void setColumns(int columns);
    int cellWidth() const { return cellWidth_; }
    int cellHeight() const { return cellHeight_; }
    int gap() const { return gap_; }
    void setCellGeometry(int cellWidth, int cellHeight, int gap);
    TPFPalType palette() const { return palette_; }
    void setPalette(TPFPalType palette);

    int selectedIndex() const { return selected_; }
    // Indexes outside 0..255 are ignored.
    void setSelectedIndex(int index);

    // The cell under (x, y), or -1 (beyond the last column or row).
    int indexAt(int x, int y) const;
    // One step of the selection frame's crawl (the dialog's timer).
    void tick();

    QSize sizeHint() const override;

signals:
    void selectionChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QRect cellRect(int index) const;
    void drawCell(QImage& image, int index) const;

    int columns_ = 16;
    int cellWidth_ = 30;
    int cellHeight_ = 25;
    int gap_ = 3;
    TPFPalType palette_ = TPFPalType::pfpPetz;
    int selected_ = 0;
    int phase_ = 0;
};

// A swatch showing one palette colour with its index, or a red band for no
// colour; a click, Space or Enter opens the palette dialog.
class PaletteColourButton : public QWidget {
    Q_OBJECT
public:
    explicit PaletteColourButton(QWidget* parent = nullptr);

    bool allowNone() const { return allowNone_; }
    // A picker that does not allow no colour holds 0 instead of it.
    void setAllowNone(bool allow);
    TPFPalType palette() const { return palette_; }
    void setPalette(TPFPalType palette);

    // The index, -1 for no colour.
    int value() const { return value_; }
    // With allowNone an index outside 0..255 means no colour; without, it is
    // kept within 0..255. Does not notify.
    void setValue(int value);
    bool holdsNoColour() const { return value_ < 0; }

    // Runs the dialog as a click does; true when it ended with Ok.
    bool openDialog();

    QSize sizeHint() const override { return {50, 33}; }

signals:
    // The user picked a different colour.
    void changed(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool allowNone_ = true;
    TPFPalType palette_ = TPFPalType::pfpPetz;
    int value_ = -1;
};

// A picker for a tool page, named for the window's lookups. "Color to paint:"
// allows no colour but starts with a colour, so a first click of a colour tool
// never clears a ball's colour unasked; the paint-ball pickers allow none.
PaletteColourButton* makePaletteColourButton(QWidget* parent, const char* name, bool allowNone, int value = 0);

}  // namespace furloom::app
