#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <QString>

class QTemporaryDir;

namespace furloom::app {

// Where the demo installation of this session lives: the data folder given,
// made there on first use; when that folder cannot be written, a temporary
// folder (removed with fallback) instead. tell receives what the user must
// know, in plain words. None when the demo could be made nowhere.
std::optional<QString> prepareDemoInstallation(const QString& folder, std::unique_ptr<QTemporaryDir>& fallback,
                                               const std::function<void(const QString&)>& log,
                                               const std::function<void(const QString&)>& tell);

}  // namespace furloom::app
