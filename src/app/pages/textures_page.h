#pragma once
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "editing/textures/texture_import.h"
#include "editing/textures/texture_list_edits.h"
#include "dialogs/texture_edit_dialog.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace furloom {
class TBreed;
class tLNZtexturelist;
}  // namespace furloom

namespace furloom::app {

// What the "Textures" page needs of the window and the open document.
struct TexturesPageHooks {
    // The open breed, or null.
    std::function<TBreed*()> breed;
    // Runs change on the open breed as one undoable edit named text and runs
    // its refreshes. Raises what change raises; nothing is changed then.
    using Change = std::function<void(TBreed&)>;
    std::function<void(const std::string& text, const Change& change)> apply;
    // The same for an import: the document holds imported until Save (and
    // drops it again when the edit is undone).
    std::function<void(const std::string& text, const ImportedTexture& imported, const Change& change)> applyImport;
    // Opens the texture editor on a record; the result of Ok, or none.
    std::function<std::optional<TextureEditResult>(const tLNZtexturelist& record)> runEditor;
    // The document's texture loader (it knows the imports it holds).
    std::function<TextureLoader()> loader;
    // A refusal or failure the user must see (a message box).
    std::function<void(const QString& text)> report;
};

// The "Textures" page: the grid of the breed's textures, "Add", "Delete" and
// "Edit" (also a double click), each change one undoable edit; the ball
// texture tool's list follows the grid.
class TexturesPage : public QObject {
    Q_OBJECT
public:
    TexturesPage(QTableWidget& grid, QPushButton& add, QPushButton& remove, QPushButton& edit, QComboBox* picker,
                 TexturesPageHooks hooks, QObject* parent = nullptr);

    // Refills the grid and the tool's list from the breed; after every change
    // of the breed (an undo or redo too).
    void refresh();

    void addClicked();
    void deleteClicked();
    void editClicked();

private:
    int selectedTexture() const;

    QTableWidget& grid_;
    QPushButton& add_;
    QPushButton& remove_;
    QPushButton& edit_;
    QComboBox* picker_;
    TexturesPageHooks hooks_;
};

}  // namespace furloom::app
