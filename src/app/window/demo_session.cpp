/*
 * Finds or makes the folder that holds the demo for this session. An existing demo is returned at
 * once; otherwise the given folder is tried, then a temporary one. Failures come back from
 * makeDemo as text rather than exceptions, so that the final message can give the reason for each
 * attempt. The log gets that message on one line, while tell gets it with its paragraphs.
 */
#include "window/demo_session.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>

#include "common/errors.h"
#include "common/path_text.h"
#include "demo/demo_installation.h"

namespace furloom::app {

namespace {

// The log keeps one line per message.
QString oneLine(QString text) { return text.replace(QStringLiteral("\n\n"), QStringLiteral(" ")); }

// Makes the demo in folder; the reason in plain words when it cannot.
std::optional<QString> makeDemo(const QString& folder) {
    // Both kinds of error become a reason to show, such as "Permission denied (/data/demo)" for a
    // file system error. Other exceptions pass through to the caller.
    try {
        furloom::demo::makeDemoInstallation(toPath(folder));
    } catch (const std::filesystem::filesystem_error& e) {
        return QString::fromStdString(e.code().message()) + QStringLiteral(" (") +
               fromPath(e.path1()) + QStringLiteral(")");
    } catch (const Error& e) {
        return QString::fromStdString(e.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<QString> prepareDemoInstallation(const QString& folder, std::unique_ptr<QTemporaryDir>& fallback,
                                               const std::function<void(const QString&)>& log,
                                               const std::function<void(const QString&)>& tell) {
    // This one file stands for the whole demo: if it exists, nothing is made and nothing is
    // logged.
    if (QFileInfo::exists(folder + QStringLiteral("/resource/dogz/demo.dog"))) return folder;
    log(QStringLiteral("Making the demo installation in %1...").arg(folder));
    const auto cause = makeDemo(folder);
    if (!cause) return folder;

    // The caller owns this object and must keep it as long as the demo is in use, because
    // QTemporaryDir deletes its folder when destroyed. It stays untouched when the first folder
    // works.
    fallback = std::make_unique<QTemporaryDir>();
    if (!fallback->isValid()) {
        const QString message = QStringLiteral("The demo could not be made in %1: %2\n\nNo temporary folder could be "
                                               "made either, so there is no demo in this session.")
                                    .arg(folder, *cause);
        log(oneLine(message));
        tell(message);
        return std::nullopt;
    }
    const QString temporary = fallback->path();
    // The first reason is kept in cause, so a second failure can report both folders with their
    // own reasons.
    if (const auto second = makeDemo(temporary)) {
        const QString message = QStringLiteral("The demo could not be made in %1: %2\n\nNor in the temporary folder "
                                               "%3: %4")
                                    .arg(folder, *cause, temporary, *second);
        log(oneLine(message));
        tell(message);
        return std::nullopt;
    }
    const QString message = QStringLiteral("The demo could not be made in %1: %2\n\nIt was made in the temporary "
                                           "folder %3 instead, which is removed when the editor closes.")
                                .arg(folder, *cause, temporary);
    log(oneLine(message));
    tell(message);
    return temporary;
}

}  // namespace furloom::app
