/*
 * The loader, the breeds it creates and the test share one Journal, which keeps calls in order
 * along with the current frame, animation and display options. A test sets the loader's outcome
 * before a load to pick success or a kind of failure, then reads the journal and lastBreed to see
 * what the window did. Picking ignores the point and returns ball numbers stored in the scene,
 * while prompts are answered from a preset flag.
 */
#pragma once
// A scripted stand-in for the breed model, so that the window's own logic
// (order of messages, failure handling, refreshes) can be checked without it.
#include <QStringList>
#include <memory>
#include <stdexcept>

#include "breed_loader.h"
#include "user_prompts.h"
#include "viewer_widget.h"

namespace furloom::app::testing {

// Held through shared_ptr, so what a breed recorded can still be read after that breed is
// destroyed.
struct Journal {
    QStringList calls;
    int frame = 0;
    int animation = 0;
    int animationCount = 3;
    std::uint16_t displayOptions = 0;
};

class FakeScene : public ViewScene {
public:
    void paint(TBitmap32& buffer, bool) override { paintViewBackground(buffer); }
    std::optional<int> pickBall(int, int, bool includeGhosted, bool) override {
        return includeGhosted ? ghostedBall : ball;
    }
    std::optional<int> pickLine(int, int, bool) override { return std::nullopt; }
    void setViewport(int, int) override {}
    std::optional<int> ball;
    std::optional<int> ghostedBall;
};

class FakeBreed : public OpenBreed {
public:
    FakeBreed(std::shared_ptr<Journal> journal, bool cat) : journal_(std::move(journal)), cat_(cat) {}
    bool isCat() const override { return cat_; }
    void setDisplayOptions(std::uint16_t options) override {
        journal_->displayOptions = options;
        journal_->calls << QStringLiteral("options %1").arg(options);
    }
    void reinit() override { note("reinit"); }
    void updateScene() override { note("updateScene"); }
    void updateFrame() override { note("updateFrame"); }
    // Frame changes move the counter but add no entry to calls, so a test checks them through
    // frame.
    void nextFrame() override { ++journal_->frame; }
    void setFrame(int frame) override { journal_->frame = frame; }
    void loadAnimation(int animation) override {
        journal_->animation = animation;
        note(QStringLiteral("loadAnimation %1").arg(animation));
    }
    int currentAnimation() const override { return journal_->animation; }
    int animationCount() const override { return journal_->animationCount; }
    int ballCount() const override { return 67; }
    QString displayName(int ball) const override { return QStringLiteral("ball %1").arg(ball); }
    void setSelectedPaintBall(int index) override { note(QStringLiteral("selectedPaintBall %1").arg(index)); }
    // Points into this object, so it is valid only as long as the breed lives.
    ViewScene* viewScene() override { return &scene; }

    FakeScene scene;

private:
    void note(const QString& call) { journal_->calls << call; }
    std::shared_ptr<Journal> journal_;
    bool cat_;
};

class FakeLoader : public BreedLoader {
public:
    // InUse and ReadFails end the load in readDescription, by nullopt and by an exception;
    // DescriptionBroken passes that step and throws from createBreed.
    enum class Outcome { Loads, InUse, ReadFails, DescriptionBroken };

    explicit FakeLoader(std::shared_ptr<Journal> journal) : journal_(std::move(journal)) {}

    std::optional<std::vector<std::string>> readDescription(const QString&) override {
        if (outcome == Outcome::InUse) return std::nullopt;
        if (outcome == Outcome::ReadFails) throw std::runtime_error("the file is not a breed file");
        return std::vector<std::string>{"[Ballz Info]"};
    }
    std::unique_ptr<OpenBreed> createBreed(bool dog, const std::vector<std::string>&, const QString&,
                                           const ParseProblemHandler& onParseError,
                                           const std::function<void(const QString&)>& log) override {
        journal_->calls << (dog ? QStringLiteral("create dog") : QStringLiteral("create cat"));
        auto breed = std::make_unique<FakeBreed>(journal_, !dog);
        // Both callbacks run before the outcome is tested, so even a load that then throws has
        // reported one parse problem and one log message.
        onParseError(2, QString(), QStringLiteral("unknown section"), 12);
        log(QStringLiteral("Couldn't find texture 'fur.bmp'."));
        if (outcome == Outcome::DescriptionBroken) throw std::runtime_error("damaged description");
        // Distinct numbers show which flag reached pickBall: 3 without ghosted balls, 5 with them.
        breed->scene.ball = 3;
        breed->scene.ghostedBall = 5;
        // Not owning: the caller gets the breed, and this pointer dangles once the caller destroys
        // it. A creation that throws leaves the previous value here.
        lastBreed = breed.get();
        return breed;
    }

    Outcome outcome = Outcome::Loads;
    FakeBreed* lastBreed = nullptr;

private:
    std::shared_ptr<Journal> journal_;
};

// Answers the window's message boxes and records them.
class RecordingPrompts : public UserPrompts {
public:
    void information(QWidget*, const QString& text) override { shown << text; }
    bool warningWithHelp(QWidget*, const QString& text) override {
        shown << text;
        return chooseHelp;
    }
    QStringList shown;
    // The answer warningWithHelp gives until a test changes it.
    bool chooseHelp = false;
};

}  // namespace furloom::app::testing
