/*
 * Builds hand-made skeletons in memory and feeds description text to documents, so that tests can
 * state their balls directly. A sketch is encoded into header and animation bytes, handed to a
 * memory source and read back by the ball manager, so a test gets its balls by way of the encoded
 * form. Reports are collected through a callback, which has to be attached before the text is
 * loaded.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "description/parse_report.h"
#include "description/text_utils.h"
#include "model/animation_source.h"
#include "model/animation_writer.h"
#include "model/base_ball_manager.h"
#include "model/breed.h"

namespace furloom::test {

// A hand-made skeleton: one animation of one frame; ball i has size sizes[i]
// and sits at positions[i] (missing positions are the origin).
struct SkeletonSketch {
    // Decides the number of balls; positions beyond it are ignored.
    std::vector<std::uint16_t> sizes;
    std::vector<std::array<std::int16_t, 3>> positions;
    // Each frame gets the same positions, so more frames add length but no movement.
    int frames = 1;
};

inline std::unique_ptr<TBaseBallManager> makeSkeleton(const SkeletonSketch& sketch, const std::string& species = "DOG",
                                                      bool load = true) {
    SkeletonData data;
    data.ballSizes = sketch.sizes;
    std::vector<AnimationFrame> frames(static_cast<std::size_t>(sketch.frames));
    for (auto& frame : frames) {
        frame.balls.resize(sketch.sizes.size());
        for (std::size_t i = 0; i < sketch.positions.size() && i < frame.balls.size(); ++i) {
            frame.balls[i].X = sketch.positions[i][0];
            frame.balls[i].Y = sketch.positions[i][1];
            frame.balls[i].Z = sketch.positions[i][2];
        }
    }
    // A copy, because the same frames are encoded once more below as the animation's own data.
    data.animations.push_back(frames);
    auto source = std::make_unique<MemoryAnimationSource>();
    source->setHeader(species, encodeBHD(data));
    source->setAnimation(species, 0, encodeBDT(frames, sketch.sizes.size()));
    auto skeleton = std::make_unique<TBaseBallManager>(std::move(source), species);
    if (load) {
        skeleton->LoadHeader();
        skeleton->LoadAnimation(0);
    }
    return skeleton;
}

// n balls of size 10 at (10 i, 0, 0).
inline SkeletonSketch rowOfBalls(int n, std::uint16_t size = 10) {
    SkeletonSketch s;
    for (int i = 0; i < n; ++i) {
        s.sizes.push_back(size);
        // The step stays 10 whatever the size, so only the default size matches the spacing.
        s.positions.push_back({static_cast<std::int16_t>(10 * i), 0, 0});
    }
    return s;
}

struct Report {
    ParseErrorKind kind;
    std::string section;
    std::string message;
};

// Collects the reports a breed sends through its document callback.
inline std::shared_ptr<std::vector<Report>> recordReports(TLNZDecoder& doc) {
    // Shared with the callback, so the list lives as long as either the caller or the document
    // holds it.
    auto reports = std::make_shared<std::vector<Report>>();
    doc.OnParseError = [reports](ParseErrorKind kind, const std::string& section, const std::string& message, int) {
        reports->push_back({kind, section, message});
    };
    return reports;
}

inline void load(TLNZDecoder& doc, const std::string& text) { doc.LoadFromStrings(splitIntoLines(text)); }

}  // namespace furloom::test
