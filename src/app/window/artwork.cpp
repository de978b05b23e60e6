/*
 * Paints the splash and about pictures in code, so no image files are needed. Both start from a
 * gradient backdrop, put a dog made of shaded balls on it and write the name last, over whatever
 * is below. The dog is described once in its own coordinates and moved and scaled for each
 * picture. QPixmap needs a running QGuiApplication, so the application object must exist before
 * either picture is asked for.
 */
#include "window/artwork.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace furloom::app {

namespace {

// A fuzzy ball in the renderer's own style: a shaded disc with a soft rim.
void furBall(QPainter& p, QPointF centre, qreal radius, QColor colour) {
    // The highlight sits up and to the left of the centre. For radius 70 it is shifted by 24.5
    // each way and the gradient reaches 91, so the plain colour lies 63.7 from the highlight.
    // Points beyond 91, at the lower right, keep the darkest shade.
    QRadialGradient shade(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.3);
    shade.setColorAt(0.0, colour.lighter(150));
    shade.setColorAt(0.7, colour);
    shade.setColorAt(1.0, colour.darker(160));
    p.setPen(QPen(colour.darker(250), radius / 12.0));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
}

// A sitting dog made of balls, facing left; scale 1 fits a 260-pixel square.
void ballDog(QPainter& p, QPointF origin, qreal scale) {
    const QColor coat(196, 140, 82);
    const QColor dark(120, 78, 40);
    // Maps the dog's coordinates to the picture: with origin (215, -8) and scale 0.5 the head at
    // (95, 95) lands on (262.5, 39.5).
    auto at = [&](qreal x, qreal y) { return origin + QPointF(x * scale, y * scale); };
    // Painting order is depth order: the body covers part of the tail root, and the iris must
    // follow the eye or it would be hidden.
    furBall(p, at(190, 200), 38 * scale, dark);    // tail root
    furBall(p, at(150, 170), 70 * scale, coat);    // body
    furBall(p, at(110, 225), 26 * scale, coat);    // front paw
    furBall(p, at(175, 232), 28 * scale, coat);    // hind paw
    furBall(p, at(95, 95), 52 * scale, coat);      // head
    furBall(p, at(120, 60), 24 * scale, dark);     // ear
    furBall(p, at(52, 112), 24 * scale, coat);     // muzzle
    furBall(p, at(34, 104), 9 * scale, QColor(30, 20, 20));   // nose
    furBall(p, at(80, 84), 9 * scale, QColor(250, 250, 250)); // eye
    furBall(p, at(78, 84), 5 * scale, QColor(40, 30, 20));    // iris
}

// The fill has to cover the whole pixmap, because a new QPixmap starts with undefined contents.
QPixmap backdrop(int width, int height) {
    QPixmap picture(width, height);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(230, 230, 255));
    sky.setColorAt(1.0, QColor(150, 150, 255));
    p.fillRect(picture.rect(), sky);
    return picture;
}

}  // namespace

QPixmap splashPicture() {
    QPixmap picture = backdrop(550, 400);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    ballDog(p, QPointF(260, 60), 1.0);
    QFont title = p.font();
    title.setPixelSize(56);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 40, 110));
    p.drawText(QRect(30, 80, 260, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Furloom"));
    QFont sub = p.font();
    sub.setPixelSize(17);
    // The font was copied from the painter after the title's was set, so bold has to be switched
    // off again.
    sub.setBold(false);
    p.setFont(sub);
    p.drawText(QRect(34, 150, 260, 50), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("Breed editor for Dogz and Catz"));
    return picture;
}

QPixmap aboutPicture() {
    QPixmap picture = backdrop(350, 120);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // At half size the nose's left edge, 34 - 9 = 25, comes to about x = 227, just right of the
    // title's rectangle, which ends at 216.
    ballDog(p, QPointF(215, -8), 0.5);
    QFont title = p.font();
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(40, 40, 110));
    p.drawText(QRect(16, 30, 200, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Furloom"));
    return picture;
}

}  // namespace furloom::app
