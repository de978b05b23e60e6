#pragma once
#include <functional>
#include <optional>

#include <QString>

#include "common/log_line.h"

class QWidget;

namespace furloom {
class ResolvingDecoder;
class TTattoo;
}  // namespace furloom

namespace furloom::app {

class TattooSettingsDialog;
class UserPrompts;

// After the picker closed with "Pick": reads path into tattoo. On success the
// tattoo holds the file's spots and the result is the page label's new text;
// a failure (missing, unreadable, another version) is shown through prompts
// and leaves tattoo as it was, so that the label and the panel stay as they
// were. Lines skipped as damaged are logged.
std::optional<QString> loadPickedTattoo(QWidget* parent, const QString& path, TTattoo& tattoo, UserPrompts& prompts,
                                        const LogLine& log);

// "Save this ball as a tattoo": a ball without paint balls is refused with a
// message; otherwise the settings dialog runs (runDialog returns whether it
// closed with Ok; the default shows it modally) and the ball's spots are saved
// to the chosen file. A failed save is shown with its cause. Returns whether
// a file was written.
bool saveBallAsTattoo(QWidget* parent, ResolvingDecoder& description, int ball, UserPrompts& prompts,
                      const QString& initialFolder, const LogLine& log,
                      const std::function<bool(TattooSettingsDialog&)>& runDialog = {});

}  // namespace furloom::app
