/*
 * Builds the strip of option pages for the editing tools and shows the page that belongs to the
 * current tool. buildPages() creates them through makePage(), which stores each one in pages_; the
 * constructor then lays them out hidden, and showToolPage() picks one from a tool code. The "Apply
 * changes to" group is kept outside pages_, so it stays in view whichever tool is chosen. Apart
 * from that group and the fuzz widgets, controls are reached by object name, as TattooAddPage
 * does, so renaming one breaks its lookup without a compile error.
 */
#include "tool_options_area.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "tools/tool.h"

namespace furloom::app {

namespace {

// The range comes before the value, since QSpinBox clips a value to the range in force: the tattoo
// scale's 100 would become 99 under the default range of 0 to 99.
QSpinBox* spin(QWidget* parent, const char* name, int min, int max, int value) {
    auto* s = new QSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    s->setRange(min, max);
    s->setValue(value);
    return s;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items, int current) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->addItems(items);
    c->setCurrentIndex(current);
    return c;
}

QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

QWidget* makeColourPickerSlot(QWidget* parent, const char* name) {
    auto* slot = new QFrame(parent);
    slot->setObjectName(QString::fromLatin1(name));
    slot->setFrameShape(QFrame::StyledPanel);
    slot->setFrameShadow(QFrame::Sunken);
    slot->setFixedSize(48, 22);
    // markNotBuilt() only fills an empty tooltip, so its general text is set here and the specific
    // text below then replaces it.
    markNotBuilt(slot);
    slot->setToolTip(QStringLiteral("Choosing palette colours is not available in this version yet."));
    return slot;
}

// Disables the widget and flags it with kNotBuiltProperty, so that it can be told from a widget
// disabled for another reason. A tooltip set earlier is kept.
void markNotBuilt(QWidget* widget) {
    widget->setProperty(kNotBuiltProperty, true);
    widget->setEnabled(false);
    if (widget->toolTip().isEmpty()) widget->setToolTip(QStringLiteral("Not available in this version yet."));
}

ToolOptionsArea::ToolOptionsArea(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pnlToolOptions"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    // This must come first: the loop below dereferences each entry of pages_, and applyTo_ is
    // created in there too.
    buildPages();
    for (QWidget* p : pages_) {
        layout->addWidget(p);
        p->hide();
    }
    layout->addStretch();
    layout->addWidget(applyTo_);
    // The sample is drawn once here, because the spin box was given its start value before its
    // signal was connected.
    spnBrushFuzzChange();
    // The lookup works only now that the pages exist, and a name with no widget is passed over.
    for (const char* name : {"btnPaintBallPlace", "btnPaintBallDelete", "btnPaintBallClear", "btnTattooSave",
                             "cmbbrushtex", "lblTattooName"}) {
        if (auto* w = findChild<QWidget*>(QString::fromLatin1(name))) markNotBuilt(w);
    }
}

QWidget* ToolOptionsArea::makePage(Page p, const char* name) {
    auto* page = new QWidget(this);
    page->setObjectName(QString::fromLatin1(name));
    // at() throws for a value outside the array instead of writing past it. With this as the
    // parent, the page and its controls can also be found by name from here.
    pages_.at(static_cast<std::size_t>(p)) = page;
    return page;
}

void ToolOptionsArea::buildPages() {
    {
        auto* page = makePage(MoveHints, "tabMoveHints");
        auto* l = new QVBoxLayout(page);
        l->addWidget(label(page, QStringLiteral("Hold down shift to move ball vertically")));
        l->addWidget(label(page, QStringLiteral("Hold down control to move ball left and right")));
        l->addWidget(label(page, QStringLiteral("Hold down alt to move ball back and forward")));
    }
    {
        auto* page = makePage(Colour, "tabColour");
        auto* l = new QHBoxLayout(page);
        QWidget* pick = makeColourPickerSlot(page, "pickColour");
        l->addWidget(label(page, QStringLiteral("Color to paint:")));
        l->addWidget(pick);
    }
    {
        auto* page = makePage(SizeChange, "tabSizeChange");
        auto* l = new QGridLayout(page);
        // Radio buttons with the same parent exclude each other, so the page itself does the
        // grouping and no QButtonGroup is needed.
        auto* inc = new QRadioButton(QStringLiteral("Increase size by..."), page);
        inc->setObjectName(QStringLiteral("rdoSizeInc"));
        inc->setChecked(true);
        auto* dec = new QRadioButton(QStringLiteral("Decrease size by..."), page);
        dec->setObjectName(QStringLiteral("rdoSizeDec"));
        l->addWidget(inc, 0, 0);
        l->addWidget(dec, 1, 0);
        // The field starts in row 0 and spans two rows, which sets it beside both radio buttons.
        l->addWidget(spin(page, "spnSizechange", 1, 1000, 5), 0, 1, 2, 1);
    }
    {
        auto* page = makePage(BallTexture, "tabBallTexture");
        auto* l = new QHBoxLayout(page);
        auto* textures = new QComboBox(page);
        textures->setObjectName(QStringLiteral("cmbbrushtex"));
        textures->setIconSize(QSize(50, 50));
        textures->setMinimumWidth(200);
        l->addWidget(label(page, QStringLiteral("Texture:"), textures));
        l->addWidget(textures);
    }
    {
        auto* page = makePage(Fuzz, "tabFuzz");
        auto* l = new QHBoxLayout(page);
        fuzz_ = spin(page, "spnBrushFuzz", 0, 10, 2);
        fuzzPicture_ = new QLabel(page);
        fuzzPicture_->setObjectName(QStringLiteral("imgFuzzSample"));
        fuzzPicture_->setFixedSize(64, 40);
        l->addWidget(label(page, QStringLiteral("Fuzziness:"), fuzz_));
        l->addWidget(fuzz_);
        l->addWidget(fuzzPicture_);
        // Connected last, when fuzz_ and fuzzPicture_ both exist, since the slot reads the one and
        // draws into the other.
        connect(fuzz_, &QSpinBox::valueChanged, this, &ToolOptionsArea::spnBrushFuzzChange);
    }
    {
        auto* page = makePage(Outline, "tabOutline");
        auto* l = new QFormLayout(page);
        // Index 1 starts the list at "Both sides"; the paint ball page's outline list starts at
        // index 0, "No outline", and has no nose entry.
        l->addRow(QStringLiteral("Outline style:"),
                  combo(page, "cmbOutlineStyle",
                        {QStringLiteral("No outline"), QStringLiteral("Both sides"), QStringLiteral("Left side only"),
                         QStringLiteral("Right side only"), QStringLiteral("Draw as a nose")},
                        1));
        l->addRow(QStringLiteral("Set thickness to:"), spin(page, "spnBrushThickness", 1, 8, 1));
    }
    {
        auto* page = makePage(OmitDelete, "tabOmitDelete");
        auto* l = new QVBoxLayout(page);
        auto* omit = new QRadioButton(QStringLiteral("Omit/Unomit ball"), page);
        omit->setObjectName(QStringLiteral("rdoOmitBall"));
        omit->setChecked(true);
        auto* del = new QRadioButton(QStringLiteral("Delete ball (Where possible)"), page);
        del->setObjectName(QStringLiteral("rdoDeleteBall"));
        l->addWidget(omit);
        l->addWidget(del);
    }
    {
        auto* page = makePage(Deselect, "tabDeselect");
        auto* l = new QHBoxLayout(page);
        l->addWidget(button(page, "btnDeselect", QStringLiteral("Deselect")));
    }
    {
        auto* page = makePage(PaintBallAdd, "tabPaintBallAdd");
        // Columns run in pairs of label and field: 0 and 1, 2 and 3, 4 and 5. The Place button
        // takes the last field cell, row 2, column 5.
        auto* l = new QGridLayout(page);
        l->setVerticalSpacing(1);
        l->addWidget(label(page, QStringLiteral("Colour:")), 0, 0);
        l->addWidget(makeColourPickerSlot(page, "pickPaintballColour"), 0, 1);
        l->addWidget(label(page, QStringLiteral("Size:")), 1, 0);
        l->addWidget(spin(page, "spnPaintBallSize", 0, 200, 30), 1, 1);
        l->addWidget(label(page, QStringLiteral("Fuzz:")), 2, 0);
        l->addWidget(spin(page, "spnPaintBallFuzz", 0, 7, 0), 2, 1);
        l->addWidget(label(page, QStringLiteral("Add:")), 0, 2);
        l->addWidget(combo(page, "cmbPaintBallLocation", {QStringLiteral("On top"), QStringLiteral("Underneath")}, 0), 0,
                     3);
        l->addWidget(label(page, QStringLiteral("Outline style:")), 1, 2);
        l->addWidget(combo(page, "cmbPaintballOutlineType",
                           {QStringLiteral("No outline"), QStringLiteral("Both sides"), QStringLiteral("Left side only"),
                            QStringLiteral("Right side only")},
                           0),
                     1, 3);
        l->addWidget(label(page, QStringLiteral("Outline size:")), 2, 2);
        l->addWidget(spin(page, "spnPaintballOutlineSize", 1, 8, 1), 2, 3);
        l->addWidget(label(page, QStringLiteral("Outline colour:")), 0, 4);
        l->addWidget(makeColourPickerSlot(page, "pickPaintballOutlineColour"), 0, 5);
        l->addWidget(button(page, "btnPaintBallPlace", QStringLiteral("Place")), 2, 5);
    }
    {
        auto* page = makePage(PaintBallDelete, "tabPaintBallDelete");
        auto* l = new QHBoxLayout(page);
        auto* text = label(page, QStringLiteral("Clicking delete will delete the paint ball currently being "
                                                "highlighted in red"));
        text->setWordWrap(true);
        text->setMaximumWidth(260);
        l->addWidget(text);
        l->addWidget(button(page, "btnPaintBallDelete", QStringLiteral("Delete")));
    }
    {
        auto* page = makePage(PaintBallClear, "tabPaintBallClear");
        auto* l = new QHBoxLayout(page);
        l->addWidget(button(page, "btnPaintBallClear", QStringLiteral("Clear")));
    }
    {
        auto* page = makePage(TattooAdd, "tabTattooAdd");
        auto* l = new QHBoxLayout(page);
        auto* name = label(page, QStringLiteral("<Click here to pick a tattoo>"));
        name->setObjectName(QStringLiteral("lblTattooName"));
        // Plain text keeps the angle brackets of the prompt visible, and a tattoo label put here
        // later is shown as it is, not read as markup.
        name->setTextFormat(Qt::PlainText);
        name->setCursor(Qt::PointingHandCursor);
        name->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline"));
        auto* panel = new QWidget(page);
        panel->setObjectName(QStringLiteral("pnlTattooAdd"));
        auto* g = new QGridLayout(panel);
        g->setContentsMargins(0, 0, 0, 0);
        g->setVerticalSpacing(1);
        g->addWidget(label(panel, QStringLiteral("Rotate L/R:")), 0, 0);
        g->addWidget(spin(panel, "spnLRRot", -100, 100, 0), 0, 1);
        g->addWidget(label(panel, QStringLiteral("Rotate U/D:")), 1, 0);
        g->addWidget(spin(panel, "spnUDRot", -100, 100, 0), 1, 1);
        g->addWidget(label(panel, QStringLiteral("Scale (spread):")), 0, 2);
        g->addWidget(spin(panel, "spnTattooSpread", 10, 300, 100), 0, 3);
        g->addWidget(label(panel, QStringLiteral("Scale (fatness):")), 1, 2);
        g->addWidget(spin(panel, "spnTattooFatness", 10, 300, 100), 1, 3);
        auto* change = new QCheckBox(QStringLiteral("Change colour:"), panel);
        change->setObjectName(QStringLiteral("chkChangeColour"));
        g->addWidget(change, 0, 4);
        g->addWidget(makeColourPickerSlot(panel, "pickTattooColour"), 0, 5);
        g->addWidget(combo(panel, "cmbTattooLocation", {QStringLiteral("On top"), QStringLiteral("Underneath")}, 0), 1,
                     4);
        g->addWidget(button(panel, "btnTattooPlace", QStringLiteral("Place")), 1, 5);
        // The panel itself stays enabled and each control in it is disabled;
        // TattooAddPage::lblTattooNameClick() later walks the same list of children to enable
        // them.
        for (QWidget* w : panel->findChildren<QWidget*>()) w->setEnabled(false);
        l->addWidget(name);
        l->addWidget(panel);
    }
    {
        auto* page = makePage(TattooSave, "tabTattooSave");
        auto* l = new QHBoxLayout(page);
        auto* text = label(page, QStringLiteral("Clicking save lets you save the paintballs that you have on your ball "
                                                "to a tattoo file which you can send to other people or apply to "
                                                "other breeds."));
        text->setWordWrap(true);
        text->setMaximumWidth(360);
        l->addWidget(text);
        l->addWidget(button(page, "btnTattooSave", QStringLiteral("Save")));
    }
    applyTo_ = new QGroupBox(QStringLiteral("Apply changes to"), this);
    applyTo_->setObjectName(QStringLiteral("grpApplyTo"));
    auto* l = new QVBoxLayout(applyTo_);
    l->setContentsMargins(6, 2, 6, 2);
    auto* base = new QRadioButton(QStringLiteral("Base data (Ball info, Add ballz)"), applyTo_);
    base->setObjectName(QStringLiteral("rdoBaseData"));
    auto* overrides = new QRadioButton(QStringLiteral("Overrides (Colour override, etc)"), applyTo_);
    overrides->setObjectName(QStringLiteral("rdoOverrides"));
    overrides->setChecked(true);
    l->addWidget(base);
    l->addWidget(overrides);
}

// A code without a tool gives NoPage, which showToolPage() treats as no page to show.
ToolOptionsArea::Page ToolOptionsArea::pageForTool(int code) {
    const Tool* tool = toolForCode(code);
    return tool ? tool->optionPage() : NoPage;
}

void ToolOptionsArea::showToolPage(int code) {
    // Hiding all pages first means at most one is shown afterwards, and with NoPage none.
    for (QWidget* p : pages_) p->hide();
    const Page p = pageForTool(code);
    if (p != NoPage) {
        page(p)->show();
        if (p == Fuzz) spnBrushFuzzChange();
    }
    applyTo_->show();
}

// Pages come in the order of the Page values, with the group box as the last element.
QList<QWidget*> ToolOptionsArea::allPages() const {
    QList<QWidget*> all(pages_.begin(), pages_.end());
    all.append(applyTo_);
    return all;
}

ToolOptionsArea::Page ToolOptionsArea::visiblePage() const {
    for (int i = 0; i < PageCount; ++i) {
        // isHidden() reflects the page's own hide() and show() calls; isVisible() would be false
        // for each page while a parent window is not shown.
        if (!pages_.at(static_cast<std::size_t>(i))->isHidden()) return static_cast<Page>(i);
    }
    return NoPage;
}

// Draws a white disc of radius 15 on black, row by row, and pushes each row's ends outwards by
// random amounts to show the fuzz. For the 64 by 40 label the centre is (32, 20) and rows 5 to 35
// are drawn.
void ToolOptionsArea::spnBrushFuzzChange() {
    const int width = fuzzPicture_->width();
    const int height = fuzzPicture_->height();
    fuzzSample_ = QImage(width, height, QImage::Format_RGB32);
    fuzzSample_.fill(Qt::black);
    const int f = std::abs(fuzz_->value());
    const int cx = width / 2;
    const int cy = height / 2;
    auto* random = QRandomGenerator::global();
    for (int y = cy - 15; y <= cy + 15; ++y) {
        // Half the width of the disc in this row, from Pythagoras. At y = 11 the distance to the
        // centre is 9, so w = sqrt(225 - 81) = 12 and, without fuzz, x runs from 20 to 44.
        const int w = static_cast<int>(std::nearbyint(std::sqrt(15.0 * 15.0 - (cy - y) * (cy - y))));
        // bounded(n) excludes n, so f + 1 gives offsets from 0 to f; a fuzz of 0 leaves
        // bounded(1), which is always 0.
        const int r2 = random->bounded(f + 1);
        const int r1 = random->bounded(f + 1);
        if (y < 0 || y >= height) continue;
        // Both ends are kept inside the picture, because setPixel() needs valid coordinates. With
        // radius 15 and a fuzz up to 10, a row reaches from 7 to 57 at most, well within 0 to 63.
        const int from = std::max(0, cx - w - r1);
        const int to = std::min(width - 1, cx + w + r2);
        for (int x = from; x <= to; ++x) fuzzSample_.setPixel(x, y, qRgb(255, 255, 255));
    }
    fuzzPicture_->setPixmap(QPixmap::fromImage(fuzzSample_));
}

}  // namespace furloom::app
