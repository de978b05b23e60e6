/*
 * Moves the editor's per-user values between a QSettings store and an EditorSettings struct, with
 * the recent files handled by TRecentfiles. Loading and saving share the same key names, so a
 * renamed key loses what earlier runs stored.
 */
#include "editor_settings.h"

#include <QSettings>

#include "recent_files.h"

namespace furloom::app {

namespace {

// Generation 2 gives "Petz2path", generation 5 "Petz5path".
QString folderKey(int generation) { return QStringLiteral("Petz%1path").arg(generation); }

const QString kAnimate = QStringLiteral("Animate");
const QString kAppPath = QStringLiteral("apppath");
const QString kWinePrefix = QStringLiteral("WinePrefix");

}  // namespace

std::unique_ptr<QSettings> openEditorSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vandrel"),
                                       QStringLiteral("Furloom"));
}

void loadEditorSettings(QSettings& store, EditorSettings& settings, TRecentfiles& recent) {
    // An empty store skips the values below, but the recent files are still loaded.
    if (!store.allKeys().isEmpty()) {
        for (int generation = 2; generation <= 5; ++generation) {
            const QString value = store.value(folderKey(generation)).toString();
            if (!value.isEmpty()) settings.petzPath(generation) = value;
        }
        const QVariant animate = store.value(kAnimate);
        // isValid() tells a missing key from a stored 0, so only a missing one keeps the default.
        if (animate.isValid()) settings.animate = animate.toInt() != 0;
        const QString prefix = store.value(kWinePrefix).toString();
        if (!prefix.isEmpty()) settings.winePrefix = prefix;
    }
    recent.load(store);
}

void saveEditorSettings(QSettings& store, const EditorSettings& settings, const TRecentfiles& recent,
                        const QString& appPath) {
    store.setValue(kAppPath, appPath);
    for (int generation = 2; generation <= 5; ++generation) {
        // petzPath() throws std::out_of_range outside 2 to 5, so the loop bounds must match the
        // array.
        store.setValue(folderKey(generation), settings.petzPath(generation));
    }
    store.setValue(kAnimate, settings.animate ? 1 : 0);
    store.setValue(kWinePrefix, settings.winePrefix);
    recent.save(store);
    store.sync();
}

}  // namespace furloom::app
