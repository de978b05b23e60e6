/*
 * Works out where tattoo files live, one folder per user and one beside the program, and lists
 * both as filesystem paths.
 */
#include "settings/tattoo_locations.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace furloom::app {

QString userTattooFolder(bool create) {
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Tattoos");
    if (create) QDir().mkpath(folder);
    return folder;
}

QString installedTattooFolder() {
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/furloom/tattoos"));
}

std::vector<std::filesystem::path> tattooFolders() {
    // Passing false means that listing the folders creates nothing on disk.
    return {toPath(userTattooFolder(false)), toPath(installedTattooFolder())};
}

}  // namespace furloom::app
