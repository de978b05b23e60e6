#pragma once
#include <QGroupBox>
#include <QImage>
#include <QWidget>

#include "editing/tools/ball_tools.h"
#include "editing/tools/paint_ball_tools.h"
#include "common/log_line.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace furloom::app {

class PaletteColourButton;
class TattooAddPage;
class ToolOptionsArea;
class UserPrompts;

// The option pages below the viewer. Each page holds the controls of the
// tools that show it and answers with their values; tools that show the same
// page (the colour of balls, outlines and lines) share it, so that a value
// chosen for one is there for the others.

// "Color to paint:" (the colour tools of balls and lines).
class ColourPage : public QWidget {
    Q_OBJECT
public:
    explicit ColourPage(QWidget* parent);
    PaletteColourButton* picker() const { return colour_; }

private:
    PaletteColourButton* colour_;
};

// "Increase size by..." / "Decrease size by..." (ball and line size).
class SizeChangePage : public QWidget {
    Q_OBJECT
public:
    explicit SizeChangePage(QWidget* parent);
    bool increase() const;
    int change() const;

private:
    QRadioButton* increase_;
    QSpinBox* change_;
};

// "Texture:" of the ball texture tool.
class BallTexturePage : public QWidget {
    Q_OBJECT
public:
    explicit BallTexturePage(QWidget* parent);
    QComboBox* list() const { return list_; }

private:
    QComboBox* list_;
};

// "Fuzziness:" with a sample drawn at that fuzziness (ball and line fuzz).
class FuzzPage : public QWidget {
    Q_OBJECT
public:
    explicit FuzzPage(QWidget* parent);
    int fuzz() const;
    // Draws the sample again; each time the page is shown, too.
    void redrawSample();
    const QImage& sample() const { return sample_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QSpinBox* fuzz_;
    QLabel* picture_;
    QImage sample_;
};

// "Outline style:" and "Set thickness to:".
class OutlinePage : public QWidget {
    Q_OBJECT
public:
    explicit OutlinePage(QWidget* parent);
    BallOutlineStyle style() const;
    int thickness() const;

private:
    QComboBox* style_;
    QSpinBox* thickness_;
};

// "Omit/Unomit ball" or "Delete ball (Where possible)".
class OmitDeletePage : public QWidget {
    Q_OBJECT
public:
    explicit OmitDeletePage(QWidget* parent);
    bool omit() const;

private:
    QRadioButton* omit_;
};

// How "Move Ball" is used.
class MoveHintsPage : public QWidget {
    Q_OBJECT
public:
    explicit MoveHintsPage(QWidget* parent);
};

// A page with a text and one button: "Deselect", "Delete" (the highlighted
// paint ball), "Clear" (every paint ball), "Save" (the ball as a tattoo).
class ButtonPage : public QWidget {
    Q_OBJECT
public:
    ButtonPage(QWidget* parent, const char* pageName, const QString& text, int textWidth, const char* buttonName,
               const QString& caption);
    QPushButton* button() const { return button_; }

signals:
    void clicked();

private:
    QPushButton* button_;
};

// The spot "Add a paint ball" places, and "Place".
class PaintBallAddPage : public QWidget {
    Q_OBJECT
public:
    explicit PaintBallAddPage(QWidget* parent);
    PaintBallOptions options() const;
    QPushButton* placeButton() const { return place_; }

signals:
    // A setting of the spot changed (its preview must follow).
    void optionsChanged();
    void placeClicked();

private:
    PaletteColourButton* colour_;
    QSpinBox* size_;
    QSpinBox* fuzz_;
    QComboBox* location_;
    QComboBox* outline_;
    QSpinBox* outlineSize_;
    PaletteColourButton* outlineColour_;
    QPushButton* place_;
};

// "Apply changes to": the ball's own records or overrides; shown with every tool.
class ApplyToGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit ApplyToGroup(QWidget* parent);
    ApplyTo target() const;

private:
    QRadioButton* overrides_;
};

// Every option page of one window, made into its options area.
struct ToolOptionPages {
    ToolOptionPages(ToolOptionsArea& area, UserPrompts& prompts, const LogLine& log);

    // The values the ball and line tools take, from the pages that hold them.
    ToolOptions toolOptions() const;

    MoveHintsPage* moveHints;
    ColourPage* colour;
    SizeChangePage* sizeChange;
    BallTexturePage* ballTexture;
    FuzzPage* fuzz;
    OutlinePage* outline;
    OmitDeletePage* omitDelete;
    ButtonPage* deselect;
    PaintBallAddPage* paintBallAdd;
    ButtonPage* paintBallDelete;
    ButtonPage* paintBallClear;
    TattooAddPage* tattooAdd;
    ButtonPage* tattooSave;
    ApplyToGroup* applyTo;
};

}  // namespace furloom::app
