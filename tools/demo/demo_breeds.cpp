/*
 * Builds the text that describes a demo pet, with dog and cat sharing one template. Ball numbers
 * and palette colours come from bodyOf, whose numbers must agree with the pose tables behind
 * demoBallName. demoDescription gathers lines in order, takes the look of the base balls from
 * ballInfo, and joins everything at the end. Order carries meaning: texture numbers are positions
 * in the Texture List, and balls are numbered by the order of their lines.
 */
#include "demo/demo_breeds.h"

#include <array>
#include <sstream>
#include <vector>

#include "demo/demo_textures.h"

namespace furloom::demo {

namespace {

// The ball numbers a description needs, per species.
struct Body {
    int head, snout, jaw, neck, chest, belly, butt, tongue;
    std::array<int, 6> tail;
    std::array<int, 2> ears;      // left and right ear tips
    std::array<int, 2> pseudo;    // the two position-only balls, never drawn
    std::array<std::array<int, 4>, 4> legs;  // top to bottom, front left, front right, hind left, hind right
    int primary, secondary, light, iris;     // palette indices
};

// The initialisers follow Body's field order, so reordering the fields shifts the values here
// without an error. Ball numbers index the skeleton's pose tables: dog 52 is "Head", cat 24 is
// "head". The statics live until the program ends, so the returned reference stays valid.
const Body& bodyOf(Species species) {
    static const Body dog{52, 56, 53, 54, 50, 48, 49, 63,
                          {57, 58, 59, 60, 61, 62},
                          {6, 30},
                          {65, 66},
                          {{{18, 7, 23, 13}, {42, 31, 47, 37}, {19, 16, 0, 12}, {43, 40, 24, 36}}},
                          44, 55, 41, 56};
    static const Body cat{24, 40, 29, 36, 6, 2, 3, 55,
                          {43, 44, 45, 46, 47, 48},
                          {9, 11},
                          {65, 66},
                          {{{38, 12, 63, 22}, {39, 13, 64, 23}, {25, 32, 0, 41}, {26, 33, 1, 42}}},
                          22, 28, 12, 154};
    return species == Species::Dog ? dog : cat;
}

bool has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Folds only A to Z, whatever the locale. The dog table mixes cases ("Tail1", "L ear1") while
// has() compares exactly, so ballInfo searches the lowered name.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

// Texture numbers: positions in the Texture List below.
constexpr int kHair = 0, kStripes = 1, kPatches = 2, kDots = 3;

// One Ballz Info line for a base ball, chosen from what the ball is.
std::string ballInfo(Species species, int ball) {
    const Body& body = bodyOf(species);
    const std::string name = lower(demoBallName(species, ball));
    // These values stand for names that match no test below, such as a snout, a knee or a marker
    // ball; a branch changes only what it names, so ears keep fuzz 4 and outline 1. The first
    // match wins, and because "eyebrow" contains "eye", the eye test has to exclude it or eyebrows
    // would become bare eyeballs.
    int color = body.primary, fuzz = 4, outline = 1, group = 0, texture = kHair;
    if (has(name, "iris")) {
        color = body.iris, fuzz = 0, outline = -1, group = 1, texture = -1;
    } else if (has(name, "eye") && !has(name, "eyebrow")) {
        color = 10, fuzz = 0, outline = 1, group = 1, texture = -1;
    } else if (has(name, "nose") || has(name, "nostril")) {
        color = 39, fuzz = 0, outline = -1, group = 2, texture = -1;
    } else if (has(name, "tongue")) {
        color = 72, fuzz = 0, outline = 0, group = 2, texture = -1;
    } else if (has(name, "whisker")) {
        color = 10, fuzz = 0, outline = -1, group = 2, texture = -1;
    } else if (has(name, "ear") && !has(name, "eyebrow")) {
        color = body.secondary, group = 3, texture = kDots;
    } else if (has(name, "eyebrow")) {
        color = body.secondary, fuzz = 2, group = 3;
    } else if (has(name, "tail")) {
        color = body.primary, group = 4, texture = kPatches;
    } else if (has(name, "chest") || has(name, "belly") || has(name, "chin")) {
        color = body.light, group = 5;
    }
    std::ostringstream line;
    // The ball's number is not written, since the line's position gives it; the name after the
    // semicolon is only a note. Dog ball 57 yields 44, 39, 44, 4, 1, 0, 4, 2 and the note Tail1.
    line << color << ",\t39,\t" << color << ",\t" << fuzz << ",\t" << outline << ",\t0,\t" << group << ",\t"
         << texture << "\t;" << demoBallName(species, ball);
    return line.str();
}

}  // namespace

std::string demoBreedName(Species species) { return species == Species::Dog ? "Demo Dog" : "Demo Cat"; }

// The sprite record stores the ID in 16 bits, so a new number must stay within 0 to 65535.
int demoBreedId(Species species) { return species == Species::Dog ? 6401 : 6402; }

// makeDemoInstallation writes the image to this same place with host separators, so the folder and
// file name must change in both.
std::string stripesTextureName(Species species) {
    return std::string("\\ptzfiles\\") + (species == Species::Dog ? "dog" : "cat") + "\\" + kDemoTextureFolder +
           "\\demo_stripes.bmp";
}

std::string demoDescription(Species species) {
    const Body& b = bodyOf(species);
    const int addBase = kDemoBallCount;  // the first add ball's number
    std::vector<std::string> out;
    auto line = [&](const std::string& text) { out.push_back(text); };
    auto n = [](int v) { return std::to_string(v); };

    line("; " + demoBreedName(species) + ": demo data made by furloom-cli make-demo, not a breed of any game.");
    line("; It uses every kind of record a description can hold, so each part of the editor has work to do.");
    line("");
    line("[Default Scales]");
    line("100   demo pet scale");
    line("100   demo ball scale");
    line("");
    line(";Colour,group");
    line("[256 Eyelid Color]");
    line("#3.A ;Demo dark lids");
    line(n(b.secondary));
    line("#2 ;Demo light lids");
    line(n(b.light));
    line("#1 ;Demo black lids");
    line("39");
    line("##");
    line("");
    line(";Name,argument");
    line("[Texture List]");
    line("; 1 colours the texture with the ball's colour, 0 shows it unchanged,");
    line("; 10 to 149 make that palette colour transparent");
    // These four lines must stay in the order of kHair, kStripes, kPatches and kDots, because
    // balls refer to a texture by its position, counted from 0.
    line(std::string(kHairTextureName) + "  1");
    line(stripesTextureName(species) + "  0");
    // The argument is a palette colour to make transparent, so kPatchKey has to lie in 10 to 149;
    // 0 or 1 would select another mode.
    line(std::string(kPatchTextureName) + "  " + n(kPatchKey));
    line("\"" + std::string(kDotsTextureName) + "\"  1 ;stored in the breed file");
    line("");
    line(";-1 = no outline, 0 = half outline, > 0 = outline thickness");
    line(";Color,outline color,speckle color,fuzz,outline type,size difference,group,texture,ball number");
    line("[Ballz Info]");
    // One line per base ball in rising order; a skipped ball would give its successors the wrong
    // look.
    for (int ball = 0; ball < kDemoBallCount; ++ball) line(ballInfo(species, ball));
    line("");
    line(";Base,x,y,z,color,outline color,speckle color,fuzz,group,outline,ballsize,bodyarea,addGroup,texture");
    line("[Add Ball]");
    // Add balls take their numbers from the order of these lines, starting at addBase. Inserting
    // one shifts those after it, and both the bead's base and the colour override further down use
    // such numbers.
    line("; ball " + n(addBase) + ": a tuft on the head");
    line(n(b.head) + ", 0, -100, 0, " + n(b.secondary) + ", 39, " + n(b.secondary) + ", 4, 0, 1, 53, 0, 0");
    line("; ball " + n(addBase + 1) + ": a tag hanging from the neck, striped");
    line(n(b.neck) + ", 0, 72, -43, 249, 39, 249, 0, 0, 2, 34, 0, 0, " + n(kStripes));
    line("; ball " + n(addBase + 2) + ": a rump ball as big as the butt ball less 72");
    // The fifteenth value, beyond the columns in the heading, names the ball the size is counted
    // from. The dog's butt ball measures 95 * 2.4 = 228, so -72 makes this one 156.
    line(n(b.butt) + ", 0, -60, 48, " + n(b.primary) + ", 39, " + n(b.primary) + ", 4, 0, 1, -72, 0, 0, " +
         n(kHair) + ", " + n(b.butt));
    line("; ball " + n(addBase + 3) + ": a bead on the tag");
    line(n(addBase + 1) + ", 0, 24, 0, 252, 39, 252, 0, 0, 1, 19, 0, 0");
    line("");
    line(";Ball number,x,y,z,(relative ball num)");
    line("[Move]");
    line(n(b.head) + ", 0, -10, 0");
    line(n(b.tongue) + ", 0, 5, -10, " + n(b.jaw) + " ;relative to the jaw");
    line("");
    line(";Anchor,ball,distance");
    line("[Project Ball]");
    line(n(b.head) + ", " + n(b.snout) + ", 110");
    line("");
    line(";Ball number");
    line("[Omissions]");
    // ballInfo gives the two marker balls an ordinary coat, so without these lines they would show
    // as small balls.
    line(n(b.pseudo[0]));
    line(n(b.pseudo[1]));
    line("");
    line(";Ball number,colour,(group),(texture)");
    line("[Color Info Override]");
    line("#2 ;Demo dark ears");
    // The three lines show the row's three lengths: colour alone, colour with group, and colour
    // with group and texture. Groups 3 and 4 repeat what ballInfo gives ears and tail.
    line(n(b.ears[0]) + ", 57");
    line(n(b.ears[1]) + ", 57, 3");
    line(n(b.tail[5]) + ", 57, 4, " + n(kDots));
    line("#1 ;Demo light ears");
    line(n(b.ears[0]) + ", " + n(b.light));
    line(n(b.ears[1]) + ", " + n(b.light));
    line("##");
    line(n(addBase) + ", " + n(b.secondary));
    line("");
    line(";Ball number,Colour");
    line("[Outline Color Override]");
    line(n(b.head) + ", 30");
    line("");
    line(";Ball number,fuzz");
    line("[Fuzz Override]");
    line(n(b.belly) + ", 6");
    line("");
    line(";Ball number,size");
    line("[Ball Size Override]");
    line(n(b.chest) + ", 4");
    line("");
    line(";Ball num,smallest change,biggest change");
    line("[Thin/Fat]");
    line(n(b.belly) + ", -10, 20");
    line("");
    line(";Start ball,end ball,fuzz,colour,left colour,right colour,start thickness,end thickness");
    line("[Linez]");
    for (const auto& leg : b.legs) {
        // Four balls make three lines per leg, top to bottom. Only the first has start thickness
        // -1: the dog's front left leg starts with 18 to 7 at -1, 70, then 7 to 23 at 90, 70.
        for (std::size_t i = 0; i + 1 < leg.size(); ++i) {
            line(n(leg[i]) + ", " + n(leg[i + 1]) + ", 3, " + n(b.primary) + ", 39, 39, " +
                 (i == 0 ? "-1" : "90") + ", 70");
        }
    }
    // Six tail balls make five lines, joining neighbours from base to tip.
    for (std::size_t i = 0; i + 1 < b.tail.size(); ++i) {
        line(n(b.tail[i]) + ", " + n(b.tail[i + 1]) + ", 2, -1, 39, 39, 100, 80");
    }
    line(n(b.neck) + ", " + n(b.head) + ", 3, " + n(b.primary) + ", -1, -1, 100, 100");
    line("");
    line(";Base ball,diameter(% of baseball),direction (x,y,z),colour,outline colour,fuzz,outline,group,texture");
    line("[Paint Ballz]");
    line("#2 ;Demo spots");
    // The directions in this section have length 1, as 0.25 + 0.5 + 0.25 = 1 here; keep that when
    // moving a spot. Negative y points up.
    line(n(b.belly) + ", 40, -0.5, -0.7071068, -0.5, " + n(b.secondary) + ", -1, 2, -1, 0, -1");
    line(n(b.butt) + ", 35, 0.5291503, -0.6, 0.6, " + n(b.secondary) + ", 39, 2, 0, 0, -1");
    line(n(b.chest) + ", 30, 0.6, 0, -0.8, " + n(b.secondary) + ", -1, 2, -1, 0, " + n(kDots));
    // This variation is empty on purpose of the format: choosing it paints no spots, while the
    // blaze after ## belongs to neither variation.
    line("#1 ;Demo plain coat");
    line("##");
    line(n(b.head) + ", 30, 0, -1, 0, 10, -1, 1, -1, 1, -1 ;a blaze on the head");
    line("");
    std::string text;
    // The last line gets its CR LF too, so the text ends with a line break.
    for (const auto& l : out) text += l + "\r\n";
    return text;
}

}  // namespace furloom::demo
