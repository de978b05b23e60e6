/*
 * Both directions pass through UTF-8 bytes typed as char8_t, because std::filesystem takes that
 * type as UTF-8 on every platform, while plain char may follow the locale.
 */
#include "common/path_text.h"

#include <string>

namespace furloom::app {

std::filesystem::path toPath(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.constData()), static_cast<std::size_t>(utf8.size())));
}

QString fromPath(const std::filesystem::path& path) {
    const std::u8string s = path.u8string();
    return QString::fromUtf8(reinterpret_cast<const char*>(s.data()), static_cast<qsizetype>(s.size()));
}

}  // namespace furloom::app
