// Fuzzes whole question cycles on a drill loaded from two fuzzed vocabulary files: the input
// gives the word-kind switches, both files, every random draw and the learner's actions. After
// every action the drill's promises must hold. Practise Weak Spots is turned on and off by the
// input too, over a record that has met some forms of the words loaded, long ago or just now.
#include "core/drill.h"
#include "platform/random.h"
#include "support/memoryview.h"
#include "support/tempfolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <span>
#include <string>
#include <vector>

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

// What a record knows: every form of the first words asked about, met some time before now.
class FuzzedRecord final : public quendril::LearnerRecord {
public:
    explicit FuzzedRecord(FuzzedDataProvider& input)
        : m_input(input) {}
    std::vector<quendril::FormMemory> formsOf(std::span<const quendril::WordRef> words) override {
        std::vector<quendril::FormMemory> forms;
        const std::size_t met = m_input.ConsumeIntegralInRange<std::size_t>(0, 8);
        for (std::size_t i = 0; i < words.size() && i < met; ++i) {
            for (const auto part : {quendril::FormPart::VerbForm, quendril::FormPart::NounForm,
                                    quendril::FormPart::Preposition}) {
                quendril::FormMemory form;
                form.key = {std::string(words[i].word), std::string(words[i].english), part,
                            m_input.ConsumeIntegralInRange(-1, 7)};
                form.state = {m_input.ConsumeFloatingPointInRange(0.001, 36500.0),
                              m_input.ConsumeFloatingPointInRange(1.0, 10.0)};
                form.lastReview =
                    m_now - m_input.ConsumeIntegralInRange<std::int64_t>(-1000, 1LL << 40);
                form.lastMissed = m_input.ConsumeBool();
                forms.push_back(std::move(form));
            }
        }
        return forms;
    }
    quendril::SessionStatistics questions() override { return {}; }
    std::int64_t now() override { return m_now += m_input.ConsumeIntegralInRange(0, 100000); }

private:
    FuzzedDataProvider& m_input;
    std::int64_t m_now = 1LL << 40;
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
    FuzzedRecord record(input);
    if (input.ConsumeBool())
        drill.setLearnerRecord(&record);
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
        switch (input.ConsumeIntegralInRange(0, 6)) {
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
        case 6:
            drill.setLearnerRecord(drill.practisesWeakSpots() ? nullptr : &record);
            break;
        }
    }
    return 0;
}
