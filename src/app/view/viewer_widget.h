#pragma once
#include <optional>

#include <QWidget>

#include "render/bitmap32.h"

namespace furloom::app {

// What the viewer draws and picks: the renderer's scene seen through the
// window's camera. The window attaches one once a breed's scene exists.
class ViewScene {
public:
    virtual ~ViewScene() = default;
    // Draws the whole view, background included, into buffer.
    virtual void paint(TBitmap32& buffer, bool linesBeforeBalls) = 0;
    // The Id of the nearest fur ball or fur line under (x, y), if any.
    virtual std::optional<int> pickBall(int x, int y, bool includeGhosted, bool linesBeforeBalls) = 0;
    virtual std::optional<int> pickLine(int x, int y, bool linesBeforeBalls) = 0;
    // Tells the camera the viewport size.
    virtual void setViewport(int width, int height) = 0;
};

// The 3D view: paints the scene into a 32-bit buffer, blits it and writes the
// frame rate at the top left; mouse and wheel go to the owner as signals.
class ViewerWidget : public QWidget {
    Q_OBJECT
public:
    explicit ViewerWidget(QWidget* parent = nullptr);

    void setScene(ViewScene* scene);
    ViewScene* scene() const { return scene_; }

    bool linesBeforeBalls() const { return linesBeforeBalls_; }
    void setLinesBeforeBalls(bool on);
    bool drawFps() const { return drawFps_; }
    void setDrawFps(bool on);

    // A circle drawn over the picture around the ball under the mouse; none
    // takes it away.
    void setHoverOutline(std::optional<QRect> circle);
    std::optional<QRect> hoverOutline() const { return hoverOutline_; }

    std::optional<int> pickBall(int x, int y, bool includeGhosted) const;
    std::optional<int> pickLine(int x, int y) const;

    // The last painted buffer, for tests and screenshots.
    const TBitmap32& buffer() const { return buffer_; }
    // The text written at (0, 0) by the last paint; empty without a scene.
    QString lastFpsText() const { return fpsText_; }

signals:
    void viewerMouseDown(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void viewerMouseMove(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void viewerMouseUp(int x, int y, Qt::MouseButton button);
    void viewerMouseWheel(int delta);
    // The pointer left the view.
    void viewerLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    ViewScene* scene_ = nullptr;
    bool linesBeforeBalls_ = true;
    bool drawFps_ = true;
    TBitmap32 buffer_;
    QString fpsText_;
    std::optional<QRect> hoverOutline_;
};

// The view without a scene: a vertical gradient from (230, 230, 255) at the
// top row to (150, 150, 255) at the bottom row.
void paintViewBackground(TBitmap32& buffer);

}  // namespace furloom::app
