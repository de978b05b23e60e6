#pragma once
#include <cstdint>
#include <optional>

#include "model/breed.h"
#include "render/bitmap32.h"
#include "render/camera.h"
#include "render/vector3.h"

namespace furloom::cli {

// Where the camera is: the editor's orbit around a target, by default around
// the framed pet from the distance that shows all of it.
struct OrbitView {
    float azimuth = 0.0f;
    float elevation = 0.0f;
    std::optional<float> distance;
    std::optional<TVector3> target;
};

// The view of thumbnails and contact sheets: from the front left and a little
// above, where a pet shows its face, body and legs at once.
inline OrbitView portraitView() {
    OrbitView view;
    view.azimuth = 0.6f;
    view.elevation = 0.2f;
    return view;
}

// Resolves the breed into drawable objects in its view with the display
// options, posed in the skeleton's current frame.
void showBreed(TBreed& breed, std::uint16_t displayOptions);

// The camera of a width x height view of the breed's current frame.
TGr3DCamera orbitCamera(const TBreed& breed, int width, int height, const OrbitView& orbit);

// The breed as the editor's viewer shows it (its background, no frame-rate
// text), width x height.
TBitmap32 drawPet(TBreed& breed, TGr3DCamera camera, int width, int height);

// The breed alone on a transparent background, cut to the pet and scaled so
// that its larger side is size pixels (the smaller keeps the proportion). A
// pet that draws nothing gives a transparent size x size picture.
TBitmap32 drawPetCutOut(TBreed& breed, const OrbitView& orbit, int size);

}  // namespace furloom::cli
