/*
 * Presents the document's sections, groups, variations and lines as a Qt tree without building any
 * nodes. Each index carries its ancestors' positions in its id and its own position as its row;
 * pathOf() unpacks them, and the other methods look the object up in the document from there.
 * Changes take the opposite way: setData() builds an edit and hands it to push, leaving the model
 * itself untouched. The view sees the result only when refresh() resets the model.
 */
#include "pages/variations_model.h"

#include "breedfile/codepage_1252.h"
#include "editing/document/breed_document.h"
#include "editing/variations/variation_edits.h"
#include "editing/variations/variations_tree.h"
#include "model/breed.h"

namespace furloom::app {

namespace {

// A node's parent path packed into the index's id: the level of its parent
// plus one in the top bits, then up to three 20-bit positions.
constexpr int kBits = 20;
static_assert(sizeof(quintptr) >= 8, "a node's path needs 64 bits");
// Twenty one bits, so a position can go up to 1048575; a larger one would lose its high bits in
// pack().
constexpr quintptr kMask = (quintptr{1} << kBits) - 1;

// The node's own row is not packed, as the index holds it already. A variation in section 3, group
// 1 gets pack(2, 3, 1, 0): 2 in the bits from 60 up, 3 from bit 40, 1 from bit 20 and 0 below.
quintptr pack(int childLevel, int s, int g, int v) {
    return (static_cast<quintptr>(childLevel) << (3 * kBits)) | ((static_cast<quintptr>(s) & kMask) << (2 * kBits)) |
           ((static_cast<quintptr>(g) & kMask) << kBits) | (static_cast<quintptr>(v) & kMask);
}

QString fromDescription(const std::string& text) { return QString::fromStdU16String(cp1252ToUtf16(text)); }

}  // namespace

VariationsModel::VariationsModel(PushEdit push, QObject* parent) : QAbstractItemModel(parent), push_(std::move(push)) {}

void VariationsModel::setDocument(BreedDocument* document) {
    // The pointer is swapped inside the reset, so a listener to modelAboutToBeReset still sees the
    // old document and one to modelReset sees the new.
    beginResetModel();
    document_ = document;
    endResetModel();
}

void VariationsModel::refresh() {
    // The reset has nothing to swap, as the description has already changed. It makes views drop
    // their indexes and ask again; old indexes, persistent ones too, must not be used afterwards.
    beginResetModel();
    endResetModel();
}

// Null for a position out of range, so a path left from before an edit finds nothing instead of
// reading past the end.
TSection* VariationsModel::section(int s) const {
    if (document_ == nullptr || s < 0 || s >= document_->breed().SectionCount()) return nullptr;
    return &document_->breed().Section(s);
}

TVariationGroup* VariationsModel::group(int s, int g) const {
    TSection* sec = section(s);
    if (sec == nullptr || g < 0 || g >= sec->GroupCount()) return nullptr;
    return &sec->Group(g);
}

// The reverse of pack(), with the last position taken from the row. For id pack(2, 3, 1, 0) and
// row 4 the path is section 3, group 1, variation 4, and the line stays -1.
VariationsModel::Path VariationsModel::pathOf(const QModelIndex& index) {
    Path p;
    if (!index.isValid()) return p;
    const quintptr id = index.internalId();
    p.level = static_cast<int>(id >> (3 * kBits));
    const int s = static_cast<int>((id >> (2 * kBits)) & kMask);
    const int g = static_cast<int>((id >> kBits) & kMask);
    const int v = static_cast<int>(id & kMask);
    switch (p.level) {
        case SectionLevel: p.section = index.row(); break;
        case GroupLevel: p.section = s, p.group = index.row(); break;
        case VariationLevel: p.section = s, p.group = g, p.variation = index.row(); break;
        case LineLevel: p.section = s, p.group = g, p.variation = v, p.line = index.row(); break;
        default: p.level = -1;
    }
    return p;
}

// Makes the index without checking that the node exists; callers with an old path compare its row
// with rowCount() of its parent.
QModelIndex VariationsModel::indexOf(const Path& p) const {
    switch (p.level) {
        case SectionLevel: return createIndex(p.section, 0, pack(0, 0, 0, 0));
        case GroupLevel: return createIndex(p.group, 0, pack(1, p.section, 0, 0));
        case VariationLevel: return createIndex(p.variation, 0, pack(2, p.section, p.group, 0));
        case LineLevel: return createIndex(p.line, 0, pack(3, p.section, p.group, p.variation));
        default: return {};
    }
}

QModelIndex VariationsModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0 || row >= rowCount(parent)) return {};
    if (!parent.isValid()) return createIndex(row, 0, pack(0, 0, 0, 0));
    const Path p = pathOf(parent);
    switch (p.level) {
        case SectionLevel: return createIndex(row, 0, pack(1, p.section, 0, 0));
        case GroupLevel: return createIndex(row, 0, pack(2, p.section, p.group, 0));
        case VariationLevel: return createIndex(row, 0, pack(3, p.section, p.group, p.variation));
        default: return {};
    }
}

// The child's id holds all that its parent needs. A variation in section 3, group 1 gives row 1
// with id pack(1, 3, 0, 0), the same values index() uses, so both indexes compare equal.
QModelIndex VariationsModel::parent(const QModelIndex& child) const {
    const Path p = pathOf(child);
    switch (p.level) {
        case GroupLevel: return indexOf({SectionLevel, p.section});
        case VariationLevel: return indexOf({GroupLevel, p.section, p.group});
        case LineLevel: return indexOf({VariationLevel, p.section, p.group, p.variation});
        default: return {};
    }
}

int VariationsModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children. The invalid root index has column -1 and passes this test.
    if (document_ == nullptr || parent.column() > 0) return 0;
    if (!parent.isValid()) return document_->breed().SectionCount();
    const Path p = pathOf(parent);
    switch (p.level) {
        case SectionLevel: {
            TSection* s = section(p.section);
            return s != nullptr ? s->GroupCount() : 0;
        }
        case GroupLevel: {
            TVariationGroup* g = group(p.section, p.group);
            return g != nullptr ? g->Count() : 0;
        }
        case VariationLevel: {
            TVariationGroup* g = group(p.section, p.group);
            return g != nullptr && p.variation < g->Count() ? (*g)[p.variation].Count() : 0;
        }
        default: return 0;
    }
}

int VariationsModel::columnCount(const QModelIndex&) const { return 1; }

QVariant VariationsModel::data(const QModelIndex& index, int role) const {
    // An invalid index gives section -1, for which section() returns null, so it ends at the next
    // test.
    const Path p = pathOf(index);
    TSection* s = section(p.section);
    if (s == nullptr) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::CheckStateRole && role != RadioRole &&
        role != Qt::ToolTipRole) {
        return {};
    }
    // Must come before the group lookup: a section node has group -1, and group() would return
    // null for it.
    if (p.level == SectionLevel) {
        if (role == Qt::DisplayRole || role == Qt::EditRole) return fromDescription(s->Name);
        return {};
    }
    TVariationGroup* g = group(p.section, p.group);
    if (g == nullptr) return {};
    if (p.level == GroupLevel) {
        const bool radio = groupsHaveRadio(*s);
        if (role == Qt::DisplayRole || role == Qt::EditRole) return fromDescription(groupNodeText(*s, p.group));
        if (role == RadioRole) return radio;
        // Without a radio button the answer is an empty value, and the view then draws no check
        // mark at all.
        if (role == Qt::CheckStateRole && radio) {
            return activeGroupIndex(*s) == p.group ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    if (p.variation >= g->Count()) return {};
    if (p.level == VariationLevel) {
        const bool radio = variationsHaveRadio(*g);
        if (role == Qt::DisplayRole) return fromDescription(variationNodeText(*g, p.variation));
        // The editor starts from the bare name, not from the node text the tree shows.
        if (role == Qt::EditRole) return fromDescription((*g)[p.variation].Name);
        if (role == RadioRole) return radio;
        if (role == Qt::CheckStateRole && radio) {
            return activeVariationIndex(*g) == p.variation ? Qt::Checked : Qt::Unchecked;
        }
        return {};
    }
    tvariation& v = (*g)[p.variation];
    if (p.level != LineLevel || p.line >= v.Count()) return {};
    if (role == Qt::DisplayRole) return fromDescription(lineNodeText(v[p.line]));
    if (role == Qt::ToolTipRole) {
        // Only a line that could not be parsed has a tooltip: the problem stored with it.
        if (const auto* unparsed = dynamic_cast<const TLNZUnparsedLine*>(&v[p.line])) {
            return fromDescription(unparsed->Problem);
        }
    }
    return {};
}

Qt::ItemFlags VariationsModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const Path p = pathOf(index);
    if (p.level == GroupLevel || p.level == VariationLevel) {
        // Without this flag the item delegate ignores clicks on the check mark.
        if (data(index, RadioRole).toBool()) f |= Qt::ItemIsUserCheckable;
    }
    if (p.level == VariationLevel) {
        TVariationGroup* g = group(p.section, p.group);
        if (g != nullptr && variationsHaveRadio(*g)) f |= Qt::ItemIsEditable;
    }
    if (p.level == LineLevel) f |= Qt::ItemNeverHasChildren;
    return f;
}

// True means that an edit was handed to push, not that it was applied. The path is taken first
// because push may lead to a reset, after which the index is stale.
bool VariationsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (document_ == nullptr || !push_) return false;
    const Path p = pathOf(index);
    if (role == Qt::CheckStateRole && data(index, RadioRole).toBool()) {
        // A radio button is only ever switched on; the others go off with it.
        if (value.toInt() != Qt::Checked || data(index, Qt::CheckStateRole).toInt() == Qt::Checked) return false;
        if (p.level == GroupLevel) push_(setActiveGroupEdit(p.section, p.group));
        if (p.level == VariationLevel) push_(setActiveVariationEdit(p.section, p.group, p.variation));
        return true;
    }
    if (role == Qt::EditRole && p.level == VariationLevel && (flags(index) & Qt::ItemIsEditable)) {
        // Converted before the check, so that the check sees the same bytes that the edit gets.
        const std::string name = utf16ToCp1252(value.toString().toStdU16String());
        if (auto problem = checkVariationName(name)) {
            emit refused(QString::fromStdString(*problem));
            return false;
        }
        // An empty name that passes the check is dropped without a message, and the old name
        // stays.
        if (name.empty()) return false;
        push_(renameVariationEdit(p.section, p.group, p.variation, name));
        return true;
    }
    return false;
}

}  // namespace furloom::app
