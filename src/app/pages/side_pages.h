#pragma once
#include <QTabWidget>
#include <memory>

#include "dialogs/texture_edit_dialog.h"
#include "editing/tools/ball_tools.h"
#include "common/log_line.h"

class QComboBox;

namespace furloom {
class BreedDocument;
}

namespace furloom::app {

class BallListPage;
class DescriptionTextPage;
class DocumentManager;
class EyesPage;
class ScalesPage;
class TexturesPage;
class UserPrompts;
class VariationsPage;

// The page control on the right: "Variations", "Scales and sizes", "Eyes",
// "Textures", "Balls" and "Text". The pages hand their edits to the document
// manager and follow every change of the breed it reports.
class SidePages : public QTabWidget {
    Q_OBJECT
public:
    // textureToolList is the ball texture tool's list, which follows the
    // textures; target tells where the Eyes page's iris colours go.
    SidePages(DocumentManager& documents, UserPrompts& prompts, LogLine log, QComboBox* textureToolList,
              std::function<ApplyTo()> target, QWidget* parent = nullptr);

    VariationsPage* variationsPage() const { return variations_; }
    BallListPage* ballListPage() const { return balls_; }
    DescriptionTextPage* textPage() const { return text_; }
    // The texture editor's questions; tests answer them.
    TextureEditPrompts& textureEditPrompts() { return textureEditPrompts_; }

    // The pages show document (none: they let go of the breed).
    void showDocument(BreedDocument* document);
    // "Show in text": the "Text" page at ball n's record; false when it has none.
    bool showBallInText(int ball);

private:
    void followChange();
    std::optional<TextureEditResult> runTextureEditorOn(const tLNZtexturelist& record);

    DocumentManager& documents_;
    UserPrompts& prompts_;
    LogLine log_;
    VariationsPage* variations_ = nullptr;
    ScalesPage* scales_ = nullptr;
    EyesPage* eyes_ = nullptr;
    TexturesPage* textures_ = nullptr;
    BallListPage* balls_ = nullptr;
    DescriptionTextPage* text_ = nullptr;
    TextureEditPrompts textureEditPrompts_;
};

}  // namespace furloom::app
