/*
 * Builds the option pages from named Qt controls and turns their state into plain values.
 * ToolOptionPages makes the pages as children of one options area, registers them there, and
 * gathers the settings of the ball and line tools into a ToolOptions on request. The settings live
 * only in the controls, so a read gives the values of that moment, whether or not the page is
 * showing. The paint ball page stands apart, with its own options() and a signal for changes,
 * while the button pages only pass on a click.
 */
#include "tools/tool_option_pages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <cmath>

#include "tools/tattoo_add_page.h"
#include "tools/tool_options_area.h"
#include "widgets/named_controls.h"
#include "widgets/palette_colour.h"

namespace furloom::app {

namespace {

// Without a buddy the label stands alone, as the hint texts do. With one, Qt ties it to the field,
// so that a mnemonic in the text would move the focus there.
QLabel* label(QWidget* parent, const QString& text, QWidget* buddy = nullptr) {
    auto* l = new QLabel(text, parent);
    if (buddy) l->setBuddy(buddy);
    return l;
}

void name(QWidget* page, const char* objectName) { page->setObjectName(QString::fromLatin1(objectName)); }

}  // namespace

ColourPage::ColourPage(QWidget* parent) : QWidget(parent) {
    name(this, "tabColour");
    auto* l = new QHBoxLayout(this);
    // It allows no colour but starts with one, so that a first click of a
    // colour tool never clears a ball's colour unasked.
    colour_ = makePaletteColourButton(this, "pickColour", true, 0);
    l->addWidget(label(this, QStringLiteral("Color to paint:")));
    l->addWidget(colour_);
}

SizeChangePage::SizeChangePage(QWidget* parent) : QWidget(parent) {
    name(this, "tabSizeChange");
    auto* l = new QGridLayout(this);
    // Qt makes radio buttons with the same parent exclude each other, so a pointer to this one is
    // enough: when it is unchecked, "Decrease size by..." is the choice.
    increase_ = namedRadioButton(this, "rdoSizeInc", QStringLiteral("Increase size by..."), true);
    l->addWidget(increase_, 0, 0);
    l->addWidget(namedRadioButton(this, "rdoSizeDec", QStringLiteral("Decrease size by..."), false), 1, 0);
    change_ = namedSpinBox(this, "spnSizechange", 1, 1000, 5);
    l->addWidget(change_, 0, 1, 2, 1);
}

bool SizeChangePage::increase() const { return increase_->isChecked(); }
// The amount has no sign; the direction comes from increase(). Decreasing by 5 reads as increase()
// false and change() 5.
int SizeChangePage::change() const { return change_->value(); }

BallTexturePage::BallTexturePage(QWidget* parent) : QWidget(parent) {
    name(this, "tabBallTexture");
    auto* l = new QHBoxLayout(this);
    // The list gets no entries here. It is reached through list(), and toolOptions() reads the
    // data attached to the current entry, not its text or index.
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("cmbbrushtex"));
    list_->setIconSize(QSize(50, 50));
    list_->setMinimumWidth(200);
    l->addWidget(label(this, QStringLiteral("Texture:"), list_));
    l->addWidget(list_);
}

FuzzPage::FuzzPage(QWidget* parent) : QWidget(parent) {
    name(this, "tabFuzz");
    auto* l = new QHBoxLayout(this);
    fuzz_ = namedSpinBox(this, "spnBrushFuzz", 0, 10, 2);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("imgFuzzSample"));
    // redrawSample() takes the size of its image from this label, so the size must be set before
    // the first drawing below.
    picture_->setFixedSize(64, 40);
    l->addWidget(label(this, QStringLiteral("Fuzziness:"), fuzz_));
    l->addWidget(fuzz_);
    l->addWidget(picture_);
    connect(fuzz_, &QSpinBox::valueChanged, this, &FuzzPage::redrawSample);
    // The spin box got its value before the connection was made, so the first sample has to be
    // drawn explicitly.
    redrawSample();
}

int FuzzPage::fuzz() const { return fuzz_->value(); }

void FuzzPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    redrawSample();
}

// Draws a white disc of radius 15 on black, row by row, and pushes both ends of each row outwards
// by random amounts, which makes the ragged edge. The amounts are drawn anew on each call, so two
// samples at the same fuzziness can differ.
void FuzzPage::redrawSample() {
    const int width = picture_->width();
    const int height = picture_->height();
    sample_ = QImage(width, height, QImage::Format_RGB32);
    sample_.fill(Qt::black);
    const int f = std::abs(fuzz_->value());
    const int cx = width / 2;
    const int cy = height / 2;
    auto* random = QRandomGenerator::global();
    for (int y = cy - 15; y <= cy + 15; ++y) {
        // Half the width of the disc in this row, by Pythagoras: 9 rows from the centre it is
        // sqrt(225 - 81) = 12. The loop stays within 15 rows of the centre, so the root never gets
        // a negative number.
        const int w = static_cast<int>(std::nearbyint(std::sqrt(15.0 * 15.0 - (cy - y) * (cy - y))));
        // bounded() excludes its argument, so f + 1 gives 0 to f pixels; with f = 0 both ends stay
        // where they are and the edge is smooth.
        const int r2 = random->bounded(f + 1);
        const int r1 = random->bounded(f + 1);
        if (y < 0 || y >= height) continue;
        // The ends are clamped because setPixel() needs coordinates inside the image. At a width
        // of 64, with cx = 32, w = 15, r1 = 3 and r2 = 1, the row runs from 14 to 48.
        const int from = std::max(0, cx - w - r1);
        const int to = std::min(width - 1, cx + w + r2);
        for (int x = from; x <= to; ++x) sample_.setPixel(x, y, qRgb(255, 255, 255));
    }
    picture_->setPixmap(QPixmap::fromImage(sample_));
}

OutlinePage::OutlinePage(QWidget* parent) : QWidget(parent) {
    name(this, "tabOutline");
    auto* l = new QFormLayout(this);
    // The order of the entries matters: style() turns the index into a BallOutlineStyle by
    // position alone.
    style_ = namedComboBox(this, "cmbOutlineStyle",
                   {QStringLiteral("No outline"), QStringLiteral("Both sides"), QStringLiteral("Left side only"),
                    QStringLiteral("Right side only"), QStringLiteral("Draw as a nose")},
                   1);
    thickness_ = namedSpinBox(this, "spnBrushThickness", 1, 8, 1);
    l->addRow(QStringLiteral("Outline style:"), style_);
    l->addRow(QStringLiteral("Set thickness to:"), thickness_);
}

BallOutlineStyle OutlinePage::style() const {
    const int i = style_->currentIndex();
    // The enum value is one more than the index: "No outline" at 0 becomes 1 and "Draw as a nose"
    // at 4 becomes 5. Qt gives -1 when no entry is selected, which is answered with Unchosen.
    return i < 0 ? BallOutlineStyle::Unchosen : static_cast<BallOutlineStyle>(i + 1);
}

int OutlinePage::thickness() const { return thickness_->value(); }

OmitDeletePage::OmitDeletePage(QWidget* parent) : QWidget(parent) {
    name(this, "tabOmitDelete");
    auto* l = new QVBoxLayout(this);
    omit_ = namedRadioButton(this, "rdoOmitBall", QStringLiteral("Omit/Unomit ball"), true);
    l->addWidget(omit_);
    l->addWidget(namedRadioButton(this, "rdoDeleteBall", QStringLiteral("Delete ball (Where possible)"), false));
}

// False stands for "Delete ball (Where possible)", the other button of the exclusive pair.
bool OmitDeletePage::omit() const { return omit_->isChecked(); }

MoveHintsPage::MoveHintsPage(QWidget* parent) : QWidget(parent) {
    name(this, "tabMoveHints");
    auto* l = new QVBoxLayout(this);
    l->addWidget(label(this, QStringLiteral("Hold down shift to move ball vertically")));
    l->addWidget(label(this, QStringLiteral("Hold down control to move ball left and right")));
    l->addWidget(label(this, QStringLiteral("Hold down alt to move ball back and forward")));
}

ButtonPage::ButtonPage(QWidget* parent, const char* pageName, const QString& text, int textWidth,
                       const char* buttonName, const QString& caption)
    : QWidget(parent) {
    name(this, pageName);
    auto* l = new QHBoxLayout(this);
    // Without a text the page holds the button alone and textWidth is ignored; "Deselect" and
    // "Clear" are made that way.
    if (!text.isEmpty()) {
        auto* words = label(this, text);
        words->setWordWrap(true);
        words->setMaximumWidth(textWidth);
        l->addWidget(words);
    }
    button_ = namedPushButton(this, buttonName, caption);
    l->addWidget(button_);
    // The button's click becomes the page's own signal, so a listener can connect to the page
    // itself. The checked flag is dropped, as the page's clicked() takes no argument.
    connect(button_, &QPushButton::clicked, this, &ButtonPage::clicked);
}

PaintBallAddPage::PaintBallAddPage(QWidget* parent) : QWidget(parent) {
    name(this, "tabPaintBallAdd");
    auto* l = new QGridLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setVerticalSpacing(2);
    // The pickers are the height of a spin box.
    colour_ = makePaletteColourButton(this, "pickPaintballColour", false, 0);
    colour_->setFixedSize(48, 24);
    outlineColour_ = makePaletteColourButton(this, "pickPaintballOutlineColour", false, 0);
    outlineColour_->setFixedSize(48, 24);
    size_ = namedSpinBox(this, "spnPaintBallSize", 0, 200, 30);
    fuzz_ = namedSpinBox(this, "spnPaintBallFuzz", 0, 7, 0);
    location_ = namedComboBox(this, "cmbPaintBallLocation", {QStringLiteral("On top"), QStringLiteral("Underneath")}, 0);
    outline_ = namedComboBox(this, "cmbPaintballOutlineType",
                     {QStringLiteral("No outline"), QStringLiteral("Both sides"), QStringLiteral("Left side only"),
                      QStringLiteral("Right side only")},
                     0);
    outlineSize_ = namedSpinBox(this, "spnPaintballOutlineSize", 1, 8, 1);
    place_ = namedPushButton(this, "btnPaintBallPlace", QStringLiteral("Place"));
    // Two columns of label and field, so that the page fits beside the side
    // pages in the default window.
    const std::pair<const char*, QWidget*> left[] = {
        {"Colour:", colour_}, {"Size:", size_}, {"Fuzz:", fuzz_}, {"Add:", location_}};
    const std::pair<const char*, QWidget*> right[] = {
        {"Outline style:", outline_}, {"Outline size:", outlineSize_}, {"Outline colour:", outlineColour_}};
    // The loop bounds repeat the lengths of the two tables, 4 and 3, so a row added to a table
    // needs its bound raised too. The tables copy the pointers, so the controls must be made
    // before them.
    for (int row = 0; row < 4; ++row) {
        l->addWidget(label(this, QString::fromLatin1(left[row].first), left[row].second), row, 0);
        l->addWidget(left[row].second, row, 1, Qt::AlignLeft);
    }
    for (int row = 0; row < 3; ++row) {
        l->addWidget(label(this, QString::fromLatin1(right[row].first), right[row].second), row, 2);
        l->addWidget(right[row].second, row, 3, Qt::AlignLeft);
    }
    // The right column has three fields, which leaves its fourth row free for the button.
    l->addWidget(place_, 3, 3, Qt::AlignLeft);
    // The empty fifth column takes the spare width and keeps labels and fields together at the
    // left.
    l->setColumnStretch(4, 1);
    // These connections come after the controls have their starting values, so building the page
    // reports no change through them. The signal does not say which setting changed; a listener
    // reads options() again.
    for (PaletteColourButton* p : {colour_, outlineColour_}) {
        connect(p, &PaletteColourButton::changed, this, &PaintBallAddPage::optionsChanged);
    }
    for (QSpinBox* s : {size_, fuzz_, outlineSize_}) {
        connect(s, &QSpinBox::valueChanged, this, &PaintBallAddPage::optionsChanged);
    }
    for (QComboBox* c : {location_, outline_}) {
        connect(c, &QComboBox::currentIndexChanged, this, &PaintBallAddPage::optionsChanged);
    }
    connect(place_, &QPushButton::clicked, this, &PaintBallAddPage::placeClicked);
}

PaintBallOptions PaintBallAddPage::options() const {
    PaintBallOptions o;
    o.Colour = colour_->value();
    o.Size = size_->value();
    o.Fuzz = fuzz_->value();
    // Any index but that of "Underneath" counts as on top, including -1, when nothing is selected.
    o.OnTop = location_->currentIndex() != 1;
    // The index is the enum value itself, without the shift by one of OutlinePage::style(): "Left
    // side only" is 2 here and 3 there. The clamp turns -1 into 0, the index of "No outline".
    o.Outline = static_cast<PaintOutlineStyle>(std::clamp(outline_->currentIndex(), 0, 3));
    o.OutlineSize = outlineSize_->value();
    o.OutlineColour = outlineColour_->value();
    return o;
}

ApplyToGroup::ApplyToGroup(QWidget* parent) : QGroupBox(QStringLiteral("Apply changes to"), parent) {
    name(this, "grpApplyTo");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(6, 2, 6, 2);
    // The group box is the parent of both buttons, so this choice is independent of the radio
    // buttons on the option pages.
    l->addWidget(namedRadioButton(this, "rdoBaseData", QStringLiteral("Base data (Ball info, Add ballz)"), false));
    overrides_ = namedRadioButton(this, "rdoOverrides", QStringLiteral("Overrides (Colour override, etc)"), true);
    l->addWidget(overrides_);
}

ApplyTo ApplyToGroup::target() const { return overrides_->isChecked() ? ApplyTo::Overrides : ApplyTo::BaseData; }

// The area is the Qt parent of the pages and deletes them. This struct holds plain pointers, which
// must not be used once the area is gone.
ToolOptionPages::ToolOptionPages(ToolOptionsArea& area, UserPrompts& prompts, const LogLine& log)
    : moveHints(new MoveHintsPage(&area)),
      colour(new ColourPage(&area)),
      sizeChange(new SizeChangePage(&area)),
      ballTexture(new BallTexturePage(&area)),
      fuzz(new FuzzPage(&area)),
      outline(new OutlinePage(&area)),
      omitDelete(new OmitDeletePage(&area)),
      deselect(new ButtonPage(&area, "tabDeselect", QString(), 0, "btnDeselect", QStringLiteral("Deselect"))),
      paintBallAdd(new PaintBallAddPage(&area)),
      paintBallDelete(new ButtonPage(
          &area, "tabPaintBallDelete",
          QStringLiteral("Clicking delete will delete the paint ball currently being highlighted in red"), 260,
          "btnPaintBallDelete", QStringLiteral("Delete"))),
      paintBallClear(
          new ButtonPage(&area, "tabPaintBallClear", QString(), 0, "btnPaintBallClear", QStringLiteral("Clear"))),
      tattooAdd(new TattooAddPage(&area, prompts, log)),
      tattooSave(new ButtonPage(&area, "tabTattooSave",
                                QStringLiteral("Clicking save lets you save the paintballs that you have on your ball "
                                               "to a tattoo file which you can send to other people or apply to "
                                               "other breeds."),
                                360, "btnTattooSave", QStringLiteral("Save"))),
      applyTo(new ApplyToGroup(&area)) {
    using Page = ToolOptionsArea::Page;
    // Each page is registered under the value that showPage() will look it up by; a mismatch would
    // show the wrong controls for a tool. addPage() also hides the page, so it stays out of sight
    // until it is asked for.
    area.addPage(Page::MoveHints, moveHints);
    area.addPage(Page::Colour, colour);
    area.addPage(Page::SizeChange, sizeChange);
    area.addPage(Page::BallTexture, ballTexture);
    area.addPage(Page::Fuzz, fuzz);
    area.addPage(Page::Outline, outline);
    area.addPage(Page::OmitDelete, omitDelete);
    area.addPage(Page::Deselect, deselect);
    area.addPage(Page::PaintBallAdd, paintBallAdd);
    area.addPage(Page::PaintBallDelete, paintBallDelete);
    area.addPage(Page::PaintBallClear, paintBallClear);
    area.addPage(Page::TattooAdd, tattooAdd);
    area.addPage(Page::TattooSave, tattooSave);
    area.setApplyChangesPage(applyTo);
}

// Takes a snapshot of the ball and line settings from shown and hidden pages alike. A later change
// of a control does not reach a ToolOptions already returned.
ToolOptions ToolOptionPages::toolOptions() const {
    ToolOptions o;
    o.Colour = colour->picker()->value();
    o.IncreaseSize = sizeChange->increase();
    o.SizeChange = sizeChange->change();
    const QVariant texture = ballTexture->list()->currentData();
    // An empty list, or a current entry without data, gives -1. Otherwise the number stored with
    // the entry is used, which need not be its position in the list.
    o.Texture = texture.isValid() ? texture.toInt() : -1;
    o.Fuzz = fuzz->fuzz();
    o.OutlineStyle = outline->style();
    o.Thickness = outline->thickness();
    o.OmitMode = omitDelete->omit();
    o.Target = applyTo->target();
    return o;
}

}  // namespace furloom::app
