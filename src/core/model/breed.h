#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "description/lnz_line.h"
#include "model/model_view.h"
#include "model/resolve.h"
#include "render/bitmap32.h"

namespace furloom {

class TGLCachedBall;
class TLNZLinez;
class TLNZPaintball;
class tLNZtexturelist;

// What the viewer shows; the main window pushes its set in.
enum DisplayOption : std::uint16_t {
    kShowAddBalls = 0x001,
    kShowLines = 0x002,
    kShowOmittedBalls = 0x004,
    kShowMainBalls = 0x008,
    kShowPaintBalls = 0x010,
    kUseProjections = 0x020,
    kShowTextures = 0x040,
    kShowOutlines = 0x080,
    kShowFuzz = 0x100,
};
inline constexpr std::uint16_t kDefaultDisplayOptions = 507;

// The open breed: its description, resolved against the species' skeleton, with
// the operations the editor's tools, lists and dialogs use, and the refreshes
// that keep the drawn pet in step with the description.
class TBreed : public ResolvingDecoder {
public:
    // Takes ownership of the skeleton (null: a pet without base balls).
    // Empty classes make the editor's entries, which carry drawable objects.
    explicit TBreed(std::unique_ptr<TBaseBallManager> skeleton, CachedBallClass ballClass = {},
                    CachedLineClass lineClass = {});
    ~TBreed() override;

    // "Base ball (n)"; species name their base balls.
    virtual std::string BallName(int n) const;
    // Rebuild, then repaint.
    virtual void Reinit();
    // Positions of the current frame, then repaint.
    virtual void UpdateFrame();
    // Drawable objects refilled from the cached balls and lines, then repaint.
    virtual void UpdateScene();
    // Ball n's drawable object alone refilled (its fields and spots, such as
    // the paint tools' preview), then repaint.
    void UpdateBallScene(int n);

    // The base ball at the end of n's chain of add balls; none when the chain
    // breaks off or runs in a circle.
    std::optional<int> RootBall(int n) const;
    // The name the ball list and menus show.
    std::string DisplayName(int n) const;

    // Lookups: the section, or null when the description has none. Only an
    // append creates one (GetSection), so looking never adds to the text.
    TSection* TextureListSection() const { return FindSection("Texture List"); }
    TSection* MoveSection() const { return FindSection("Move"); }
    TSection* AddBallSection() const { return FindSection("Add Ball"); }
    TSection* ColorInfoOverrideSection() const { return FindSection("Color Info Override"); }
    TSection* BallSizeOverrideSection() const { return FindSection("Ball Size Override"); }
    TSection* OutlineColorOverrideSection() const { return FindSection("Outline Color Override"); }
    TSection* FuzzOverrideSection() const { return FindSection("Fuzz Override"); }
    TSection* LinezSection() const { return FindSection("Linez"); }
    TSection* PaintBallzSection() const { return FindSection("Paint Ballz"); }
    TSection* EyelidColorSection() const { return FindSection("256 Eyelid Color"); }

    TLNZmove* GetMove(int b) const;
    TLNZmove& GetOrAddMove(int b);
    int TextureCount() const;
    tLNZtexturelist* GetTexture(int n) const;
    TLNZLinez* GetLine(int n);
    bool DeleteLine(int n);

    // Every record of every variation (not only those in use) follows the
    // insertion or removal; records that depended on a removed item go.
    void RenumberAll(ReferenceKind kind, int index, bool inserted);
    // Removes add ball n (n >= BallCount()) with everything that depends on it.
    void DeleteAddBall(int n);
    // Removes texture n: references to it become -1, those to later textures
    // move down by one. Returns the removed record, or null (and changes
    // nothing) when there is no texture n. Does not refresh.
    std::unique_ptr<tLNZtexturelist> RemoveTexture(int n);
    // RemoveTexture, then refreshes the picture.
    void DeleteTexture(int n);
    // Makes room for a new ball numbered n.
    void InsertBallNumber(int n) { RenumberAll(ReferenceKind::Ball, n, true); }

    // Loads the image of every texture-list record. A texture that cannot be
    // found is logged ("Couldn't find texture 'name'.") and left without image;
    // any other failure propagates.
    void LoadTextures(const std::filesystem::path& breedFile, const std::function<void(const std::string&)>& log);

    // The view the drawable objects go to; none (the default) draws nothing.
    // Must be set before the first UpdateScene and outlive the model.
    void SetView(ModelView* view) { view_ = view; }
    ModelView* View() const { return view_; }
    // Also switches the projections with kUseProjections.
    void SetDisplayOptions(std::uint16_t options);

    int SelectedPaintBall = -1;
    std::uint16_t DisplayOptions = kDefaultDisplayOptions;
    // The palette colour that balls of colour -1 are drawn in: the game fills
    // them from the pet's genes, which a breed file does not hold. -1 draws
    // them black.
    int GeneticColour = -1;
    int LeftEye = -1;
    int RightEye = -1;
    int LeftIris = -1;
    int RightIris = -1;

protected:
    // The skeleton's standing animation, loaded by the species constructors.
    void loadSkeleton();

    // Lets fur lines go of fur balls that a rebuild freed.
    void AfterRebuild() override;

private:
    // What filling one ball's drawable object needs beyond its cache entry.
    struct SceneFill {
        PaintToolState tools;
        bool painting = false;
        bool addingTool = false;
        std::vector<const TLNZPaintball*> paintBalls;
        TColor32 eyelid = 0;
    };
    SceneFill sceneFill();
    void fillSceneBall(TGLCachedBall& gl, const SceneFill& fill);

    void removeRecord(const TLNZLine* record);
    void repaint();
    // The image of texture n when textures are shown and it has one.
    const TBitmap32* usableTexture(int n) const;
    TColor32 eyelidColour() const;

    std::unique_ptr<TBaseBallManager> skeleton_;
    ModelView* view_ = nullptr;
};

}  // namespace furloom
