#include "pet_picture.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editing/document/framing.h"
#include "model/model_view.h"
#include "picture/lanczos_resample.h"
#include "render/scene_renderer.h"

namespace furloom::cli {

namespace {

TGr3Dscene& sceneOf(TBreed& breed) { return breed.View()->scene(); }

// A picture of the scene's objects over a plain background.
void drawObjects(TGr3Dscene& scene, TGr3DCamera& camera, TBitmap32& picture) {
    SceneRenderer renderer;
    renderer.Scene = &scene;
    renderer.Camera = &camera;
    renderer.PaintObjects(picture);
}

// Every object is blended over what lies below it, so drawing the same objects
// over black and over white tells how much of the background shows through
// each pixel: that is the pet's transparency there, and its colour is what it
// added over black.
TBitmap32 separateFromBackground(const TBitmap32& onBlack, const TBitmap32& onWhite) {
    TBitmap32 out(onBlack.width(), onBlack.height());
    for (int y = 0; y < out.height(); ++y) {
        const TColor32* b = onBlack.row(y);
        const TColor32* w = onWhite.row(y);
        TColor32* o = out.row(y);
        for (int x = 0; x < out.width(); ++x) {
            const int through = (int(redOf(w[x])) - redOf(b[x]) + int(greenOf(w[x])) - greenOf(b[x]) +
                                 int(blueOf(w[x])) - blueOf(b[x])) / 3;
            const int alpha = std::clamp(255 - through, 0, 255);
            if (alpha == 0) continue;
            auto unmix = [alpha](int c) { return static_cast<std::uint8_t>(std::min(255, (c * 255 + alpha / 2) / alpha)); };
            o[x] = makeColor32(unmix(redOf(b[x])), unmix(greenOf(b[x])), unmix(blueOf(b[x])),
                               static_cast<std::uint8_t>(alpha));
        }
    }
    return out;
}

}  // namespace

void showBreed(TBreed& breed, std::uint16_t displayOptions) {
    breed.SetDisplayOptions(displayOptions);
    breed.Reinit();
    breed.UpdateScene();
    breed.UpdateFrame();
}

TGr3DCamera orbitCamera(const TBreed& breed, int width, int height, const OrbitView& orbit) {
    // The editor's orbit camera, around the framed pet unless told otherwise.
    const PetFraming framing = framePet(breed, width, height);
    const TVector3 centre = orbit.target.value_or(framing.Target);
    const double d = orbit.distance ? static_cast<double>(*orbit.distance) : framing.Distance;
    const float azimuth = orbit.azimuth;
    const float elevation = orbit.elevation;
    TGr3DCamera camera;
    camera.SetViewport(width, height);
    placeOrbitCamera(camera, centre, d, elevation, azimuth);
    return camera;
}

TBitmap32 drawPet(TBreed& breed, TGr3DCamera camera, int width, int height) {
    SceneRenderer renderer;
    renderer.Scene = &sceneOf(breed);
    renderer.Camera = &camera;
    TBitmap32 picture(width, height);
    renderer.Paint(picture);
    return picture;
}

TBitmap32 drawPetCutOut(TBreed& breed, const OrbitView& orbit, int size) {
    // Drawn at twice the size, so that the scaling down smooths the edges of
    // the balls; the framing leaves room around the pet, cut away below.
    const int side = std::clamp(size * 2, 64, 2048);
    TGr3DCamera camera = orbitCamera(breed, side, side, orbit);
    TBitmap32 onBlack(side, side, makeColor32(0, 0, 0));
    TBitmap32 onWhite(side, side, makeColor32(255, 255, 255));
    drawObjects(sceneOf(breed), camera, onBlack);
    drawObjects(sceneOf(breed), camera, onWhite);
    const TBitmap32 pet = separateFromBackground(onBlack, onWhite);
    int left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
        const TColor32* row = pet.row(y);
        for (int x = 0; x < side; ++x) {
            if (alphaOf(row[x]) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return TBitmap32(size, size);
    const int w = right - left + 1, h = bottom - top + 1;
    TBitmap32 cut(w, h);
    for (int y = 0; y < h; ++y) std::copy_n(pet.row(top + y) + left, w, cut.row(y));
    const double scale = static_cast<double>(size) / std::max(w, h);
    const int outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int outH = std::max(1, static_cast<int>(std::lround(h * scale)));
    return resampleLanczos(cut, outW, outH);
}

}  // namespace furloom::cli
