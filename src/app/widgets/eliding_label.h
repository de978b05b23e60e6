#pragma once
#include <QLabel>

namespace furloom::app {

// A label for a name that may be longer than the room beside it, such as a
// file name: it keeps the whole name as its text, draws as much as fits with
// "…" in the middle, and offers the whole name as its tooltip while shortened.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(const QString& text = {}, QWidget* parent = nullptr);

    // Use this, not QLabel::setText, so that the tooltip follows.
    void setText(const QString& text);
    bool isElided() const;
    QString shownText() const;

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateToolTip();
};

}  // namespace furloom::app
