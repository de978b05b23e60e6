// The description text applied as it is typed, in the editor on the offscreen
// platform: one keystroke on the user-interface thread (live on, and live off
// as its baseline), and keystroke to redraw (the keystroke, the parse on the
// worker thread, the edit with the pet's refreshes, one paint of the viewer;
// the pause in typing that starts it is left out), next to parsing the same
// text alone. On the demo dog grown to 271 balls and to a description of
// 2,000 lines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUndoStack>

#include <filesystem>
#include <memory>
#include <string>

#include "demo/demo_installation.h"
#include "demo_bench_breed.h"
#include "document/document_manager.h"
#include "document/editor_breed.h"
#include "editing/document/description_text_edit.h"
#include "pages/description_text_page.h"
#include "pages/live_text_parser.h"
#include "pages/side_pages.h"
#include "view/viewer_widget.h"
#include "window/main_window.h"

namespace {

using furloom::app::DescriptionTextPage;
using furloom::app::MainWindow;

int lineCount(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

// A window showing the demo dog, grown by add balls to 271 balls (lines 0) or
// until its description has the lines asked for.
class Editor {
public:
    explicit Editor(int lines) {
        furloom::demo::makeDemoInstallation(std::filesystem::path(dir_.path().toStdString()));
        window_.useDemoInstallation(dir_.path());
        window_.resize(913, 696);
        window_.show();
        window_.openFile(dir_.filePath(QStringLiteral("resource/dogz/demo.dog")));
        auto& documents = *window_.findChild<furloom::app::DocumentManager*>();
        const int now = lineCount(documents.breed()->document().descriptionText());
        const int extra = lines == 0 ? furloom::bench::kExtraAddBalls : std::max(0, lines - now);
        documents.push(std::make_unique<furloom::DescriptionEdit>(
            "Grow", furloom::kRefreshAll, [extra](furloom::TBreed& b) { furloom::bench::addChainedAddBalls(b, extra); }));
        page_ = window_.findChild<furloom::app::SidePages*>()->textPage();
        window_.findChild<furloom::app::SidePages*>()->setCurrentWidget(page_);
        page_->setLive(true, 300);
        QApplication::processEvents();
        text_ = documents.breed()->document().descriptionText();
        balls_ = documents.breed()->model().BallCount() + documents.breed()->model().AddBallCount();
        documents_ = &documents;
        // Typing goes into a comment of its own at the end.
        QTextCursor end(page_->editor()->document());
        end.movePosition(QTextCursor::End);
        page_->editor()->setTextCursor(end);
        type(QStringLiteral("\n; typed "));
        redraw();
    }

    void type(const QString& what) { page_->editor()->textCursor().insertText(what); }
    // The pause ends now; returns once the text is applied and the pet drawn.
    void redraw() {
        QEventLoop wait;
        QObject::connect(page_, &DescriptionTextPage::liveTextHandled, &wait, &QEventLoop::quit);
        page_->liveParser().flush();
        wait.exec();
        window_.findChild<furloom::app::ViewerWidget*>()->repaint();
    }

    DescriptionTextPage& page() { return *page_; }
    const std::string& text() const { return text_; }
    int balls() const { return balls_; }
    // Steps of the history: the growth and the typing, one burst.
    int steps() const { return documents_->undoStack()->count(); }

private:
    QTemporaryDir dir_;
    MainWindow window_{MainWindow::Services{}};
    DescriptionTextPage* page_ = nullptr;
    furloom::app::DocumentManager* documents_ = nullptr;
    std::string text_;
    int balls_ = 0;
};

void counters(benchmark::State& state, const Editor& editor) {
    state.counters["lines"] = lineCount(editor.text());
    state.counters["balls"] = editor.balls();
}

void BM_ParseOnly(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(furloom::parseDescriptionText(editor.text()).Sections.get());
    counters(state, editor);
}

void BM_Keystroke(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    editor.page().setLive(state.range(1) != 0, 300);
    for (auto _ : state) {
        editor.type(QStringLiteral("x"));
        QApplication::processEvents();
    }
    editor.page().liveParser().cancel();
    counters(state, editor);
}

void BM_KeystrokeToRedraw(benchmark::State& state) {
    Editor editor(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        editor.type(QStringLiteral("x"));
        editor.redraw();
    }
    counters(state, editor);
    state.counters["steps"] = editor.steps();
}

BENCHMARK(BM_ParseOnly)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Keystroke)->ArgNames({"lines", "live"})->Args({0, 0})->Args({0, 1})->Args({2000, 0})->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_KeystrokeToRedraw)->Arg(0)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
