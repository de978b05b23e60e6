#pragma once
#include <memory>
#include <string>

#include "description/record_support.h"

namespace furloom {

// "Ballz Info": the appearance of one base ball; the k-th record in use
// belongs to base ball k.
class TLNZBallinfo : public TypedRecord {
public:
    static std::unique_ptr<TLNZBallinfo> CreateWithText(std::string text) {
        return createRecordWithText<TLNZBallinfo>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 8; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int Color = 0;
    int OutlineColor = 0;
    int SpeckleColor = 0;
    int Fuzz = 0;
    // -1 no outline, 0 half outline, above 0 the outline's thickness.
    int OutlineType = 0;
    int SizeDifference = 0;
    int Group = 0;
    int Texture = 0;
};

// "Add Ball": an extra ball placed at an offset from another ball.
class TLNZAddball : public TypedRecord {
public:
    static std::unique_ptr<TLNZAddball> CreateWithText(std::string text) {
        return createRecordWithText<TLNZAddball>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 15; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    // SizeBall is meaningful only when HasSizeBall; it keeps a negative value
    // as read so that it can be written back in place.
    bool HasSizeBall = false;
    int SizeBall = 0;
    int BaseBall = 0;
    int X = 0;
    int Y = 0;
    int Z = 0;
    int Color = 0;
    int OutlineColor = 0;
    int SpeckleColor = 0;
    int Fuzz = 0;
    int Group = 0;
    int Outline = 0;
    // The size, or what is added to SizeBall's base size when HasSizeBall.
    int BallSize = 0;
    int BodyArea = 0;
    int AddGroup = 0;
    int Texture = 0;
};

// "Paint Ballz": a spot painted on the surface of a ball.
class TLNZPaintball : public TypedRecord {
public:
    static std::unique_ptr<TLNZPaintball> CreateWithText(std::string text) {
        return createRecordWithText<TLNZPaintball>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 11; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int BaseBall = 0;
    // In percent of the base ball's diameter.
    int Diameter = 0;
    // Direction from the base ball's centre to the spot.
    float DirX = 0;
    float DirY = 0;
    float DirZ = 0;
    int Color = 0;
    int OutlineColor = -1;
    int Fuzz = 0;
    int Outline = -1;
    int Group = -1;
    int Texture = -1;
};

// "Move": an offset added to one ball's position.
class TLNZmove : public TypedRecord {
public:
    static std::unique_ptr<TLNZmove> CreateWithText(std::string text) {
        return createRecordWithText<TLNZmove>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 5; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int Ball = 0;
    int X = 0;
    int Y = 0;
    int Z = 0;
    // Carried, renumbered and written; it does not move anything.
    int RelativeBall = 0;
    bool HasRelativeBall = false;
};

// "Project Ball": Ball is placed on the line from Anchor through it, at
// Distance percent of the anchor-to-ball distance.
class tLNZprojection : public TypedRecord {
public:
    static std::unique_ptr<tLNZprojection> CreateWithText(std::string text) {
        return createRecordWithText<tLNZprojection>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 3; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int Ball = 0;
    int Anchor = 0;
    int Distance = 0;
};

}  // namespace furloom
