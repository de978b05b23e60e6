/*
 * Builds the row of tool buttons and keeps track of which one is pressed on each bar. The
 * constructor makes three bars with an exclusive button group each; addTools then fills them,
 * drawing an icon per tool and filing its action under the tool's code. A click, or a triggered
 * action, leaves the row as toolClicked, whereas pressTool changes the pressed button silently.
 * The row holds no tool logic: its user must call addTools before pressing or looking up tools,
 * and must show the bar that fits the chosen category.
 */
#include "tools/tool_bar_row.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolBar>

#include "tools/tool.h"

namespace furloom::app {

namespace {

// Small drawn glyphs, so that the tool bars need no stored pictures.
QIcon toolIcon(ToolCode code) {
    // A glyph is composed in a 24 by 24 field, with discs centred on (12, 12). The helpers leave
    // their pen and brush set on the painter, so a later shape uses them unless it sets its own.
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ball(200, 150, 90);
    const QColor ink(40, 40, 90);
    auto disc = [&](QColor fill, QColor edge, qreal r, qreal w = 1.5) {
        p.setPen(QPen(edge, w));
        p.setBrush(fill);
        p.drawEllipse(QPointF(12, 12), r, r);
    };
    auto bar = [&](QColor fill, QColor edge, qreal thick) {
        // The same stroke is drawn twice, first 2 wider in the edge colour, which leaves a rim of
        // 1 on both sides. For LineSize, thick 9 gives an 11 wide edge under a 9 wide fill.
        p.setPen(QPen(edge, thick + 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
        p.setPen(QPen(fill, thick, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
    };
    auto cross = [&] {
        p.setPen(QPen(QColor(200, 30, 30), 2.5));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
    };
    // A code without a case here would get a fully transparent icon, so a new tool needs its own
    // case.
    switch (code) {
        case ToolCode::MoveBall:  // move
            disc(ball, ink, 7);
            p.setPen(QPen(ink, 1.5));
            p.drawLine(12, 1, 12, 23);
            p.drawLine(1, 12, 23, 12);
            break;
        case ToolCode::BallColour: disc(QColor(220, 60, 60), ink, 9); break;
        case ToolCode::BallSize:
            disc(ball, ink, 10);
            disc(ball.lighter(130), ink, 5);
            break;
        case ToolCode::BallTexture:
            disc(ball, ink, 9);
            p.setPen(QPen(ink, 1));
            // Gives four vertical strokes, at x = 5, 9, 13 and 17.
            for (int i = 5; i < 20; i += 4) p.drawLine(i, 5, i, 19);
            break;
        case ToolCode::OutlineFuzz:
            disc(ball, QColor(90, 60, 30), 8, 1);
            p.setPen(QPen(QColor(90, 60, 30), 1));
            for (int a = 0; a < 360; a += 30) {
                QTransform t;
                // A mapped point is first rotated about the origin and then moved to the centre.
                // Steps of 30 degrees give twelve hairs from radius 8, the disc's edge, out to 11.
                t.translate(12, 12).rotate(a);
                p.drawLine(t.map(QPointF(8, 0)), t.map(QPointF(11, 0)));
            }
            break;
        case ToolCode::OutlineColour: disc(ball, QColor(220, 60, 60), 8, 3); break;
        case ToolCode::OutlineType: disc(ball, Qt::black, 8, 4); break;
        case ToolCode::DeleteBall:
            disc(ball, ink, 8);
            cross();
            break;
        case ToolCode::LineColour: bar(QColor(220, 60, 60), ink, 5); break;
        case ToolCode::LineSize: bar(ball, ink, 9); break;
        case ToolCode::LineFuzz: bar(ball, QColor(90, 60, 30), 5); break;
        case ToolCode::LineOutlineColour: bar(ball, QColor(220, 60, 60), 5); break;
        case ToolCode::DeleteLine:
            bar(ball, ink, 5);
            cross();
            break;
        case ToolCode::SelectPaintBallTarget:
            disc(ball, ink, 9);
            p.setPen(QPen(Qt::black, 1.5));
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(12, 10), QPointF(12, 23), QPointF(15, 19), QPointF(20, 21)}));
            break;
        case ToolCode::AddPaintBall:
            disc(ball, ink, 9);
            p.setBrush(QColor(40, 120, 220));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(10, 10), 4, 4);
            p.setPen(QPen(Qt::darkGreen, 2));
            p.drawLine(17, 14, 17, 22);
            p.drawLine(13, 18, 21, 18);
            break;
        case ToolCode::DeletePaintBall:
            disc(ball, ink, 9);
            p.setBrush(QColor(220, 40, 40));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(10, 10), 4, 4);
            p.setPen(QPen(QColor(200, 30, 30), 2));
            p.drawLine(13, 18, 21, 18);
            break;
        case ToolCode::ClearPaintBalls:
            disc(ball, ink, 9);
            cross();
            break;
        case ToolCode::AddTattoo:
            disc(ball, ink, 9);
            p.setPen(QPen(QColor(40, 120, 220), 1.5));
            p.drawLine(8, 8, 16, 16);
            p.drawLine(16, 8, 8, 16);
            // Still filled with the ball colour that disc() left as brush, so it covers the middle
            // of the two crossed strokes and only their ends stick out.
            p.drawEllipse(QPointF(12, 12), 4, 4);
            break;
        case ToolCode::SaveTattoo:
            p.setPen(QPen(ink, 1.5));
            p.setBrush(QColor(230, 230, 240));
            p.drawRect(4, 4, 16, 16);
            p.setBrush(ink);
            p.drawRect(8, 4, 8, 5);
            break;
    }
    return QIcon(pm);
}

}  // namespace

ToolBarRow::ToolBarRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlTools"));
    setFixedHeight(41);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    auto* label = new QLabel(QStringLiteral("Tools:"), this);
    label->setObjectName(QStringLiteral("lblTools"));
    category_ = new QComboBox(this);
    category_->setObjectName(QStringLiteral("cmbToolType"));
    // The entries, the names below and the values of ToolCategory share one order (0, 1, 2). The
    // list index is cast to the enum, and the enum indexes bars_, so all three must change
    // together.
    category_->addItems({QStringLiteral("Balls"), QStringLiteral("Lines"), QStringLiteral("Paintballs")});
    label->setBuddy(category_);
    layout->addWidget(label);
    layout->addWidget(category_);
    const char* names[] = {"toolBall", "toolLine", "toolPaintBall"};
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        auto* bar = new QToolBar(this);
        bar->setObjectName(QString::fromLatin1(names[i]));
        bar->setIconSize(QSize(24, 24));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        groups_.at(i) = new QActionGroup(bar);
        groups_.at(i)->setExclusive(true);
        bars_.at(i) = bar;
        layout->addWidget(bar);
        // The ball bar alone is visible at first, matching the list's first entry.
        if (i > 0) bar->hide();
    }
    layout->addStretch();
}

void ToolBarRow::addTools(const std::vector<std::unique_ptr<Tool>>& tools) {
    for (const auto& tool : tools) {
        const std::size_t bar = static_cast<std::size_t>(tool->category());
        const ToolCode code = tool->code();
        const QString hint = tool->hint();
        auto* action = new QAction(toolIcon(code), hint, bars_.at(bar));
        action->setObjectName(QString::fromLatin1(tool->objectName()));
        action->setToolTip(hint);
        action->setStatusTip(hint);
        action->setCheckable(true);
        // pressedTool() reads the code back from here.
        action->setData(static_cast<int>(code));
        groups_.at(bar)->addAction(action);
        bars_.at(bar)->addAction(action);
        // The code is the index, so it must lie below kToolCount; at() throws for a larger one.
        actions_.at(static_cast<std::size_t>(code)) = action;
        // The paint ball tools other than the one that selects work on a selected ball.
        if (tool->category() == ToolCategory::PaintBalls && code != ToolCode::SelectPaintBallTarget) {
            needBall_.append(action);
        }
        // triggered comes from a click or from trigger(), but not from setChecked(). That is why
        // pressTool() can press a button without toolClicked being emitted.
        connect(action, &QAction::triggered, this, [this, code] { emit toolClicked(code); });
    }
    // A bar never folds its buttons behind an extension arrow: every tool of
    // the family stays in sight.
    for (QToolBar* bar : bars_) bar->setMinimumWidth(bar->sizeHint().width());
    setBallSelected(false);
}

ToolCode ToolBarRow::pressedTool(ToolCategory category) const {
    // The group is exclusive, so the first checked action is the only one. With none checked the
    // result is MoveBall, whatever the category, so a button should be pressed on each bar right
    // after addTools.
    for (QAction* a : bar(category)->actions()) {
        if (a->isChecked()) return static_cast<ToolCode>(a->data().toInt());
    }
    return ToolCode::MoveBall;
}

// The exclusive group releases the button pressed before. The code must have been added by
// addTools, since its entry in actions_ is null until then.
void ToolBarRow::pressTool(ToolCode code) { toolAction(code)->setChecked(true); }

void ToolBarRow::setBallSelected(bool selected) {
    // Disabling does not uncheck: a pressed button of this kind stays pressed while no ball is
    // selected.
    for (QAction* a : needBall_) a->setEnabled(selected);
}

}  // namespace furloom::app
