#pragma once
#include <QAbstractListModel>
#include <QStyledItemDelegate>

namespace furloom {
class BreedDocument;
}

namespace furloom::app {

// One row per resolved ball of the open breed (base balls, then add balls),
// asked from the breed's ball cache whenever the view paints.
class BallListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int ColourRole = Qt::UserRole + 1;   // QColor from the game palette
    static constexpr int OmittedRole = Qt::UserRole + 2;  // bool

    explicit BallListModel(QObject* parent = nullptr);

    void setDocument(BreedDocument* document);
    BreedDocument* document() const { return document_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

public slots:
    // The balls changed (any edit, undo or redo, after the breed's Reinit).
    void refresh();

private:
    BreedDocument* document_ = nullptr;
};

// Paints a row: a 15×15 square of the ball's colour framed red when the ball
// is omitted (black otherwise), then its name.
class BallListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace furloom::app
