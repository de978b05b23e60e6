#pragma once
#include <string>

#include "demo/demo_skeleton.h"

namespace furloom::demo {

// The demo breed's description (LNZ text, CR LF line ends). It uses every
// record type, variation groups (one linked), overrides, omissions, moves,
// projections, paint balls, textures in all three modes, the eyelid colour and
// the default scales, so that every part of the editor has something to show.
std::string demoDescription(Species species);

// Names the demo breeds go by.
std::string demoBreedName(Species species);     // "Demo Dog"
inline constexpr const char* kDemoTextureFolder = "demo";
// Breed ID numbers of the demo breeds' sprite records.
int demoBreedId(Species species);

// Textures the demo descriptions name. The first is a file below art\textures
// (the one the textures page adds by default), the second a file in the demo
// breed's texture folder, the third a "BMP" resource of the shared Petz
// library, the fourth a "BMP" resource of the breed file itself.
inline constexpr const char* kHairTextureName = "\\art\\textures\\hair10.bmp";
std::string stripesTextureName(Species species);  // \ptzfiles\dog\demo\demo_stripes.bmp
inline constexpr const char* kPatchTextureName = "demopatch.bmp";
inline constexpr const char* kPatchResourceName = "DEMOPATCH";
inline constexpr const char* kDotsTextureName = "demodots.bmp";
inline constexpr const char* kDotsResourceName = "DEMODOTS";

}  // namespace furloom::demo
