/*
 * Lists the tattoo files of the given folders and previews the chosen one on a turning ball. Each
 * showing rereads the folders through refreshList; a change of selection runs showChosenTattoo,
 * which loads the file and has showInformation fill the labels and the ball's spots. The scene,
 * camera, renderer and texture are the dialog's own, and the viewer calls back into paint() to
 * draw them. fileName() finds the result by row number, so entries_ and the list must hold the
 * same files in the same order.
 */
#include "dialogs/tattoo_pick_dialog.h"

#include <cmath>

#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/clickable_label.h"
#include "editing/tattoos/tattoo.h"
#include "editing/tattoos/tattoo_placement.h"
#include "model/paint_ball_spot.h"
#include "settings/tattoo_locations.h"
#include "window/user_prompts.h"

namespace furloom::app {

namespace {

constexpr int kTimerInterval = 60;
// In radians per tick: a full turn takes about 42 ticks (6.283 / 0.15), roughly 2.5 seconds at 60
// ms each.
constexpr float kAngleStep = 0.15f;
constexpr double kCameraDistance = 500.0;

QString none() { return QStringLiteral("<None>"); }

}  // namespace

TBitmap32 tattooPreviewTexture() {
    // Short dark strands on a light ground, repeated without a seam around
    // the ball.
    TBitmap32 texture(128, 64, makeColor32(200, 200, 200));
    // A fixed seed gives the same strands each time. The 32-bit unsigned arithmetic below wraps on
    // overflow, which the generator relies on.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The lowest bits of this kind of generator repeat after a few steps, the last one simply
        // alternating, so eight are dropped before remainders are taken.
        return seed >> 8;
    };
    for (int strand = 0; strand < 220; ++strand) {
        const int x = static_cast<int>(next() % 128);
        const int y = static_cast<int>(next() % 64);
        const int length = 3 + static_cast<int>(next() % 5);
        const auto grey = static_cast<std::uint8_t>(120 + next() % 60);
        for (int k = 0; k < length; ++k) {
            // A strand leans one pixel right for every two it goes down, and the remainders carry
            // it over the edges: from (127, 62) a length of 3 sets (127, 62), (127, 63) and (0,
            // 0).
            texture.setPixel((x + k / 2) % 128, (y + k) % 64, makeColor32(grey, grey, grey));
        }
    }
    return texture;
}

TattooPickDialog::TattooPickDialog(std::vector<std::filesystem::path> folders, UserPrompts& prompts, QWidget* parent)
    : QDialog(parent), folders_(std::move(folders)), prompts_(prompts) {
    setObjectName(QStringLiteral("frmTattooPick"));
    setWindowTitle(QStringLiteral("Pick a tattoo..."));
    setModal(true);
    openUrl_ = [](const QUrl& url) { QDesktopServices::openUrl(url); };

    lstTattoos_ = new QListWidget(this);
    lstTattoos_->setObjectName(QStringLiteral("lstTattoos"));
    lstTattoos_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* listLabel = new QLabel(QStringLiteral("Tattoos:"), this);
    listLabel->setBuddy(lstTattoos_);

    auto* info = new QGroupBox(QStringLiteral("Tattoo Information"), this);
    lblAuthor_ = new QLabel(info);
    lblAuthor_->setObjectName(QStringLiteral("lblAuthor"));
    lblWebsite_ = new ClickableLabel(QString(), info);
    lblWebsite_->setObjectName(QStringLiteral("lblWebsite"));
    lblDescription_ = new QLabel(info);
    lblDescription_->setObjectName(QStringLiteral("lblDescription"));
    lblDescription_->setWordWrap(true);
    // What a tattoo file says is shown as written, never as markup.
    for (QLabel* label : {lblAuthor_, static_cast<QLabel*>(lblWebsite_), lblDescription_}) {
        label->setTextFormat(Qt::PlainText);
    }
    grviewer_ = new ViewerWidget(info);
    grviewer_->setObjectName(QStringLiteral("grviewer"));
    grviewer_->setMinimumSize(185, 185);
    grviewer_->setLinesBeforeBalls(true);
    grviewer_->setDrawFps(false);
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Author:"), lblAuthor_);
    fields->addRow(QStringLiteral("Website:"), lblWebsite_);
    fields->addRow(QStringLiteral("Description:"), lblDescription_);
    auto* infoLayout = new QHBoxLayout(info);
    infoLayout->addLayout(fields, 1);
    infoLayout->addWidget(grviewer_);

    pick_ = new QPushButton(QStringLiteral("Pick"), this);
    pick_->setObjectName(QStringLiteral("Button2"));
    pick_->setDefault(true);
    pick_->setEnabled(false);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("Button1"));
    // Accepting requires a path, here and on a double click below, so that fileName() has a tattoo
    // to return after the dialog is accepted.
    connect(pick_, &QPushButton::clicked, this, [this] {
        if (!fileName().isEmpty()) accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(lstTattoos_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(info, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pick_);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
    resize(576, 278);

    texture_ = tattooPreviewTexture();
    auto ball = std::make_unique<TGr3DFurBall>();
    ball->Position = {0, 0, 0};
    ball->Radius = 120;
    ball->Fuzz = 1;
    // A light coat, on which the spots of every colour stand out.
    ball->Colour = makeColor32(236, 228, 210);
    ball->OutlineKind = kOutlineBoth;
    ball->OutlineWidth = 1;
    ball->OutlineColour = makeColor32(0, 0, 0);
    // The ball keeps the address of the member, so texture_ has to live as long as the ball is
    // drawn.
    ball->Texture = &texture_;
    ball->TextureMode = 0;
    // The scene takes over ownership; ball_ is kept only to reach the ball when its spots change.
    ball_ = scene_.Add(std::move(ball));
    renderer_.Scene = &scene_;
    renderer_.Camera = &camera_;
    camera_.Position = {kCameraDistance, 0, 0};
    camera_.SetTarget({0, 0, 0});
    grviewer_->setScene(this);
    // Must follow the creation of the ball, whose spots it clears.
    showInformation(nullptr);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    // Only set up here: showEvent starts the timer and hideEvent stops it.
    timer_->setInterval(kTimerInterval);
    connect(timer_, &QTimer::timeout, this, &TattooPickDialog::turnPreview);

    connect(lstTattoos_, &QListWidget::itemSelectionChanged, this, &TattooPickDialog::showChosenTattoo);
    connect(lstTattoos_, &QListWidget::itemDoubleClicked, this, [this] {
        if (!fileName().isEmpty()) accept();
    });
    connect(lblWebsite_, &ClickableLabel::clicked, this, &TattooPickDialog::openWebsite);
}

TattooPickDialog::~TattooPickDialog() {
    // The viewer may paint while the dialog's members go.
    grviewer_->setScene(nullptr);
}

QString TattooPickDialog::fileName() const {
    const auto selected = lstTattoos_->selectedItems();
    if (selected.isEmpty()) return {};
    const int row = lstTattoos_->row(selected.front());
    if (row < 0 || row >= static_cast<int>(entries_.size())) return {};
    return fromPath(entries_[static_cast<std::size_t>(row)].Path);
}

void TattooPickDialog::refreshList() {
    // Taken first, while the rows still match entries_. A path, unlike a row number, still finds
    // the same tattoo after files were added or removed.
    const QString previous = fileName();
    entries_ = listTattooFiles(folders_);
    // entries_ already holds the new files while the list still shows the old rows. With signals
    // blocked, showChosenTattoo cannot pair an old row with a new entry, nor load a file more than
    // once during the refill.
    lstTattoos_->blockSignals(true);
    lstTattoos_->clear();
    for (const auto& e : entries_) {
        // Giving the list to the constructor inserts the item at once, which setSelected needs in
        // order to have an effect.
        auto* item = new QListWidgetItem(QString::fromStdString(e.Name), lstTattoos_);
        item->setToolTip(fromPath(e.Path));
        if (fromPath(e.Path) == previous) item->setSelected(true);
    }
    lstTattoos_->blockSignals(false);
    // The blocked signals announced nothing, so this brings the labels and the Pick button up to
    // date, also when the earlier tattoo is gone and nothing is selected.
    showChosenTattoo();
}

void TattooPickDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    refreshList();
    timer_->start();
}

void TattooPickDialog::hideEvent(QHideEvent* event) {
    // Nothing to turn while nobody sees it.
    timer_->stop();
    QDialog::hideEvent(event);
}

void TattooPickDialog::showChosenTattoo() {
    const QString path = fileName();
    pick_->setEnabled(!path.isEmpty());
    if (path.isEmpty()) {
        showInformation(nullptr);
        return;
    }
    TTattoo tattoo;
    try {
        // An ETattooVersion is reported and then falls through to showInformation, so author,
        // website and description still appear. Any other Error leaves the information empty.
        tattoo.LoadFromFile(toPath(path));
    } catch (const ETattooVersion& e) {
        // The texts were read; the spots were not.
        prompts_.information(this, QString::fromUtf8(e.what()));
    } catch (const Error& e) {
        prompts_.information(this, QString::fromUtf8(e.what()));
        showInformation(nullptr);
        return;
    }
    showInformation(&tattoo);
}

void TattooPickDialog::showInformation(const TTattoo* tattoo) {
    // Cleared before the null check, so a dropped selection or a failed load leaves a bare ball.
    // update() only schedules a repaint, so spots added further down are still in it.
    ball_->PaintBalls.clear();
    grviewer_->update();
    if (!tattoo) {
        // Nothing chosen: nothing to tell about.
        lblAuthor_->clear();
        lblWebsite_->clear();
        lblWebsite_->setEnabled(false);
        lblDescription_->clear();
        return;
    }
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    lblAuthor_->setText(!tattoo->Author.empty() ? text(tattoo->Author) : QStringLiteral("Unknown"));
    const bool website = !tattoo->Website.empty();
    lblWebsite_->setText(website ? text(tattoo->Website) : none());
    // The disabled state is what openWebsite tests, which keeps the text "<None>" from being
    // opened as an address.
    lblWebsite_->setEnabled(website);
    lblDescription_->setText(!tattoo->Description.empty() ? text(tattoo->Description) : none());
    for (const auto& spot : tattoo->Items) ball_->PaintBalls.push_back(paintBallSpot(*spot, false));
}

void TattooPickDialog::turnPreview() {
    angle_ += kAngleStep;
    const double a = angle_;
    // The camera circles the ball in the plane y = 0 at a constant distance of 500. Angle 0 gives
    // (500, 0, 0), the place the constructor starts from, and a quarter turn gives (0, 0, 500).
    camera_.Position = {kCameraDistance * std::cos(a), 0, kCameraDistance * std::sin(a)};
    // Aimed again after every move, so the ball stays in the middle of the view.
    camera_.SetTarget({0, 0, 0});
    grviewer_->update();
}

void TattooPickDialog::openWebsite() {
    if (!lblWebsite_->isEnabled()) return;
    // The address is built from the label, which holds the shown tattoo's website while enabled,
    // so the loaded tattoo need not be kept.
    openUrl_(QUrl(QString::fromStdString(tattooWebsiteAddress(lblWebsite_->text().toStdString()))));
}

void TattooPickDialog::paint(TBitmap32& buffer, bool linesBeforeBalls) {
    // Copied on each call, so the renderer follows the order asked for in this paint and not that
    // of an earlier one.
    renderer_.LinesBeforeBalls = linesBeforeBalls;
    renderer_.Paint(buffer);
}

}  // namespace furloom::app
