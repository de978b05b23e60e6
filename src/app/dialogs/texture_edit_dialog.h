#pragma once
#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "editing/textures/texture_import.h"
#include "editing/textures/texture_list_edits.h"
#include "editing/textures/texture_sources.h"
#include "render/bitmap32.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace furloom {
class GameInstallation;
class tLNZtexturelist;
}  // namespace furloom

namespace furloom::app {

class ElidingLabel;

// What the texture editor works with, given by its caller.
struct TextureEditContext {
    std::filesystem::path breedPath;
    const GameInstallation* installation = nullptr;
    // Where unreadable textures of the source lists are reported.
    std::function<void(const std::string&)> log;
    // Reads a texture by name; the open document's loader, which also knows
    // the imports it holds. None: the texture lookup in installation.
    TextureLoader loader;
    // True when a "BMP" resource of that name is in the breed file or held
    // for it; an import of that name asks before replacing it.
    std::function<bool(const std::string& resourceName)> resourceExists;
};

// The modal boxes of the editor, behind one seam so that tests can answer
// them; the defaults show message boxes and the picture-open dialog.
struct TextureEditPrompts {
    std::function<void(QWidget* parent, const QString& text)> refuse;
    std::function<bool(QWidget* parent, const QString& text)> askReplace;
    // The chosen picture file, or empty when the user cancelled.
    std::function<QString(QWidget* parent)> choosePicture;
};
TextureEditPrompts defaultTextureEditPrompts();

// What Ok gives: the texture's new name and argument, its picture (already
// read), and the picture imported for the breed when that was the choice.
struct TextureEditResult {
    TextureEdit edit;
    TBitmap32 bitmap;
    std::optional<ImportedTexture> imported;
};

// "Texture Editor": changes one texture record's name and argument by typing
// a name, picking a texture of a game library or of the breed file, or
// importing a picture. The record itself is not changed: Ok only closes once
// the new texture was read, and editResult() says what to apply.
class TextureEditDialog : public QDialog {
    Q_OBJECT
public:
    TextureEditDialog(const tLNZtexturelist& record, TextureEditContext context,
                    TextureEditPrompts prompts = defaultTextureEditPrompts(), QWidget* parent = nullptr);

    const std::optional<TextureEditResult>& editResult() const { return result_; }

    // Clicking the record's preview at a pixel: picks a custom transparent
    // colour while that choice is made.
    void previewClicked(int x, int y);
    // The source list's current source and items, for the list and tests.
    TextureSource source() const;
    const std::vector<TextureSourceItem>& sourceItems() const { return items_; }

private:
    void buildSourceList();
    void updatePanels();
    void importClicked();
    void okClicked();
    std::optional<TextureEditResult> tryOk();
    int argument() const;

    TextureEditContext context_;
    TextureEditPrompts prompts_;
    TBitmap32 preview_;
    int originalArgument_ = 0;
    bool argumentTouched_ = false;
    std::string textureFolder_;
    std::vector<TextureSourceItem> items_;
    QString importFile_;
    std::optional<TextureEditResult> result_;

    QRadioButton* rdoEnterName_ = nullptr;
    QRadioButton* rdoSelect_ = nullptr;
    QRadioButton* rdoImport_ = nullptr;
    QLineEdit* edtName_ = nullptr;
    QComboBox* cmbSource_ = nullptr;
    QListWidget* lstTextures_ = nullptr;
    ElidingLabel* lblImportName_ = nullptr;
    QPushButton* btnImport_ = nullptr;
    QLabel* imgImport_ = nullptr;
    QRadioButton* rdoColourWithBall_ = nullptr;
    QRadioButton* rdoUnchanged_ = nullptr;
    QRadioButton* rdoCustom_ = nullptr;
    QSpinBox* spnCustom_ = nullptr;
};

// Shows the editor modally on record; the result of Ok, or none.
std::optional<TextureEditResult> runTextureEditor(QWidget* parent, const tLNZtexturelist& record,
                                                  TextureEditContext context,
                                                  TextureEditPrompts prompts = defaultTextureEditPrompts());

}  // namespace furloom::app
