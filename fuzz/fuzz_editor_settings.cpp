// The settings file is written by the editor, but anything may have changed
// it since: whatever it holds, reading never fails, and what was read is
// written so that it reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/editor_settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const furloom::EditorSettingsValues values = furloom::parseEditorSettings(text);
    // Rewritten over the same text, the other lines stay and the values read back.
    if (furloom::parseEditorSettings(furloom::formatEditorSettings(text, values)) != values) __builtin_trap();
    return 0;
}
