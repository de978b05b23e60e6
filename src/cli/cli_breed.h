#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "breedfile/installation.h"
#include "model/breed.h"
#include "model/model_view.h"
#include "model/notifier.h"

namespace furloom::cli {

// Receives one line for the user: a problem of the description, a missing
// texture or animation.
using MessageSink = std::function<void(const std::string&)>;

// Hands the core's messages to a sink, so that each breed of a collection
// keeps its own.
class SinkNotifier : public Notifier {
public:
    explicit SinkNotifier(MessageSink sink) : sink_(std::move(sink)) {}
    void showMessage(const std::string& text) override { sink_(text); }

private:
    MessageSink sink_;
};

// A breed opened for one job, with what must outlive it: the sink of its
// skeleton's messages and the scene its drawable objects live in.
struct OpenedBreed {
    std::unique_ptr<SinkNotifier> messages;
    std::unique_ptr<SceneView> view;
    std::unique_ptr<TBreed> breed;
};

// Opens a breed file as the editor does, every message going to say.
// description names the description resource (none: the usual one);
// skeleton is where the species' skeleton comes from (null: the process-wide
// installation, which textures always come from). Raises Error saying why the
// breed cannot be opened.
OpenedBreed openBreed(const std::filesystem::path& file,
                                  const std::optional<std::u16string>& description, const MessageSink& say,
                                  const GameInstallation* skeleton = nullptr);

// openBreed with its messages on standard error, the skeleton posed at the
// given animation and frame. Null when the breed cannot be opened or the
// animation cannot be loaded (the user has been told why on standard error).
std::unique_ptr<TBreed> loadBreedForCli(const std::string& command, const std::string& file,
                                        std::optional<int> animation, std::optional<int> frame,
                                        const std::optional<std::u16string>& description = std::nullopt);

}  // namespace furloom::cli
