// From "Open" to the first painted frame of the demo dog in the editor, on
// the offscreen platform: the whole load (resource read, parse, skeleton,
// textures, resolution, scene) and one paint of the viewer, against the core's
// own load of the same breed measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <filesystem>
#include <memory>

#include "breedfile/installation.h"
#include "demo/demo_installation.h"
#include "window/main_window.h"
#include "model/breed_file.h"
#include "view/viewer_widget.h"

namespace {

struct Demo {
    Demo() {
        furloom::demo::makeDemoInstallation(std::filesystem::path(dir.path().toStdString()));
        breed = dir.filePath(QStringLiteral("resource/dogz/demo.dog"));
    }
    QTemporaryDir dir;
    QString breed;
};

Demo& demo() {
    static Demo d;
    return d;
}

void BM_CoreLoadOnly(benchmark::State& state) {
    auto installation = std::make_unique<furloom::GameInstallation>(
        std::array<std::filesystem::path, 4>{{{}, {}, {}, std::filesystem::path(demo().dir.path().toStdString())}},
        std::make_unique<furloom::NoGameRegistry>());
    installation->detect();
    furloom::GameInstallation::setCurrent(std::move(installation));
    const std::filesystem::path path = demo().breed.toStdString();
    for (auto _ : state) {
        furloom::BreedFileLoad how;
        auto breed = furloom::loadBreedFile(path, how);
        benchmark::DoNotOptimize(breed.get());
    }
}
BENCHMARK(BM_CoreLoadOnly)->Unit(benchmark::kMillisecond);

void BM_OpenToFirstFrame(benchmark::State& state) {
    furloom::app::MainWindow window(furloom::app::MainWindow::Services{});
    window.useDemoInstallation(demo().dir.path());
    window.resize(913, 696);
    window.show();
    for (auto _ : state) {
        window.openFile(demo().breed);
        window.findChild<furloom::app::ViewerWidget*>()->repaint();
    }
}
BENCHMARK(BM_OpenToFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
