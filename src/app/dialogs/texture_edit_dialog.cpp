/*
 * Builds the texture editor's window and turns the state of its controls into a TextureEditResult.
 * The constructor sets the opening state before it connects the signals, so argumentTouched_
 * records only what happens afterwards. Ok goes through okClicked() to tryOk(), which reads the
 * argument and then follows either the import or the name, typed or listed, until it holds a
 * picture. A result is stored only when each step succeeded; otherwise the dialog stays open.
 * Pictures travel as TBitmap32, and the helpers at the top convert between that and Qt's image
 * types.
 */
#include "dialogs/texture_edit_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "breedfile/codepage_1252.h"
#include "breedfile/installation.h"
#include "breedfile/texture_loading.h"
#include "common/errors.h"
#include "description/list_records.h"
#include "description/lnz_line.h"
#include "picture/lanczos_resample.h"
#include "editing/textures/texture_names.h"
#include "widgets/eliding_label.h"

namespace furloom::app {

namespace {

// Both the fixed side of the preview label and the square that fitted() scales into.
constexpr int kImportPreviewSide = 128;

// A label that reports where it was pressed, in the picture's pixels.
class ClickablePicture : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void(int x, int y)> onClick;

protected:
    // The position is relative to the label, not the picture. The label can be larger than its
    // pixmap, so the handler has to check the range itself.
    void mousePressEvent(QMouseEvent* event) override {
        if (onClick) onClick(event->position().toPoint().x(), event->position().toPoint().y());
        QLabel::mousePressEvent(event);
    }
};

QPixmap pixmapOf(const TBitmap32& bitmap) {
    // An empty bitmap gives a null pixmap, which a label shows as nothing.
    if (bitmap.empty()) return {};
    const QImage view(reinterpret_cast<const uchar*>(bitmap.pixels().data()), bitmap.width(), bitmap.height(),
                      bitmap.width() * 4, QImage::Format_ARGB32);
    // The view only borrows the bitmap's memory. The copy owns its pixels, so the pixmap can
    // outlive the bitmap.
    return QPixmap::fromImage(view.copy());
}

// A picture larger than the image readers may allocate; the text says so
// and what the limit is.
class PictureTooLarge : public Error {
public:
    using Error::Error;
};

// The picture's own size against the readers' allocation limit (none when
// the limit is switched off or the size is unknown before reading). The
// picture is turned into 32-bit pixels whatever it is stored as.
void checkPictureSize(const QImageReader& reader) {
    // The limit is in megabytes. With 256 it is 268435456 bytes, or 67108864 pixels of 4 bytes,
    // which the message gives as 67.1 megapixels; a picture of 9000 x 9000 needs 324000000 bytes
    // and is refused.
    const int limitMb = QImageReader::allocationLimit();
    const QSize size = reader.size();
    if (limitMb <= 0 || !size.isValid()) return;
    const int storedBits = QImage::toPixelFormat(reader.imageFormat()).bitsPerPixel();
    // A 24-bit picture would take 3 bytes but counts as 4, its size after conversion. A 64-bit one
    // counts as 8, since it is read at that depth before it is converted. An unknown format falls
    // back to 4.
    const qint64 bytesPerPixel = std::max<qint64>(4, storedBits / 8);
    // Widened before multiplying: a limit of 2048 MB is already 2^31 bytes and would overflow an
    // int. The pixel count below is widened for the same reason.
    const qint64 limitBytes = qint64(limitMb) * 1024 * 1024;
    if (qint64(size.width()) * size.height() * bytesPerPixel <= limitBytes) return;
    const double megapixels = static_cast<double>(limitBytes / bytesPerPixel) / 1e6;
    throw PictureTooLarge(QStringLiteral("The picture is too large to load: it has %1 \u00d7 %2 pixels, and "
                                         "pictures of at most %3 megapixels (%4 MB) can be loaded. Make it "
                                         "smaller in a picture editor and import it again.")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(megapixels, 0, 'f', 1)
                              .arg(limitMb)
                              .toStdString());
}

// Any format the image readers know; pictures without transparency come out opaque.
TBitmap32 readPicture(const QString& file) {
    QImageReader reader(file);
    // Has to come before read(), which answers a picture over the limit with a null image; the
    // caller would then get a plain Error instead of PictureTooLarge with its sizes.
    checkPictureSize(reader);
    QImage image = reader.read();
    if (image.isNull()) throw Error(reader.errorString().toStdString());
    image = image.convertToFormat(QImage::Format_ARGB32);
    TBitmap32 out(image.width(), image.height());
    // Copied row by row, so the two sides need not agree on how rows follow each other in memory.
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(out.row(y), image.constScanLine(y), static_cast<std::size_t>(image.width()) * 4);
    }
    return out;
}

// The picture shrunk or grown to fit the import preview, keeping its shape.
TBitmap32 fitted(const TBitmap32& picture) {
    // The smaller factor wins so that both sides fit: 512 x 256 gives 0.25 and 0.5, hence 128 x
    // 64. A very flat 1000 x 2 picture would come out 0 pixels high, which the lower bound of 1
    // prevents. Neither side may be 0 on entry.
    const double scale = std::min(static_cast<double>(kImportPreviewSide) / picture.width(),
                                  static_cast<double>(kImportPreviewSide) / picture.height());
    return resampleLanczos(picture, std::max(1, static_cast<int>(picture.width() * scale)),
                           std::max(1, static_cast<int>(picture.height() * scale)));
}

// Names in the description are code page 1252 bytes while the widgets hold UTF-16. A name has to
// pass through this pair whenever it enters or leaves a widget.
std::string toDescriptionText(const QString& text) { return utf16ToCp1252(text.toStdU16String()); }
// Goes by way of UTF-8 because that is what fromStdString expects.
QString fromDescriptionText(const std::string& text) { return QString::fromStdString(cp1252ToUtf8(text)); }

// Asks Qt which formats it can read, so the filter follows the installed image plugins. With only
// bmp and png the result would be "Pictures (*.bmp *.png);;All files (*)".
QString pictureFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    }
    return QStringLiteral("Pictures (%1);;All files (*)").arg(patterns.join(QLatin1Char(' ')));
}

}  // namespace

TextureEditPrompts defaultTextureEditPrompts() {
    TextureEditPrompts p;
    p.refuse = [](QWidget* parent, const QString& text) {
        QMessageBox::information(parent, QStringLiteral("Texture Editor"), text);
    };
    p.askReplace = [](QWidget* parent, const QString& text) {
        // Closing the box without an answer counts as No.
        return QMessageBox::question(parent, QStringLiteral("Texture Editor"), text) == QMessageBox::Yes;
    };
    p.choosePicture = [](QWidget* parent) {
        return QFileDialog::getOpenFileName(parent, QStringLiteral("Import Texture"), QString(), pictureFilter());
    };
    return p;
}

// Copies the picture, argument and name out of the record, so the record is not needed after
// construction.
TextureEditDialog::TextureEditDialog(const tLNZtexturelist& record, TextureEditContext context, TextureEditPrompts prompts,
                                 QWidget* parent)
    : QDialog(parent),
      context_(std::move(context)),
      prompts_(std::move(prompts)),
      preview_(record.Bitmap),
      originalArgument_(record.Argument) {
    setObjectName(QStringLiteral("frmTextureEdit"));
    setWindowTitle(QStringLiteral("Texture Editor"));
    setModal(true);
    // Read once here; tryOk() uses the same folder for imported and for listed textures.
    textureFolder_ = readBreedTextureFolder(context_.breedPath);

    auto* picture = new ClickablePicture(this);
    picture->setObjectName(QStringLiteral("imgTexture"));
    picture->setPixmap(pixmapOf(preview_));
    // A label centres its pixmap vertically by default, which would shift a click away from the
    // pixel under the cursor. The pixmap must also stay unscaled for the same reason.
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->onClick = [this](int x, int y) { previewClicked(x, y); };
    auto* pictureBox = new QGroupBox(QStringLiteral("Texture:"), this);
    (new QVBoxLayout(pictureBox))->addWidget(picture);

    // The three ways to a new texture.
    rdoEnterName_ = new QRadioButton(QStringLiteral("Enter texture name"), this);
    rdoEnterName_->setObjectName(QStringLiteral("rdoEnterName"));
    edtName_ = new QLineEdit(fromDescriptionText(record.Name), this);
    edtName_->setObjectName(QStringLiteral("edtName"));

    rdoSelect_ = new QRadioButton(QStringLiteral("Select texture"), this);
    rdoSelect_->setObjectName(QStringLiteral("rdoSelect"));
    cmbSource_ = new QComboBox(this);
    cmbSource_->setObjectName(QStringLiteral("cmbSource"));
    for (TextureSource s : kTextureSources) {
        // The enum value travels as item data, and source() reads it back from there, so the order
        // of the entries does not matter.
        cmbSource_->addItem(QString::fromLatin1(textureSourceCaption(s)), static_cast<int>(s));
    }
    lstTextures_ = new QListWidget(this);
    lstTextures_->setObjectName(QStringLiteral("lstTextures"));
    lstTextures_->setViewMode(QListView::IconMode);
    lstTextures_->setIconSize(QSize(kTextureSourcePictureSize, kTextureSourcePictureSize));
    lstTextures_->setResizeMode(QListView::Adjust);
    lstTextures_->setMovement(QListView::Static);
    lstTextures_->setMinimumSize(360, 180);

    rdoImport_ = new QRadioButton(QStringLiteral("Import Texture"), this);
    rdoImport_->setObjectName(QStringLiteral("rdoImport"));
    // A picture's file name can be longer than the dialog is wide.
    lblImportName_ = new ElidingLabel(QStringLiteral("(none)"), this);
    lblImportName_->setObjectName(QStringLiteral("lblImportName"));
    btnImport_ = new QPushButton(QStringLiteral("Import"), this);
    btnImport_->setObjectName(QStringLiteral("btnImport"));
    imgImport_ = new QLabel(this);
    imgImport_->setObjectName(QStringLiteral("imgImport"));
    imgImport_->setFixedSize(kImportPreviewSide, kImportPreviewSide);
    imgImport_->setAlignment(Qt::AlignCenter);

    // Gives the three ways a common toggle signal. The argument buttons further down have
    // argumentBox as their parent and therefore exclude only one another.
    auto* ways = new QButtonGroup(this);
    for (QRadioButton* r : {rdoEnterName_, rdoSelect_, rdoImport_}) ways->addButton(r);

    auto* namePanel = new QVBoxLayout;
    namePanel->addWidget(rdoEnterName_);
    namePanel->addWidget(edtName_);
    auto* sourceRow = new QHBoxLayout;
    auto* sourceLabel = new QLabel(QStringLiteral("Source:"), this);
    sourceLabel->setBuddy(cmbSource_);
    sourceRow->addWidget(sourceLabel);
    sourceRow->addWidget(cmbSource_, 1);
    auto* selectPanel = new QVBoxLayout;
    selectPanel->addWidget(rdoSelect_);
    selectPanel->addLayout(sourceRow);
    selectPanel->addWidget(lstTextures_);
    auto* importRow = new QHBoxLayout;
    importRow->addWidget(new QLabel(QStringLiteral("Imported Texture Name:"), this));
    importRow->addWidget(lblImportName_, 1);
    importRow->addWidget(btnImport_);
    auto* importPanel = new QVBoxLayout;
    importPanel->addWidget(rdoImport_);
    importPanel->addLayout(importRow);
    importPanel->addWidget(imgImport_);

    // The argument.
    auto* argumentBox = new QGroupBox(QStringLiteral("Texture Argument"), this);
    rdoColourWithBall_ = new QRadioButton(QStringLiteral("Color tex. with ball color"), argumentBox);
    rdoColourWithBall_->setObjectName(QStringLiteral("rdoColourWithBall"));
    rdoUnchanged_ = new QRadioButton(QStringLiteral("Show texture unchanged"), argumentBox);
    rdoUnchanged_->setObjectName(QStringLiteral("rdoUnchanged"));
    rdoCustom_ = new QRadioButton(QStringLiteral("Custom transparent color:"), argumentBox);
    rdoCustom_->setObjectName(QStringLiteral("rdoCustom"));
    spnCustom_ = new QSpinBox(argumentBox);
    spnCustom_->setObjectName(QStringLiteral("spnCustom"));
    // Only these indices can be an argument of this choice.
    spnCustom_->setRange(kFirstCustomTransparentIndex, kLastCustomTransparentIndex);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(rdoCustom_);
    customRow->addWidget(spnCustom_);
    auto* argumentLayout = new QVBoxLayout(argumentBox);
    argumentLayout->addWidget(rdoColourWithBall_);
    argumentLayout->addWidget(rdoUnchanged_);
    argumentLayout->addLayout(customRow);

    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("btnCancel"));
    // Connected to okClicked() and not to accept(), because Ok may be refused.
    connect(buttons, &QDialogButtonBox::accepted, this, &TextureEditDialog::okClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addWidget(pictureBox);
    left->addWidget(argumentBox);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(namePanel);
    right->addLayout(selectPanel);
    right->addLayout(importPanel);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    // The state on opening.
    cmbSource_->setCurrentIndex(0);
    // Called by hand because the combo box is not connected yet, and index 0 may already be
    // current, in which case no change would be signalled.
    buildSourceList();
    rdoEnterName_->setChecked(true);
    switch (argumentChoiceOf(originalArgument_)) {
        case TextureArgumentChoice::ColourWithBall: rdoColourWithBall_->setChecked(true); break;
        case TextureArgumentChoice::Unchanged: rdoUnchanged_->setChecked(true); break;
        case TextureArgumentChoice::CustomTransparent:
            rdoCustom_->setChecked(true);
            // Done while spnCustom_ is still unconnected. Connected earlier, this would set
            // argumentTouched_ without the user having done anything.
            spnCustom_->setValue(originalArgument_);
            break;
    }
    updatePanels();

    connect(cmbSource_, &QComboBox::currentIndexChanged, this, [this] { buildSourceList(); });
    // A switch toggles two buttons and so calls updatePanels() twice. That does no harm, as it
    // works out everything from the current state.
    connect(ways, &QButtonGroup::buttonToggled, this, [this] { updatePanels(); });
    connect(btnImport_, &QPushButton::clicked, this, &TextureEditDialog::importClicked);
    // setChecked() does not emit clicked, but pressing the button that is already chosen does, so
    // confirming the current choice also counts as touching the argument.
    for (QRadioButton* r : {rdoColourWithBall_, rdoUnchanged_, rdoCustom_}) {
        connect(r, &QRadioButton::clicked, this, [this] { argumentTouched_ = true; });
    }
    // Also fires when previewClicked() changes the value, so a colour picked from the picture
    // counts as touched; picking the value already shown does not.
    connect(spnCustom_, &QSpinBox::valueChanged, this, [this] { argumentTouched_ = true; });

    // Fixed last, when the preview and all panels contribute to the size hint.
    setFixedSize(sizeHint());
}

TextureSource TextureEditDialog::source() const { return static_cast<TextureSource>(cmbSource_->currentData().toInt()); }

void TextureEditDialog::buildSourceList() {
    const GameInstallation& installation =
        context_.installation != nullptr ? *context_.installation : GameInstallation::current();
    // items_ and the list rows are filled in the same order, and tryOk() uses the row number as an
    // index into items_. Sorting or filtering the list widget alone would return the wrong
    // texture.
    items_ = listTextureSource(textureSourceModule(source(), installation, context_.breedPath), context_.log);
    lstTextures_->clear();
    for (const TextureSourceItem& item : items_) {
        lstTextures_->addItem(new QListWidgetItem(QIcon(pixmapOf(item.picture)), fromDescriptionText(item.name)));
    }
    // An empty source leaves no current row, which tryOk() meets as -1 and refuses.
    if (!items_.empty()) lstTextures_->setCurrentRow(0);
}

// Only greys out the controls of the other two ways. Their text, selection and imported file
// remain, so switching back loses nothing, and tryOk() looks only at the way that is checked.
void TextureEditDialog::updatePanels() {
    edtName_->setEnabled(rdoEnterName_->isChecked());
    cmbSource_->setEnabled(rdoSelect_->isChecked());
    lstTextures_->setEnabled(rdoSelect_->isChecked());
    btnImport_->setEnabled(rdoImport_->isChecked());
    lblImportName_->setEnabled(rdoImport_->isChecked());
    imgImport_->setEnabled(rdoImport_->isChecked());
}

void TextureEditDialog::previewClicked(int x, int y) {
    // Valid positions end one before the size: a picture 128 wide accepts x from 0 to 127.
    if (!rdoCustom_->isChecked() || x < 0 || y < 0 || x >= preview_.width() || y >= preview_.height()) return;
    // A pixel whose colour yields no index leaves the spin box as it was.
    if (const auto index = customTransparentIndexOf(preview_.pixel(x, y))) spnCustom_->setValue(*index);
}

void TextureEditDialog::importClicked() {
    const QString file = prompts_.choosePicture ? prompts_.choosePicture(this) : QString();
    // Cancelling keeps an earlier import with its label and preview.
    if (file.isEmpty()) return;
    // Remembered before the picture is read, so an unreadable file is still the chosen one and Ok
    // can explain the problem.
    importFile_ = file;
    const QFileInfo info(file);
    // completeBaseName() cuts only the last extension: "my.cat.png" is passed on as "my.cat".
    const QString stored = QString::fromStdString(safeTextureResourceName(info.completeBaseName().toStdString()));
    lblImportName_->setText(QStringLiteral("%1 (stored as %2)").arg(info.fileName(), stored));
    try {
        // This reading serves the preview alone. tryOk() opens the file again, so what counts is
        // its content when Ok is pressed.
        imgImport_->setPixmap(pixmapOf(fitted(readPicture(file))));
    } catch (const Error&) {
        // Ok says so; the preview stays empty.
        imgImport_->clear();
    }
}

int TextureEditDialog::argument() const {
    // Starts as Unchanged, which is why rdoUnchanged_ needs no test of its own.
    TextureArgumentChoice choice = TextureArgumentChoice::Unchanged;
    if (rdoColourWithBall_->isChecked()) choice = TextureArgumentChoice::ColourWithBall;
    if (rdoCustom_->isChecked()) choice = TextureArgumentChoice::CustomTransparent;
    // The spin box value is passed along whatever the choice, together with the opening argument
    // and whether the user has touched the controls.
    return argumentOnOk(originalArgument_, choice, spnCustom_->value(), argumentTouched_);
}

void TextureEditDialog::okClicked() {
    if (auto r = tryOk()) {
        // Stored before accept(), which ends the modal loop and lets runTextureEditor() read it.
        result_ = std::move(r);
        accept();
    }
}

// Works on a local result and returns it only at the end of a successful path, so a failed attempt
// leaves result_ alone and the user can correct the input and press Ok again.
std::optional<TextureEditResult> TextureEditDialog::tryOk() {
    // Returns nullopt so that each failing step can show its reason and leave in one statement.
    // Without a refuse prompt the step still fails, just silently.
    auto refuse = [this](const QString& text) {
        if (prompts_.refuse) prompts_.refuse(this, text);
        return std::nullopt;
    };
    TextureEditResult r;
    // Taken first because it applies to imported, typed and listed textures alike.
    r.edit.argument = argument();
    if (rdoImport_->isChecked()) {
        if (importFile_.isEmpty()) return refuse(QStringLiteral("You have not yet selected a texture to be imported."));
        try {
            const TBitmap32 picture = readPicture(importFile_);
            r.imported = importTexture(picture, QFileInfo(importFile_).fileName().toStdString(), context_.breedPath,
                                       textureFolder_);
        } catch (const PictureTooLarge& e) {
            // PictureTooLarge derives from Error, so its handler must stay ahead of the general
            // one; the other way round the user would never see the size limit.
            return refuse(QString::fromStdString(e.what()));
        } catch (const Error&) {
            // Covers failures of both readPicture() and importTexture() with one fixed text.
            return refuse(QString::fromLatin1(kImportReadRefusal));
        }
        r.edit.name = r.imported->textureName;
        if (!isReadableTextureName(r.edit.name)) return refuse(QString::fromLatin1(kTextureNameRefusal));
        // Without a resourceExists function the import goes ahead unasked.
        if (context_.resourceExists && context_.resourceExists(r.imported->resourceName)) {
            const QString question = QStringLiteral("The breed file already has a texture named %1. Replace it?")
                                         .arg(QString::fromStdString(r.imported->resourceName));
            // A missing askReplace counts as No. No message follows, since declining is the user's
            // own decision, and the dialog stays open with the import still selected.
            if (!prompts_.askReplace || !prompts_.askReplace(this, question)) return std::nullopt;
        }
        // The import already carries its picture, so this path returns without using the loader.
        r.bitmap = r.imported->bitmap;
        return r;
    }

    // Kept for later, because the same lookup failure is worded differently for a typed and for a
    // listed name.
    const bool typed = rdoEnterName_->isChecked();
    if (typed) {
        r.edit.name = toDescriptionText(edtName_->text());
    } else {
        const int row = lstTextures_->currentRow();
        // Catches -1 for no selection and also guards the index into items_ below.
        if (row < 0 || row >= static_cast<int>(items_.size())) {
            return refuse(QStringLiteral("You have not selected a texture!"));
        }
        // The listed name alone does not say where the texture comes from, so the source, breed
        // path and texture folder go in with it.
        r.edit.name = textureSourceName(source(), context_.breedPath, textureFolder_,
                                        items_[static_cast<std::size_t>(row)].name);
    }
    // Typed and listed names both pass this check before anything is loaded.
    if (!isReadableTextureName(r.edit.name)) return refuse(QString::fromLatin1(kTextureNameRefusal));
    try {
        if (context_.loader) {
            r.bitmap = context_.loader(r.edit.name);
        } else {
            const GameInstallation& installation =
                context_.installation != nullptr ? *context_.installation : GameInstallation::current();
            // Reading the picture doubles as the test that the name leads to a texture: a failure
            // ends in one of the handlers below and keeps the dialog open.
            r.bitmap = loadTextureBitmap(installation, context_.breedPath, r.edit.name);
        }
    } catch (const ETexturenotfound& e) {
        if (typed) return refuse(QStringLiteral("The texture name you have entered cannot be found! Try again!"));
        // This text is converted from code page 1252, whereas the general handler below takes its
        // text as UTF-8.
        return refuse(QString::fromStdString(cp1252ToUtf8(e.what())));
    } catch (const Error& e) {
        return refuse(QString::fromStdString(e.what()));
    }
    // imported stays empty here, which tells the caller that there is no new picture to store in
    // the breed.
    return r;
}

std::optional<TextureEditResult> runTextureEditor(QWidget* parent, const tLNZtexturelist& record,
                                                  TextureEditContext context, TextureEditPrompts prompts) {
    TextureEditDialog dialog(record, std::move(context), std::move(prompts), parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // editResult() refers to a member of the local dialog; returning by value copies it before the
    // dialog is destroyed.
    return dialog.editResult();
}

}  // namespace furloom::app
