#pragma once
#include <QAbstractItemModel>

#include "document/edit_push.h"

namespace furloom {
class BreedDocument;
class TSection;
class TVariationGroup;
}  // namespace furloom

namespace furloom::app {

// The variations tree of the open breed: sections, variation groups,
// variations and record lines. It keeps nothing of the description: a node is
// its path of positions, and every text, count and check is asked from the
// document when the view wants it. Choosing with a radio button and renaming
// become edits handed to push.
class VariationsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    enum Level { SectionLevel = 0, GroupLevel = 1, VariationLevel = 2, LineLevel = 3 };
    // True on the nodes whose check mark is a radio button.
    static constexpr int RadioRole = Qt::UserRole + 1;

    explicit VariationsModel(PushEdit push, QObject* parent = nullptr);

    // The document shown (null: none); the tree starts afresh.
    void setDocument(BreedDocument* document);
    BreedDocument* document() const { return document_; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The node's level and its positions: section, group, variation, line
    // (those below the level are -1).
    struct Path {
        int level = -1;
        int section = -1;
        int group = -1;
        int variation = -1;
        int line = -1;
    };
    static Path pathOf(const QModelIndex& index);
    QModelIndex indexOf(const Path& path) const;

public slots:
    // The description changed (any edit, undo or redo): every node is asked again.
    void refresh();

signals:
    // An edit was refused before it was made (a name that would not read back).
    void refused(const QString& message);

private:
    TSection* section(int s) const;
    TVariationGroup* group(int s, int g) const;

    BreedDocument* document_ = nullptr;
    PushEdit push_;
};

}  // namespace furloom::app
