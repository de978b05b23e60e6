/*
 * Lets a ViewScene paint into a 32-bit buffer kept as large as the widget, copies that picture to
 * the window and draws the frame rate and the hover circle on top. The setters store state and ask
 * for a repaint; the drawing itself happens later, in paintEvent. The scene is borrowed and never
 * deleted here, so it must be detached with setScene(nullptr) before it is destroyed. Without a
 * scene the gradient is shown and picks find nothing. Mouse, wheel and leave events go out as
 * signals.
 */
#include "view/viewer_widget.h"

#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace furloom::app {

void paintViewBackground(TBitmap32& buffer) {
    const int height = buffer.height();
    const TColor32 top = makeColor32(230, 230, 255);
    const TColor32 bottom = makeColor32(150, 150, 255);
    for (int y = 0; y < height; ++y) {
        // A one-row buffer would divide by zero; it simply gets the top colour.
        const int alpha = height > 1 ? y * 255 / (height - 1) : 0;
        auto mix = [alpha](std::uint8_t f, std::uint8_t b) {
            // Alpha 0 gives b (the top colour) and 255 gives f (the bottom). With 101 rows, row 50
            // has alpha 127, so red is 230 + (150 - 230) * 127 / 255 = 191. The casts to int keep
            // the negative difference.
            return static_cast<std::uint8_t>(b + (static_cast<int>(f) - static_cast<int>(b)) * alpha / 255);
        };
        const TColor32 colour = makeColor32(mix(redOf(bottom), redOf(top)), mix(greenOf(bottom), greenOf(top)),
                                            mix(blueOf(bottom), blueOf(top)));
        TColor32* row = buffer.row(y);
        std::fill(row, row + buffer.width(), colour);
    }
}

ViewerWidget::ViewerWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("grViewer"));
    // paintEvent covers the whole widget, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    // Move events arrive only while a button is held; a resting pointer has to be polled for.
    setMouseTracking(false);
    setMinimumSize(100, 100);
}

void ViewerWidget::setScene(ViewScene* scene) {
    scene_ = scene;
    // A scene attached after the last resize would otherwise not know the size.
    if (scene_) scene_->setViewport(width(), height());
    update();
}

void ViewerWidget::setLinesBeforeBalls(bool on) {
    linesBeforeBalls_ = on;
    update();
}

void ViewerWidget::setDrawFps(bool on) {
    drawFps_ = on;
    update();
}

void ViewerWidget::setHoverOutline(std::optional<QRect> circle) {
    if (circle == hoverOutline_) return;
    hoverOutline_ = circle;
    update();
}

std::optional<int> ViewerWidget::pickBall(int x, int y, bool includeGhosted) const {
    // Picking gets the same drawing order as paint, so the answer can match what is on screen.
    return scene_ ? scene_->pickBall(x, y, includeGhosted, linesBeforeBalls_) : std::nullopt;
}

std::optional<int> ViewerWidget::pickLine(int x, int y) const {
    return scene_ ? scene_->pickLine(x, y, linesBeforeBalls_) : std::nullopt;
}

void ViewerWidget::paintEvent(QPaintEvent*) {
    QElapsedTimer clock;
    clock.start();
    if (buffer_.width() != width() || buffer_.height() != height()) buffer_.setSize(width(), height());
    fpsText_.clear();
    if (scene_) {
        scene_->paint(buffer_, linesBeforeBalls_);
        // Taken before the blit, so the rate counts the buffer's resize and the scene's painting
        // only: 20 ms gives 50 fps. An elapsed time of 0 would divide by zero, hence the fixed
        // text.
        const qint64 elapsed = clock.nsecsElapsed();
        if (drawFps_) {
            fpsText_ = elapsed > 0 ? QString::number(Q_INT64_C(1000000000) / elapsed) + QStringLiteral(" fps")
                                   : QStringLiteral("100 fps");
        }
    } else {
        paintViewBackground(buffer_);
    }
    // TColor32 is 0xAARRGGBB in native order, which is exactly QImage's RGB32 layout.
    const QImage image(reinterpret_cast<const uchar*>(buffer_.pixels().data()), buffer_.width(), buffer_.height(),
                       buffer_.width() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    // The image wraps the buffer's memory without copying it, so the buffer must not be resized
    // before this call.
    painter.drawImage(0, 0, image);
    if (!fpsText_.isEmpty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignTop, fpsText_);
    }
    if (hoverOutline_ && scene_) {
        // Drawn on the blitted picture, so the buffer stays the scene's alone.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(255, 255, 0), 2, Qt::DashLine));
        painter.drawEllipse(*hoverOutline_);
    }
}

void ViewerWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (scene_) scene_->setViewport(width(), height());
    update();
}

void ViewerWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit viewerMouseDown(p.x(), p.y(), event->button(), event->modifiers());
}

void ViewerWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit viewerMouseMove(p.x(), p.y(), event->buttons(), event->modifiers());
}

void ViewerWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    emit viewerMouseUp(p.x(), p.y(), event->button());
}

void ViewerWidget::wheelEvent(QWheelEvent* event) {
    emit viewerMouseWheel(event->angleDelta().y());
    // Accepting keeps the wheel from also reaching a parent widget.
    event->accept();
}

void ViewerWidget::leaveEvent(QEvent* event) {
    emit viewerLeft();
    QWidget::leaveEvent(event);
}

}  // namespace furloom::app
