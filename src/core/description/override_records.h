#pragma once
#include <memory>
#include <string>

#include "description/record_support.h"

namespace furloom {

// A record that names one ball and sets one value for it; the removal of that
// ball removes the record. The shared shape of the override, omission and
// thin/fat records.
class BallRecord : public TypedRecord {
public:
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    int Ball = 0;

protected:
    BallRecord() = default;
};

// "Color Info Override": a ball's colour, and optionally its group and
// texture, replacing those of its own record.
class TLNZColourOverride : public BallRecord {
public:
    static std::unique_ptr<TLNZColourOverride> CreateWithText(std::string text) {
        return createRecordWithText<TLNZColourOverride>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 4; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
    // Also follows the texture list: a removed texture becomes -1 (none), as
    // in the ball records, rather than silently naming the next texture.
    bool Renumber(ReferenceKind kind, int index, bool inserted) override;

    bool HasGroup = false;
    bool HasTexture = false;
    int Color = 0;
    int Group = 0;
    int Texture = 0;
};

// "Outline Color Override".
class TLNZOutlineoverride : public BallRecord {
public:
    static std::unique_ptr<TLNZOutlineoverride> CreateWithText(std::string text) {
        return createRecordWithText<TLNZOutlineoverride>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 2; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    int Color = 0;
};

// "Fuzz Override".
class TLNZfuzzoverride : public BallRecord {
public:
    static std::unique_ptr<TLNZfuzzoverride> CreateWithText(std::string text) {
        return createRecordWithText<TLNZfuzzoverride>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 2; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    int Fuzz = 0;
};

// "Ball Size Override".
class TLNZballsizeoverride : public BallRecord {
public:
    static std::unique_ptr<TLNZballsizeoverride> CreateWithText(std::string text) {
        return createRecordWithText<TLNZballsizeoverride>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 2; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    int Size = 0;
};

// "Omissions": a ball that is not drawn.
class TLNZOmissions : public BallRecord {
public:
    static std::unique_ptr<TLNZOmissions> CreateWithText(std::string text) {
        return createRecordWithText<TLNZOmissions>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 1; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;
};

// "Thin/Fat": how far a ball may shrink and grow; carried, not used.
class TLNZThinfat : public BallRecord {
public:
    static std::unique_ptr<TLNZThinfat> CreateWithText(std::string text) {
        return createRecordWithText<TLNZThinfat>(std::move(text));
    }
    static std::string HeaderComment();

    std::string GetDescription() const override;
    void ParseText(std::string_view text) override;
    std::size_t KnownFieldCount() const override { return 3; }
    void WriteText(std::string& out) const override;
    std::uint64_t FieldsDigest() const override;

    int SmallestChange = 0;
    int BiggestChange = 0;
};

}  // namespace furloom
