#pragma once
#include <memory>
#include <optional>
#include <string>

#include "editing/document/edit_command.h"

namespace furloom {

class TBreed;

// The variations tree's actions as changes of the breed, each naming its
// section, group and variation by position (the tree's node path). A position
// that does not exist raises Error and changes nothing.
//
// Every change keeps the text a reload reads back as the same structure:
// variations of a group are numbered 1, 2, … by position, a variation that
// joins a group gets the name a reload would give it, and the active group
// and variations keep pointing at the same items when others go.
//
// Records of the "Add Ball" and "Texture List" sections that go out of use
// with a removed or cleared variation are deleted as the delete tools delete
// them, the highest number first, so every reference to the balls and
// textures after them follows.

// A new group of one empty variation "Unnamed" at the end of the section.
void addVariationGroup(TBreed& breed, int section);
// A new empty variation "Unnamed" at the end of the group (written first).
void addVariation(TBreed& breed, int section, int group);
// The group and everything in it; a section left without groups gets one
// empty common group, as a reload would give it.
void removeVariationGroup(TBreed& breed, int section, int group);
// The variation and its records; the last variation takes its group with it.
// When the active variation goes, the first of the others becomes active.
void removeVariation(TBreed& breed, int section, int group, int variation);
// Every record of the variation.
void clearVariation(TBreed& breed, int section, int group, int variation);
// An empty name keeps the old one; a name that would read back differently
// raises Error with checkVariationName's message.
void renameVariation(TBreed& breed, int section, int group, int variation, const std::string& name);
void setActiveGroup(TBreed& breed, int section, int group);
void setActiveVariation(TBreed& breed, int section, int group, int variation);
// The answer without surrounding blanks must be one letter A–Z or a–z.
void setLinkLetter(TBreed& breed, int section, int group, const std::string& answer);
// Linking needs a link letter (Error otherwise).
void setLinked(TBreed& breed, int section, int group, bool linked);
// Each section becomes one common group holding the records in use, the
// groups in their order.
void collapseAllVariations(TBreed& breed);
// A group of several variations whose variation in use the user never chose
// (it was chosen at random when the breed was read): collapsing keeps that
// one and drops Dropped records of the others.
struct CollapseLoss {
    std::string Section;
    int Group = 0;
    std::string Kept;  // the kept variation's name
    int Dropped = 0;
};
std::vector<CollapseLoss> randomChoicesCollapseKeeps(TBreed& breed);

// Why a variation name cannot be used, or none when it can (an empty name
// is "keep the old one" and passes).
std::optional<std::string> checkVariationName(const std::string& name);
// The link letter an answer stands for, or none.
std::optional<char> linkLetterOf(const std::string& answer);
bool isLinkLetter(char c);

// The same changes as undoable edits, named as the Edit menu shows them.
std::unique_ptr<DescriptionEdit> addVariationGroupEdit(int section);
std::unique_ptr<DescriptionEdit> addVariationEdit(int section, int group);
std::unique_ptr<DescriptionEdit> removeVariationGroupEdit(int section, int group);
std::unique_ptr<DescriptionEdit> removeVariationEdit(int section, int group, int variation);
std::unique_ptr<DescriptionEdit> clearVariationEdit(int section, int group, int variation);
std::unique_ptr<DescriptionEdit> renameVariationEdit(int section, int group, int variation, std::string name);
std::unique_ptr<DescriptionEdit> setActiveGroupEdit(int section, int group);
std::unique_ptr<DescriptionEdit> setActiveVariationEdit(int section, int group, int variation);
std::unique_ptr<DescriptionEdit> setLinkLetterEdit(int section, int group, std::string answer);
// Sets the letter (when one is given) and links or unlinks in one step.
std::unique_ptr<DescriptionEdit> setLinkedEdit(int section, int group, bool linked,
                                               std::optional<std::string> letterAnswer = {});
std::unique_ptr<DescriptionEdit> collapseAllVariationsEdit();

}  // namespace furloom
