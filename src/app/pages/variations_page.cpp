/*
 * Shows the variations model in a tree and turns clicks, menu choices and in-place renaming into
 * edits. Edits from the model and from the menus meet in push(), which passes them to the owner
 * and shows a refusal when one raises an Error. Questions go through the prompts object, and an
 * edit that needs an answer is built only after it was given. Each model reset is framed by
 * rememberExpanded() and restoreExpanded(), which carry the open nodes across as paths, because
 * indexes do not survive a reset.
 */
#include "pages/variations_page.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "common/errors.h"
#include "editing/document/breed_document.h"
#include "editing/variations/variation_edits.h"
#include "model/breed.h"

namespace furloom::app {

// Closing the box or pressing Escape counts as Cancel, so both give false.
bool DialogVariationsPrompts::confirm(QWidget* parent, const QString& text) {
    return QMessageBox::warning(parent, QApplication::applicationDisplayName(), text,
                                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel) == QMessageBox::Yes;
}

std::optional<QString> DialogVariationsPrompts::ask(QWidget* parent, const QString& caption, const QString& prompt,
                                                    const QString& preset) {
    // The dialog returns an empty string when cancelled, so only ok tells that from an empty text
    // confirmed with Ok, which is passed on as an answer.
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

void DialogVariationsPrompts::refuse(QWidget* parent, const QString& text) {
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
}

// The base class paints the whole item, check box included; for nodes with a radio button the box
// is then painted over. The button takes the same rectangle, so the place that reacts to a click
// stays the same.
void RadioCheckDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, option, index);
    if (!index.data(VariationsModel::RadioRole).toBool()) return;
    QStyleOptionViewItem opt = option;
    // Fills in the check state and the mark that the item has a check indicator; the style needs
    // both to place and draw it.
    initStyleOption(&opt, index);
    QStyle* style = opt.widget != nullptr ? opt.widget->style() : QApplication::style();
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, opt.widget);
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    // Wipes out the check box with the row's background colour, which differs for a selected row.
    painter->fillRect(check, opt.palette.brush(selected ? QPalette::Highlight : QPalette::Base));
    QStyleOptionButton radio;
    radio.rect = check;
    radio.state = QStyle::State_Enabled | (opt.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorRadioButton, &radio, painter, opt.widget);
}

VariationsPage::VariationsPage(PushEdit push, std::shared_ptr<VariationsPrompts> prompts, QWidget* parent)
    : QWidget(parent), push_(std::move(push)), prompts_(std::move(prompts)) {
    if (!prompts_) prompts_ = std::make_shared<DialogVariationsPrompts>();
    // The model gets the page's push() and not the owner's function, so a radio button or a rename
    // that raises an Error ends in the same message as a menu action.
    model_ = new VariationsModel([this](std::unique_ptr<EditCommand> edit) { this->push(std::move(edit)); }, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tree_ = new QTreeView(this);
    tree_->setObjectName(QStringLiteral("stVariations"));
    tree_->setHeaderHidden(true);
    tree_->setAnimated(true);
    tree_->setUniformRowHeights(true);
    tree_->setModel(model_);
    // A view does not take ownership of its delegate, so the tree is given as parent to delete it.
    tree_->setItemDelegate(new RadioCheckDelegate(tree_));
    // F2 renames; a double click chooses (below) rather than edits.
    tree_->setEditTriggers(QAbstractItemView::EditKeyPressed);
    tree_->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(tree_);
    auto* row = new QHBoxLayout;
    auto* expand = new QPushButton(QStringLiteral("Expand"), this);
    expand->setObjectName(QStringLiteral("btnExpand"));
    auto* collapse = new QPushButton(QStringLiteral("Collapse"), this);
    collapse->setObjectName(QStringLiteral("btnCollapse"));
    row->addWidget(expand);
    row->addWidget(collapse);
    layout->addLayout(row);
    connect(expand, &QPushButton::clicked, tree_, &QTreeView::expandAll);
    connect(collapse, &QPushButton::clicked, tree_, &QTreeView::collapseAll);

    collapseAll_ = new QAction(QStringLiteral("Collapse All Variations"), this);
    collapseAll_->setObjectName(QStringLiteral("actCollapseAllVariations"));
    collapseAll_->setEnabled(false);
    connect(collapseAll_, &QAction::triggered, this, &VariationsPage::collapseAllVariations);

    connect(tree_, &QTreeView::customContextMenuRequested, this, &VariationsPage::showContextMenu);
    // Sections and lines have no radio button and are passed over; the model itself refuses a node
    // that is already active.
    connect(tree_, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.data(VariationsModel::RadioRole).toBool()) model_->setData(index, Qt::Checked, Qt::CheckStateRole);
    });
    connect(model_, &VariationsModel::refused, this,
            [this](const QString& message) { prompts_->refuse(this, message); });
    // Must stay after setModel(). Slots run in the order they were connected, so on modelReset the
    // view first clears its open nodes and restoreExpanded() then opens them again; the other way
    // round they would be lost.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, &VariationsPage::rememberExpanded);
    connect(model_, &QAbstractItemModel::modelReset, this, &VariationsPage::restoreExpanded);
}

// An editor still open would commit its text as the page goes (the focus
// leaves it); without a document nothing reaches the history.
VariationsPage::~VariationsPage() { model_->setDocument(nullptr); }

void VariationsPage::setDocument(BreedDocument* document) {
    expanded_.clear();
    model_->setDocument(document);
    expanded_.clear();
    collapseAll_->setEnabled(document != nullptr);
}

void VariationsPage::refresh() { model_->refresh(); }

// Only Error is caught here, so that a refused edit becomes a message instead of an exception
// passing up through Qt's signal code. A missing function or an empty edit does nothing.
void VariationsPage::push(std::unique_ptr<EditCommand> edit) {
    if (!push_ || !edit) return;
    try {
        push_(std::move(edit));
    } catch (const Error& e) {
        prompts_->refuse(this, QString::fromStdString(e.what()));
    }
}

// A reset forgets which nodes were open; the paths that still exist open again.
void VariationsPage::rememberExpanded() {
    expanded_.clear();
    // Walks the tree with a stack, starting at the invisible root. A node is recorded before its
    // children are visited, so parents stand before their children in the list. Closed nodes are
    // not entered: whatever was open below them is forgotten.
    std::vector<QModelIndex> pending{QModelIndex()};
    while (!pending.empty()) {
        const QModelIndex parent = pending.back();
        pending.pop_back();
        // After an edit these are already the new counts, while the tree still knows the old open
        // nodes. The state therefore goes by position, not by content.
        const int rows = model_->rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = model_->index(r, 0, parent);
            if (!tree_->isExpanded(child)) continue;
            expanded_.push_back(VariationsModel::pathOf(child));
            pending.push_back(child);
        }
    }
}

void VariationsPage::restoreExpanded() {
    for (const auto& path : expanded_) {
        const QModelIndex index = model_->indexOf(path);
        const QModelIndex parent = model_->parent(index);
        // indexOf() does not check that the node exists. If group 4 was open and its section now
        // has three groups, 4 < 3 fails and the path is skipped; a parent that is gone counts 0
        // rows.
        if (index.row() < model_->rowCount(parent)) tree_->expand(index);
    }
    expanded_.clear();
}

// The page keeps one menu at a time: the next call deletes the one returned here, so callers must
// not hold on to it. The slots capture the path by value, since an index could be stale by the
// time an action is chosen.
QMenu* VariationsPage::contextMenuFor(const QModelIndex& index) {
    delete menu_;
    menu_ = new QMenu(this);
    const VariationsModel::Path path = VariationsModel::pathOf(index);
    BreedDocument* document = model_->document();
    if (document == nullptr || path.level < 0) return menu_;
    // Adds an entry to the current menu, connects it to a slot with the page as context and
    // returns it for further settings.
    auto add = [this](const QString& text, auto&& slot) {
        QAction* a = menu_->addAction(text);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    switch (path.level) {
        case VariationsModel::SectionLevel:
            add(QStringLiteral("Add Variation Group"), [this, path] { push(addVariationGroupEdit(path.section)); });
            menu_->addSeparator();
            // Has no slot: choosing it just closes the menu.
            menu_->addAction(QStringLiteral("Cancel"));
            break;
        case VariationsModel::GroupLevel: {
            const TVariationGroup& group = document->breed().Section(path.section).Group(path.group);
            // Linking needs something to choose between: in a group with a single variation, "Set
            // link letter" and "Linked" are greyed out.
            const bool choice = group.Count() >= 2;
            add(QStringLiteral("Add variation"), [this, path] { push(addVariationEdit(path.section, path.group)); });
            add(QStringLiteral("Remove this variation group"), [this, path] {
                if (!prompts_->confirm(this,
                                       QStringLiteral("Are you sure that you want to remove this variation group?"))) {
                    return;
                }
                push(removeVariationGroupEdit(path.section, path.group));
            });
            menu_->addSeparator();
            add(QStringLiteral("Set link letter"), [this, path] { setLinkLetter(path); })->setEnabled(choice);
            // The slot receives the new check state. If the user then cancels the question for a
            // letter, the tick does no harm, as the next menu is built from group.Linked again.
            QAction* linked = add(QStringLiteral("Linked"), [this, path](bool on) { setLinked(path, on); });
            linked->setCheckable(true);
            linked->setChecked(group.Linked);
            linked->setEnabled(choice);
            menu_->addSeparator();
            menu_->addAction(QStringLiteral("Cancel"));
            break;
        }
        case VariationsModel::VariationLevel: {
            // Invalid once the tree was refreshed under the open menu.
            const QPersistentModelIndex node(index);
            QAction* rename = add(QStringLiteral("Rename"), [this, node] {
                if (node.isValid()) tree_->edit(node);
            });
            rename->setShortcut(QKeySequence(Qt::Key_F2));
            // Asks the model's flags, so the entry is enabled exactly where the model allows a
            // rename.
            rename->setEnabled((model_->flags(index) & Qt::ItemIsEditable) != 0);
            menu_->addSeparator();
            add(QStringLiteral("Remove this variation"), [this, path] {
                if (!prompts_->confirm(this, QStringLiteral("Are you sure that you want to remove this variation?")))
                    return;
                push(removeVariationEdit(path.section, path.group, path.variation));
            });
            add(QStringLiteral("Clear this variation"), [this, path] {
                if (!prompts_->confirm(
                        this, QStringLiteral("Are you sure that you want to clear the contents of this variation?"))) {
                    return;
                }
                push(clearVariationEdit(path.section, path.group, path.variation));
            });
            menu_->addSeparator();
            menu_->addAction(QStringLiteral("Cancel"));
            break;
        }
        default: break;
    }
    return menu_;
}

void VariationsPage::showContextMenu(const QPoint& pos) {
    const QModelIndex index = tree_->indexAt(pos);
    if (!index.isValid()) return;
    QMenu* menu = contextMenuFor(index);
    // popup() returns at once and the menu stays open, which is why it is a member and not a
    // local. The position comes in the viewport's coordinates, so the viewport maps it to the
    // screen. A line's empty menu is not shown.
    if (!menu->isEmpty()) menu->popup(tree_->viewport()->mapToGlobal(pos));
}

void VariationsPage::setLinkLetter(const VariationsModel::Path& path) {
    BreedDocument* document = model_->document();
    if (document == nullptr) return;
    const char letter = document->breed().Section(path.section).Group(path.group).LinkLetter;
    // A valid letter is offered for editing, so B shows up as "B"; anything else leaves the field
    // empty.
    const QString preset = isLinkLetter(letter) ? QString(QChar(letter)) : QString();
    const auto answer =
        prompts_->ask(this, QStringLiteral("Enter new link letter"), QStringLiteral("New link letter?"), preset);
    if (!answer) return;
    const std::string text = answer->toStdString();
    // Checked before the edit is built, so a wrong answer gives a message and leaves the history
    // alone.
    if (!linkLetterOf(text)) {
        prompts_->refuse(this, QStringLiteral("A link letter is one letter from A to Z or a to z."));
        return;
    }
    push(setLinkLetterEdit(path.section, path.group, text));
}

void VariationsPage::setLinked(const VariationsModel::Path& path, bool linked) {
    BreedDocument* document = model_->document();
    if (document == nullptr) return;
    // Stays empty when linking is switched off or the group already has a valid letter. With
    // letter C in place, switching on asks nothing and pushes the edit without a letter.
    std::optional<std::string> letter;
    if (linked && !isLinkLetter(document->breed().Section(path.section).Group(path.group).LinkLetter)) {
        // Linked means nothing without a letter: ask for it first.
        const auto answer =
            prompts_->ask(this, QStringLiteral("Enter new link letter"), QStringLiteral("New link letter?"), QString());
        // Cancelling the question drops the whole change, not just the letter.
        if (!answer) return;
        letter = answer->toStdString();
        if (!linkLetterOf(*letter)) {
            prompts_->refuse(this, QStringLiteral("A link letter is one letter from A to Z or a to z."));
            return;
        }
    }
    push(setLinkedEdit(path.section, path.group, linked, letter));
}

void VariationsPage::collapseAllVariations() {
    if (model_->document() == nullptr) return;
    QString question = QStringLiteral("Are you sure that you want to delete all but the currently active \r\nvariations?");
    // Groups the user never chose for keep what chance chose on reading.
    const std::vector<CollapseLoss> random = randomChoicesCollapseKeeps(model_->document()->breed());
    // The list is added only when there is such a group; otherwise the plain question stands
    // alone.
    if (!random.empty()) {
        question += QStringLiteral("\r\n\r\nThese groups keep the variation chosen at random when the breed was "
                                   "opened:");
        for (const CollapseLoss& loss : random) {
            const QString kept = loss.Kept.empty() ? QStringLiteral("(unnamed)")
                                                   : QStringLiteral("\"%1\"").arg(QString::fromStdString(loss.Kept));
            // Each arg() fills the lowest place marker left, so the order must be section, group,
            // kept name, dropped count. Section Eyes, group 2, no name and 3 records read "Eyes,
            // variation group 2: keeps (unnamed), drops 3 record(s)".
            question += QStringLiteral("\r\n\u2022 %1, variation group %2: keeps %3, drops %4 record(s)")
                            .arg(QString::fromStdString(loss.Section))
                            .arg(loss.Group)
                            .arg(kept)
                            .arg(loss.Dropped);
        }
    }
    if (!prompts_->confirm(this, question)) return;
    // One edit covers all groups, so the collapse is a single step for the owner.
    push(collapseAllVariationsEdit());
}

}  // namespace furloom::app
