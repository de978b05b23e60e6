/*
 * Presents the breed's ball cache as a list and paints its rows. The model copies no balls: data()
 * reads the current breed through the document, so refresh() has to follow a change for the views
 * to ask again. The delegate fetches colour and omission through the two custom roles.
 */
#include "pages/ball_list_model.h"

#include <QApplication>
#include <QPainter>

#include "breedfile/codepage_1252.h"
#include "editing/document/breed_document.h"
#include "model/breed.h"
#include "render/palettes.h"

namespace furloom::app {

BallListModel::BallListModel(QObject* parent) : QAbstractListModel(parent) {}

void BallListModel::setDocument(BreedDocument* document) {
    beginResetModel();
    document_ = document;
    endResetModel();
}

// A full reset, since the number of rows may differ. Views lose their selection with it, so the
// caller has to restore that.
void BallListModel::refresh() {
    beginResetModel();
    endResetModel();
}

int BallListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row of this flat list, and rows have no children.
    if (parent.isValid() || document_ == nullptr) return 0;
    return static_cast<int>(document_->breed().BallCache.size());
}

QVariant BallListModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the live cache, so an index left from a longer list gives an
    // empty value.
    if (document_ == nullptr || !index.isValid() || index.row() >= rowCount()) return {};
    const TBreed& breed = document_->breed();
    const TCachedBall& ball = *breed.BallCache[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return QString::fromStdU16String(cp1252ToUtf16(breed.DisplayName(index.row())));
        case ColourRole: return QColor::fromRgba(PaletteColour(ball.Color, makeColor32(0, 0, 0)));
        case OmittedRole: return ball.Omitted;
        default: return {};
    }
}

void BallListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString name = opt.text;
    // Cleared so that the style does not draw the name a second time.
    opt.text.clear();
    // Selection and focus as the style draws them; the square and name are ours.
    QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    const QRect content = option.rect;
    const QRect square(content.left(), content.top() + (content.height() - 15) / 2, 15, 15);
    painter->save();
    painter->fillRect(square, index.data(BallListModel::ColourRole).value<QColor>());
    painter->setPen(index.data(BallListModel::OmittedRole).toBool() ? Qt::red : Qt::black);
    painter->setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the rectangle's size, so it is shrunk to keep the
    // frame inside the 15-pixel square.
    painter->drawRect(square.adjusted(0, 0, -1, -1));
    painter->setPen(
        option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect textRect(content.left() + 23, content.top() + 2, content.width() - 23, content.height() - 2);
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
    painter->restore();
}

QSize BallListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const QSize base = QStyledItemDelegate::sizeHint(option, index);
    // At least 19 high, which leaves 2 pixels above and below the square.
    return QSize(50, std::max(base.height(), 19));
}

}  // namespace furloom::app
