#pragma once
#include <QStyledItemDelegate>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "document/edit_push.h"
#include "pages/variations_model.h"

class QAction;
class QMenu;
class QPushButton;
class QTreeView;

namespace furloom::app {

// The questions the variations page asks, behind one seam so that tests can
// answer them.
class VariationsPrompts {
public:
    virtual ~VariationsPrompts() = default;
    // A warning box with Yes, No and Cancel; true only for Yes.
    virtual bool confirm(QWidget* parent, const QString& text) = 0;
    // A line of text; none when cancelled.
    virtual std::optional<QString> ask(QWidget* parent, const QString& caption, const QString& prompt,
                                       const QString& preset) = 0;
    virtual void refuse(QWidget* parent, const QString& text) = 0;
};

class DialogVariationsPrompts : public VariationsPrompts {
public:
    bool confirm(QWidget* parent, const QString& text) override;
    std::optional<QString> ask(QWidget* parent, const QString& caption, const QString& prompt,
                               const QString& preset) override;
    void refuse(QWidget* parent, const QString& text) override;
};

// Draws the check mark of a group or variation node as a radio button.
class RadioCheckDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The "Variations" page: the tree with its radio buttons, context menus and
// in-place renaming, and the "Expand" and "Collapse" buttons. Every action is
// an edit handed to push; the owner refreshes the page after each edit, undo
// and redo (refresh()).
class VariationsPage : public QWidget {
    Q_OBJECT
public:
    VariationsPage(PushEdit push, std::shared_ptr<VariationsPrompts> prompts, QWidget* parent = nullptr);
    ~VariationsPage() override;

    void setDocument(BreedDocument* document);
    VariationsModel* model() const { return model_; }
    QTreeView* tree() const { return tree_; }
    // "Collapse All Variations", for the "Breed" menu; enabled with a document.
    QAction* collapseAllAction() const { return collapseAll_; }

    // The context menu of the node (empty for a line), as the pointer opens it.
    QMenu* contextMenuFor(const QModelIndex& index);

public slots:
    void refresh();
    void collapseAllVariations();

private:
    void showContextMenu(const QPoint& pos);
    void push(std::unique_ptr<EditCommand> edit);
    void rememberExpanded();
    void restoreExpanded();
    void setLinked(const VariationsModel::Path& path, bool linked);
    void setLinkLetter(const VariationsModel::Path& path);

    PushEdit push_;
    std::shared_ptr<VariationsPrompts> prompts_;
    VariationsModel* model_ = nullptr;
    QTreeView* tree_ = nullptr;
    QMenu* menu_ = nullptr;
    QAction* collapseAll_ = nullptr;
    std::vector<VariationsModel::Path> expanded_;
};

}  // namespace furloom::app
