#pragma once
#include <array>

#include <QWidget>

class QLabel;
class QRadioButton;
class QSpinBox;

namespace furloom::app {

// The option pages below the viewer, one per tool, with "Apply changes to"
// always shown beside the current one.
class ToolOptionsArea : public QWidget {
    Q_OBJECT
public:
    enum Page {
        MoveHints,
        Colour,
        SizeChange,
        BallTexture,
        Fuzz,
        Outline,
        OmitDelete,
        Deselect,
        PaintBallAdd,
        PaintBallDelete,
        PaintBallClear,
        TattooAdd,
        TattooSave,
        PageCount,
        NoPage = -1
    };

    explicit ToolOptionsArea(QWidget* parent = nullptr);

    // The page a tool code shows; NoPage for "Delete Line" and unknown codes.
    static Page pageForTool(int code);
    // Hides every page, then shows the tool's page and "Apply changes to".
    void showToolPage(int code);

    QWidget* page(Page p) const { return pages_.at(static_cast<std::size_t>(p)); }
    QWidget* applyChangesPage() const { return applyTo_; }
    // Every page, "Apply changes to" included, for enabling.
    QList<QWidget*> allPages() const;
    Page visiblePage() const;

    // Redraws the fuzz sample from the fuzziness value.
    void spnBrushFuzzChange();
    const QImage& fuzzSample() const { return fuzzSample_; }

private:
    QWidget* makePage(Page p, const char* name);
    void buildPages();

    std::array<QWidget*, PageCount> pages_{};
    QWidget* applyTo_ = nullptr;
    QSpinBox* fuzz_ = nullptr;
    QLabel* fuzzPicture_ = nullptr;
    QImage fuzzSample_;
};

// A slot for the palette colour pickers, which come with the colour controls.
QWidget* makeColourPickerSlot(QWidget* parent, const char* name);

// Controls of features that are not built yet carry this property; enabling
// the editing controls passes them over.
inline constexpr const char* kNotBuiltProperty = "furloomNotBuilt";
void markNotBuilt(QWidget* widget);

}  // namespace furloom::app
