/*
 * Loads a picked tattoo file into the caller's tattoo, and saves a ball's paint balls to a file
 * chosen in a dialog. Errors caught from reading or writing become a message to the user and an
 * empty or false result, so callers need not catch them.
 */
#include "tools/tattoo_actions.h"

#include "editing/tattoos/tattoo.h"
#include "editing/tattoos/tattoo_placement.h"
#include "model/resolve.h"
#include "settings/tattoo_locations.h"
#include "dialogs/tattoo_settings_dialog.h"
#include "window/user_prompts.h"

namespace furloom::app {

std::optional<QString> loadPickedTattoo(QWidget* parent, const QString& path, TTattoo& tattoo, UserPrompts& prompts,
                                        const LogLine& log) {
    // Loading goes into a local tattoo, so a failed load leaves the caller's one as it was.
    TTattoo picked;
    TattooLoadResult result;
    try {
        result = picked.LoadFromFile(toPath(path));
    } catch (const Error& e) {
        prompts.information(parent, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
    // Skipped lines do not fail the load; the remaining items are still handed over.
    if (result.Skipped > 0 && log) {
        log(QStringLiteral("%1 damaged paint-ball lines of the tattoo '%2' were skipped.")
                .arg(result.Skipped)
                .arg(path));
    }
    tattoo.Items = std::move(picked.Items);
    tattoo.Author = std::move(picked.Author);
    tattoo.Website = std::move(picked.Website);
    tattoo.Description = std::move(picked.Description);
    // Reads the author from tattoo, because picked's has just been moved away.
    return QString::fromStdString(tattooLabelText(toPath(path), tattoo.Author));
}

bool saveBallAsTattoo(QWidget* parent, ResolvingDecoder& description, int ball, UserPrompts& prompts,
                      const QString& initialFolder, const LogLine& log,
                      const std::function<bool(TattooSettingsDialog&)>& runDialog) {
    TTattoo tattoo = tattooFromBall(description, ball);
    // Checked before the dialog opens, so nobody fills in settings for an empty tattoo.
    if (tattoo.Count() == 0) {
        prompts.information(parent, QString::fromUtf8(kNoPaintBallsToSaveMessage));
        return false;
    }
    TattooSettingsDialog dialog(initialFolder, parent);
    const bool ok = runDialog ? runDialog(dialog) : dialog.exec() == QDialog::Accepted;
    // An accepted dialog without a file name counts as cancelled, with no message.
    if (!ok || dialog.fileName().isEmpty()) return false;
    tattoo.Author = dialog.author().toStdString();
    tattoo.Website = dialog.website().toStdString();
    tattoo.Description = dialog.description().toStdString();
    try {
        tattoo.SaveToFile(toPath(dialog.fileName()));
    } catch (const Error& e) {
        prompts.information(parent, QString::fromUtf8(e.what()));
        return false;
    }
    if (log) log(QString::fromStdString(tattooSavedLogLine(toPath(dialog.fileName()), tattoo.Count(), ball)));
    return true;
}

}  // namespace furloom::app
