#pragma once
#include <vector>

#include "render/scene.h"

namespace furloom {

class TLNZPaintball;

// The paint tools' state that decides which spots a ball shows while the user
// paints (trial spots before they are placed, the ghosting of other balls).
struct PaintToolState {
    enum class Tool { Other, AddPaintBall, AddTattoo };
    enum class Location { First, Second };

    // The paint-ball tool family is the current tool category.
    bool PaintToolsActive = false;
    // -1 when no ball is selected.
    int SelectedBall = -1;
    Tool CurrentTool = Tool::Other;
    // Where the current adding tool's location box puts the trial spots: before
    // (first entry) or after (second entry) the ball's own.
    Location TrialLocation = Location::First;
    // The spots the tool shows before they are placed; not owned.
    std::vector<const TLNZPaintball*> TrialPaintBalls;
};

// How the breed model reaches what shows it: the scene that holds its drawable
// objects, the repaint of the viewer, and the paint tools' state. The editor's
// main window implements it; tests and the command line use their own.
class ModelView {
public:
    virtual ~ModelView() = default;
    // The scene the model's drawable objects live in; it must outlive them.
    virtual TGr3Dscene& scene() = 0;
    virtual void repaint() = 0;
    virtual PaintToolState paintToolState() const = 0;
};

// The view where no window is (the command line, tests, fuzz targets): it
// holds the scene, does nothing on a repaint and reports the paint tools'
// state it is given.
class SceneView : public ModelView {
public:
    TGr3Dscene& scene() override { return scene_; }
    void repaint() override {}
    PaintToolState paintToolState() const override { return tools; }

    PaintToolState tools;

private:
    TGr3Dscene scene_;
};

}  // namespace furloom
