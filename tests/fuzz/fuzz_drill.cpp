// Fuzzes whole question cycles on a drill loaded from two fuzzed vocabulary files: the input
// gives the word-kind switches, both files, every random draw and the learner's actions. After
// every action the drill's promises must hold.
#include "core/drill.h"
#include "platform/random.h"
#include "support/memoryview.h"
#include "support/tempfolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

namespace {

using quendril::ExerciseView;

// Every draw comes from the input, kept within the range asked for.
class FuzzedRandom final : public quendril::RandomSource {
public:
    explicit FuzzedRandom(FuzzedDataProvider& input)
        : m_input(input) {}
    std::int32_t InRange(std::int32_t min, std::int32_t max) override {
        if (max < min)
            std::abort(); // the drill never asks for an empty range
        return m_input.ConsumeIntegralInRange(min, max);
    }

private:
    FuzzedDataProvider& m_input;
};

// A folder of the fuzz target's own, gone when it ends.
const std::filesystem::path& folder() {
    static const quendril::test::TempFolder temporary;
    return temporary.path();
}

void write(const char* name, const std::string& bytes) {
    std::ofstream(folder() / name, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    quendril::test::MemoryView view;
    FuzzedRandom random(input);
    quendril::Drill drill(view, random, folder());
    using Box = ExerciseView::Box;
    using Button = ExerciseView::Button;
    using Field = ExerciseView::Field;
    for (const Box box : {Box::chkNouns, Box::chkVerbs, Box::chkPrepositions})
        view.check(box, input.ConsumeBool());
    drill.CheckConfiguration();
    write("nouns.txt", input.ConsumeRandomLengthString(4096));
    write("verbs.txt", input.ConsumeRandomLengthString(4096));

    bool loaded = !drill.Init();
    const auto buttonsEnabled = [&] {
        return view.isEnabled(Button::pushNext);
    };
    while (input.remaining_bytes() > 0) {
        if (loaded != buttonsEnabled() || (!loaded && view.isEnabled(Button::pushRandom)))
            std::abort(); // Next and Show are enabled exactly after a completed load
        if (loaded && (drill.listNouns.empty() || drill.listVerbs.empty()))
            std::abort(); // a completed load leaves something to draw from
        switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
            view.setText(Field::editAnswer, input.ConsumeRandomLengthString(64));
            drill.NextQuestion();
            break;
        case 1: // Show, then Next: the revealed answer is right
            if (!loaded)
                break;
            drill.ShowAnswer();
            if (!drill.CheckQuestion(false))
                std::abort();
            drill.NextQuestion();
            break;
        case 2:
            if (loaded && view.isEnabled(Button::pushRandom)) {
                drill.PickRandomWords(input.ConsumeIntegralInRange(0, 8));
                view.setEnabled(Button::pushRandom, false);
            }
            break;
        case 3: {
            const Box box =
                input.PickValueInArray({Box::chkNouns, Box::chkVerbs, Box::chkPrepositions});
            view.check(box, !view.isChecked(box));
            drill.CheckConfiguration();
            loaded = false;
            break;
        }
        case 4:
            loaded = !drill.ReloadVocabFiles();
            break;
        case 5:
            drill.GetQuestion();
            break;
        }
    }
    return 0;
}
