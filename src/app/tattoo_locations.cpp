/*
 * Finds the per-user and installed tattoo folders and converts path text between QString and
 * std::filesystem::path. tattooFolders() joins the two, using toPath() for the conversion.
 */
#include "tattoo_locations.h"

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
    return {toPath(userTattooFolder(false)), toPath(installedTattooFolder())};
}

std::filesystem::path toPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    // Going through char8_t makes the path constructor read the bytes as UTF-8 on every platform;
    // plain char would use the native narrow encoding, which on Windows may differ.
    return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()),
                                               static_cast<std::size_t>(utf8.size())));
}

QString fromPath(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

}  // namespace furloom::app
