#pragma once
#include <array>

#include <QList>
#include <QWidget>

namespace furloom::app {

// The area below the viewer that shows the current tool's option page, with
// "Apply changes to" always beside it. The pages are the tools' own
// (ToolOptionPages); the area only lays them out and shows one.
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

    void addPage(Page p, QWidget* page);
    void setApplyChangesPage(QWidget* page);
    // Hides every page, then shows p (none for NoPage), and "Apply changes to"
    // only for a tool that it changes.
    void showPage(Page p, bool withApplyTo = true);
    // The area's height: that of its tallest page, so that no tool's options
    // are squeezed and the viewer keeps its size from tool to tool.
    void fitHeightToPages();

    QWidget* page(Page p) const { return pages_.at(static_cast<std::size_t>(p)); }
    QWidget* applyChangesPage() const { return applyTo_; }
    // Every page, "Apply changes to" included, for enabling.
    QList<QWidget*> allPages() const;
    Page visiblePage() const;

private:
    std::array<QWidget*, PageCount> pages_{};
    QWidget* applyTo_ = nullptr;
};

}  // namespace furloom::app
