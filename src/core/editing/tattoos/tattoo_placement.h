#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "description/ball_records.h"
#include "editing/tattoos/tattoo.h"

namespace furloom {

class ResolvingDecoder;
class tvariation;

// Where placed spots go among the ball's own: before them (drawn on top) or
// after them (drawn underneath).
enum class TattooLocation { OnTop, Underneath };

// The settings of the "Add tattoo to ball" page.
struct TattooPlacement {
    int RotateLR = 0;     // -100..100: a full turn around the y axis at ±100
    int RotateUD = 0;     // -100..100: half a turn toward or away from +y at ±100
    int Spread = 100;     // 10..300, percent of both spherical angles
    int Fatness = 100;    // 10..300, percent of each diameter
    bool ChangeColour = false;
    int Colour = -1;      // the picker's value; -1 (no colour) keeps each spot's own
    TattooLocation Location = TattooLocation::OnTop;
};

// The direction of one spot after rotation and spread: the spherical angles of
// the normalised direction (azimuth from +x toward +z, angle from +y) scaled by
// spread and turned by the two rotations; a zero direction stays as it is.
void turnTattooDirection(float& x, float& y, float& z, const TattooPlacement& settings);

// The trial paint balls of the tattoo on ball: copies of its spots turned,
// spread, fattened and recoloured as settings say, in the tattoo's order.
std::vector<std::unique_ptr<TLNZPaintball>> buildTrialTattoo(const TTattoo& tattoo, const TattooPlacement& settings,
                                                             int ball);

// A tattoo of every paint ball in use on ball (each group's variation in use,
// in order), with BaseBall 0. The description is not changed.
TTattoo tattooFromBall(const ResolvingDecoder& description, int ball);

// Where Place put the spots: Count records from First in Target, the variation
// that takes new "Paint Ballz" records.
struct PlacedTattoo {
    tvariation* Target = nullptr;
    int First = 0;
    int Count = 0;
};

// Moves the trial records into the "Paint Ballz" section's active lines as one
// block in their order: at the front for OnTop, at the end for Underneath. The
// section is made when the description has none. The caller refreshes the
// model (Reinit) afterwards.
PlacedTattoo placeTattoo(ResolvingDecoder& description, std::vector<std::unique_ptr<TLNZPaintball>> trial,
                         TattooLocation location);
// Takes the placed block out again (undo), returning the records so that a
// redo can place them once more.
std::vector<std::unique_ptr<TLNZPaintball>> takePlacedTattoo(const PlacedTattoo& placed);

// The page's label after picking fileName: the file name without folder and
// extension, or "Selected tattoo: <name> by "<author>"" with an author.
std::string tattooLabelText(const std::filesystem::path& fileName, const std::string& author);

// The address the website link opens: unchanged when it starts with "http://"
// or "https://" (any letter case), else with "http://" in front.
std::string tattooWebsiteAddress(const std::string& website);

// The refusal when the selected ball has no paint balls to save.
inline constexpr const char* kNoPaintBallsToSaveMessage =
    "This ball has no paint balls to save as a tattoo.";

// Log lines of placing and saving.
std::string tattooPlacedLogLine(const std::string& tattooName, int count, int ball, TattooLocation location);
std::string tattooSavedLogLine(const std::filesystem::path& fileName, int count, int ball);

}  // namespace furloom
