// Speed of the drill at 10^3 to 10^6 vocabulary lines per file: loading both files, gathering the
// row of letters, one question cycle, the Subset sample, and pressing "Verbs" in the vocabulary
// viewer until its rows are drawn. The vocabularies are made by makevocab into
// $QUENDRIL_BENCH_DATA/<lines>/.
#include "core/drill.h"
#include "core/letters.h"
#include "platform/random.h"
#include "quendril.h"
#include "support/memoryview.h"
#include "vocabularyeditor.h"
#include "vocabularytablemodel.h"
#include "winquendril.h"
#include "winshowvocab.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPixmap>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

using quendril::Drill;
using quendril::ExerciseView;

std::filesystem::path dataFolder(std::int64_t lines) {
    const char* root = std::getenv("QUENDRIL_BENCH_DATA");
    if (!root)
        throw std::runtime_error("QUENDRIL_BENCH_DATA is not set");
    return std::filesystem::path(root) / std::to_string(lines);
}

struct LoadedDrill {
    explicit LoadedDrill(std::int64_t lines)
        : drill(view, random, dataFolder(lines)) {
        if (const auto error = drill.Init())
            throw std::runtime_error(error->message());
    }
    quendril::test::MemoryView view;
    quendril::SystemRandom random;
    Drill drill;
};

void LoadBothFiles(benchmark::State& state) {
    LoadedDrill loaded(state.range(0));
    for (auto _ : state) {
        loaded.drill.listNouns.clear();
        loaded.drill.listVerbs.clear();
        if (loaded.drill.LoadVocabFiles())
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded.drill.listVerbs.size());
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

// The row of letters beyond ASCII, gathered from the loaded lists after every load.
void LettersToOffer(benchmark::State& state) {
    LoadedDrill loaded(state.range(0));
    for (auto _ : state) {
        const auto letters = quendril::lettersToOffer(loaded.drill.listNouns,
                                                      loaded.drill.listVerbs, loaded.drill.tab);
        benchmark::DoNotOptimize(letters.size());
    }
    state.SetItemsProcessed(state.iterations() * 2 * state.range(0));
}

// A new exercise, its answer revealed, and that answer judged.
void QuestionCycle(benchmark::State& state) {
    LoadedDrill loaded(state.range(0));
    for (auto _ : state) {
        loaded.drill.GetQuestion();
        loaded.drill.CheckQuestion(true);
        if (!loaded.drill.CheckQuestion(false))
            state.SkipWithError("the revealed answer was judged wrong");
    }
}

void PickRandomWords(benchmark::State& state) {
    LoadedDrill loaded(state.range(0));
    const auto verbs = loaded.drill.listVerbs;
    const auto nouns = loaded.drill.listNouns;
    for (auto _ : state) {
        state.PauseTiming();
        loaded.drill.listVerbs = verbs;
        loaded.drill.listNouns = nouns;
        state.ResumeTiming();
        loaded.drill.PickRandomWords(5);
    }
}

// From the press of "Verbs" until the visible rows are painted.
void ViewerVerbs(benchmark::State& state) {
    auto window = std::make_unique<winQuendril>(*App(), dataFolder(state.range(0)),
                                                std::make_unique<quendril::SystemRandom>());
    winShowVocab* viewer = &window->vocabularyViewer(); // goes with the window
    viewer->show();
    auto* list = viewer->findChild<QAbstractItemView*>(QStringLiteral("listWords"));
    auto* verbs = viewer->findChild<QPushButton*>(QStringLiteral("pushVerbs"));
    auto* nouns = viewer->findChild<QPushButton*>(QStringLiteral("pushNouns"));
    for (auto _ : state) {
        state.PauseTiming();
        nouns->click();
        QApplication::processEvents();
        state.ResumeTiming();
        verbs->click();
        QApplication::processEvents(); // the list lays its rows out
        const QPixmap rows = list->viewport()->grab();
        benchmark::DoNotOptimize(rows);
        if (std::getenv("QUENDRIL_BENCH_SAVE_VIEWER"))
            rows.save(QString::fromLocal8Bit(std::getenv("QUENDRIL_BENCH_SAVE_VIEWER")));
    }
}

// From Edit Vocabulary until both files are read and checked, and the nouns' rows and their
// whole problem list are painted.
void EditorOpen(benchmark::State& state) {
    const std::filesystem::path folder = dataFolder(state.range(0));
    for (auto _ : state) {
        auto editor = std::make_unique<VocabularyEditor>(*App()->MenuBar());
        editor->openFolder(folder, false);
        editor->show();
        QApplication::processEvents();
        for (auto* view : editor->findChildren<QAbstractItemView*>()) {
            if (view->isVisible())
                view->viewport()->repaint();
        }
        state.PauseTiming();
        editor.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Ctrl+S after one edit of the nouns: the check that the file did not change on disk, the bytes
// made again, and a temporary file written, synced and renamed over the copy being edited.
void EditorSave(benchmark::State& state) {
    const std::filesystem::path folder = dataFolder(state.range(0)).string() + "-saved";
    std::filesystem::create_directories(folder);
    for (const char* name : {"nouns.txt", "verbs.txt"})
        std::filesystem::copy_file(dataFolder(state.range(0)) / name, folder / name,
                                   std::filesystem::copy_options::overwrite_existing);
    // The copies are on the disk before the first save is timed: their write-back is no part of
    // a save.
    ::sync();
    VocabularyEditor editor(*App()->MenuBar());
    editor.openFolder(folder, false);
    auto* table = editor.findChild<QWidget*>(QStringLiteral("pageNouns"))
                      ->findChild<QAbstractItemView*>(QStringLiteral("table"));
    QAbstractItemModel* rows = table->model();
    int row = rows->rowCount() / 2;
    while (row < rows->rowCount() &&
           rows->index(row, 0).data(VocabularyTableModel::kWholeRowRole).toBool())
        ++row;
    const QModelIndex english = rows->index(row, rows->columnCount() - 1);
    const QString read = english.data(Qt::EditRole).toString();
    bool edited = false;
    for (auto _ : state) {
        state.PauseTiming();
        edited = !edited; // every save writes: an edit, then its undoing
        rows->setData(english, edited ? read + QStringLiteral(" (edited)") : read + u' ');
        QApplication::processEvents();
        state.ResumeTiming();
        if (!editor.save())
            state.SkipWithError("the save failed");
    }
    std::filesystem::remove_all(folder);
}

constexpr std::int64_t kSizes[] = {1'000, 10'000, 100'000, 1'000'000};

void registerAll() {
    const auto sized = [](benchmark::internal::Benchmark* benchmark) {
        for (const std::int64_t lines : kSizes)
            benchmark->Arg(lines);
        benchmark->Unit(benchmark::kMicrosecond);
    };
    sized(benchmark::RegisterBenchmark("LoadBothFiles", LoadBothFiles)->MinTime(1.0));
    sized(benchmark::RegisterBenchmark("LettersToOffer", LettersToOffer));
    // A cycle takes about a microsecond: the median of several runs steadies it.
    sized(benchmark::RegisterBenchmark("QuestionCycle", QuestionCycle)
              ->Repetitions(7)
              ->ReportAggregatesOnly(true));
    // Both restore their starting point untimed before every iteration: a fixed count keeps
    // that from dominating the run.
    sized(benchmark::RegisterBenchmark("PickRandomWords", PickRandomWords)->Iterations(100));
    sized(benchmark::RegisterBenchmark("ViewerVerbs", ViewerVerbs)->Iterations(200));
    sized(benchmark::RegisterBenchmark("EditorOpen", EditorOpen)->MinTime(1.0));
    sized(benchmark::RegisterBenchmark("EditorSave", EditorSave)->MinTime(1.0));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Quendril app(argc, argv);
    benchmark::Initialize(&argc, argv);
    registerAll();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
