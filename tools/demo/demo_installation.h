#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "demo/demo_skeleton.h"

namespace furloom::demo {

// The loose animation the demo keeps outside the Dogz library, so that the
// loose-file path is used: ptzfiles/dog/DOG211.bdt (prancing).
inline constexpr int kLooseDogAnimation = 211;

// Writes a complete game-like installation of generation 5 into dir (created
// when missing; files already there are replaced):
//   resource/petz 5 rez.dll   shared library, "BMP" DEMOPATCH
//   resource/dogz 5 rez.dll   "BHD" DOG, "BDT" DOG0 .. DOG210
//   resource/catz 5 rez.dll   "BHD" CAT, "BDT" CAT0 .. CAT211
//   ptzfiles/dog/DOG211.bdt   the loose animation
//   art/textures/hair10.bmp, ptzfiles/{dog,cat}/demo/demo_stripes.bmp
//   resource/dogz/demo.dog, resource/catz/demo.cat   the demo breeds
// Every run writes the same bytes. Raises Error (IoError) on failure.
void makeDemoInstallation(const std::filesystem::path& dir);

// One "LNZ" resource of a breed file.
struct DemoDescription {
    std::string Name;
    std::string Text;
};
// A breed file made as the demo breeds are (sprite record with id, string
// table with name and the demo texture folder, the "BMP" texture) holding the
// given descriptions. Raises Error on failure.
void writeDemoBreedFile(const std::filesystem::path& path, Species species,
                        const std::vector<DemoDescription>& descriptions, int id, const std::string& name);

}  // namespace furloom::demo
