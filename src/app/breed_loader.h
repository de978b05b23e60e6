#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QString>

namespace furloom::app {

class ViewScene;

// The window's view of the open breed model: the refreshes and the animation
// it drives. The breed model provides the implementation.
class OpenBreed {
public:
    virtual ~OpenBreed() = default;
    virtual bool isCat() const = 0;
    virtual void setDisplayOptions(std::uint16_t options) = 0;
    virtual void reinit() = 0;
    virtual void updateScene() = 0;
    virtual void updateFrame() = 0;
    virtual void nextFrame() = 0;
    virtual void setFrame(int frame) = 0;
    virtual void loadAnimation(int animation) = 0;
    virtual int currentAnimation() const = 0;
    virtual int animationCount() const = 0;
    virtual int ballCount() const = 0;
    virtual QString displayName(int ball) const = 0;
    // The paint ball highlighted for deletion, -1 for none.
    virtual void setSelectedPaintBall(int index) = 0;
    // What the viewer shows for this breed.
    virtual ViewScene* viewScene() = 0;
};

// The description problems of Report parse problem: kind 0 error, 1 hint, 2 warning.
using ParseProblemHandler = std::function<void(int kind, const QString& section, const QString& message, int line)>;

// The steps of loading that need the resource layer and the breed model.
class BreedLoader {
public:
    virtual ~BreedLoader() = default;
    // The description lines of the breed file; nothing when the game holds the
    // file open. Other failures are raised.
    virtual std::optional<std::vector<std::string>> readDescription(const QString& path) = 0;
    // A new TDog or TCat with the lines given to it (problems reported as they
    // are found) and its textures loaded (missing ones reported through log).
    virtual std::unique_ptr<OpenBreed> createBreed(bool dog, const std::vector<std::string>& lines,
                                                   const QString& path, const ParseProblemHandler& onParseError,
                                                   const std::function<void(const QString&)>& log) = 0;
};

}  // namespace furloom::app
