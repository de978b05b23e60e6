#pragma once
#include <memory>
#include <string>

#include "description/record_support.h"
#include "render/bitmap32.h"

namespace furloom {

// "Linez": a fur line drawn between two balls.
class TLNZLinez : public TypedRecord {
public:
    static std::unique_ptr<TLNZLinez> CreateWithText(std::string text) {
        return createRecordWithText<TLNZLinez>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 8; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int StartBall = 0;
    int EndBall = 0;
    int Fuzz = 0;
    int Color = 0;
    int LeftColor = 0;
    int RightColor = 0;
    // Percent of the full width; a -1 in the text reads as 100.
    int StartThickness = 0;
    int EndThickness = 0;
};

// A whisker line of a cat. No section holds these; the cat model makes them.
class TLNZWhiskers : public TypedRecord {
public:
    static std::unique_ptr<TLNZWhiskers> CreateWithText(std::string text) {
        return createRecordWithText<TLNZWhiskers>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 3; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int StartBall = 0;
    int EndBall = 0;
    int Color = -1;
};

// "256 Eyelid Color".
class TLNZEyelidcolour : public TypedRecord {
public:
    static std::unique_ptr<TLNZEyelidcolour> CreateWithText(std::string text) {
        return createRecordWithText<TLNZEyelidcolour>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 1; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    int Color = 0;
};

// "Texture List": one texture of the breed, numbered by its position among
// the records in use.
class tLNZtexturelist : public TypedRecord {
public:
    static std::unique_ptr<tLNZtexturelist> CreateWithText(std::string text) {
        return createRecordWithText<tLNZtexturelist>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 2; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    // Fills Bitmap with the image Name stands for, looked up beside the breed
    // file at breedPath and in the game's folders; raises ETexturenotfound.
    // Defined with the game-installation code, which the description does not
    // depend on.
    void LoadTexture(const std::string& breedPath);

    // As written in the description, e.g. "\art\textures\hair10.bmp".
    std::string Name;
    TBitmap32 Bitmap;
    int Argument = 0;
};

}  // namespace furloom
