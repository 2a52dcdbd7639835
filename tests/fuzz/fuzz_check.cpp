// Fuzzes the vocabulary check on two fuzzed files. What it prints must hold: each line number it
// names is a vocabulary line of the file, a repeat names an earlier line with the same text, and
// the exit status is 1 exactly when it printed an error. A folder it passes loads every line, and
// every exercise of every line and person expects an answer that, shown, is judged right with no
// hint.
#include "core/answeranalysis.h"
#include "core/drill.h"
#include "core/vocabularycheck.h"
#include "platform/random.h"
#include "support/memoryview.h"
#include "support/tempfolder.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <string>

namespace {

// A folder of the fuzz target's own, gone when it ends.
const std::filesystem::path& folder() {
    static const quendril::test::TempFolder temporary;
    return temporary.path();
}

// Each vocabulary line of the file by its number, as the load reads it.
std::map<std::uint64_t, std::string> vocabularyLines(const std::filesystem::path& file) {
    std::map<std::uint64_t, std::string> lines;
    quendril::VocabularyFileReader reader(file);
    quendril::VocabularyLine line;
    while (reader.next(line))
        lines.emplace(line.number, std::string(line.text));
    return lines;
}

// A draw that is always the lowest allowed: the checks here choose their lines themselves.
class LowestRandom final : public quendril::RandomSource {
public:
    std::int32_t InRange(std::int32_t min, std::int32_t) override { return min; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::filesystem::path nouns = folder() / "nouns.txt";
    const std::filesystem::path verbs = folder() / "verbs.txt";
    std::ofstream(nouns, std::ios::binary | std::ios::trunc)
        << input.ConsumeRandomLengthString(2048);
    std::ofstream(verbs, std::ios::binary | std::ios::trunc)
        << input.ConsumeRemainingBytesAsString();

    char* buffer = nullptr;
    std::size_t length = 0;
    std::FILE* out = open_memstream(&buffer, &length);
    const int status = quendril::printVocabularyCheck(folder(), out);
    std::fclose(out);
    const std::string printed(buffer, length);
    std::free(buffer);

    const std::map<std::string, std::map<std::uint64_t, std::string>> files{
        {nouns.string(), vocabularyLines(nouns)}, {verbs.string(), vocabularyLines(verbs)}};
    bool error = false;
    for (std::size_t start = 0; start < printed.size();) {
        const std::size_t end = printed.find('\n', start);
        const std::string line = printed.substr(start, end - start);
        start = end + 1;
        for (const auto& [path, lines] : files) {
            if (!line.starts_with(path + ":"))
                continue;
            const std::string rest = line.substr(path.size() + 1);
            if (rest.starts_with(" error: ")) { // the whole file
                error = true;
                continue;
            }
            char* after = nullptr;
            const std::uint64_t number = std::strtoull(rest.c_str(), &after, 10);
            const auto found = lines.find(number);
            if (found == lines.end())
                std::abort(); // a line number that is no vocabulary line
            // What follows the number (a message may quote a field, so only its start counts).
            const std::string_view said(after);
            constexpr std::string_view kRepeats = ": warning: repeats line ";
            error = error || said.starts_with(": error: ");
            if (said.starts_with(kRepeats) && said.ends_with(" exactly")) {
                const std::uint64_t earlier =
                    std::strtoull(std::string(said.substr(kRepeats.size())).c_str(), nullptr, 10);
                const auto first = lines.find(earlier);
                if (earlier >= number || first == lines.end() || first->second != found->second)
                    std::abort(); // a repeat of no earlier, identical line
            }
        }
    }
    if (status != (error ? 1 : 0))
        std::abort(); // the status says whether an error was printed (both files were readable)
    if (status != 0)
        return 0;

    // A vocabulary that passes: every line loads, and every exercise can be answered.
    quendril::test::MemoryView view;
    LowestRandom random;
    quendril::Drill drill(view, random, folder());
    if (drill.Init())
        std::abort();
    if (drill.listNouns.size() != files.at(nouns.string()).size() ||
        drill.listVerbs.size() != files.at(verbs.string()).size())
        std::abort();
    // Every part that a question asks for is something to type: each verb line with each person
    // and each noun line (the first few), each noun line alone; and the shown answer is right.
    const auto blank = [](std::string_view part) {
        return part.find_first_not_of(' ') == std::string_view::npos;
    };
    using Field = quendril::ExerciseView::Field;
    const std::size_t nounsTried = std::min<std::size_t>(drill.listNouns.size(), 8);
    for (const std::string_view verbLine : drill.listVerbs) {
        for (std::int32_t person = 0; person <= (drill.IsPreposition(verbLine) ? 0 : 6); ++person) {
            for (std::size_t at = 0; at < nounsTried; ++at) {
                const std::string_view nounLine = drill.listNouns[at];
                const quendril::Exercise exercise{verbLine, nounLine, person, false};
                const quendril::Exercise::Expected parts = exercise.expected();
                if (blank(parts.verb) || (parts.caseNumber != 0 && blank(parts.noun)))
                    std::abort(); // a question that asks for nothing in one of its parts
            }
            drill.strCurrentVerb = verbLine;
            drill.strCurrentNoun = drill.listNouns[0];
            drill.currentPerson = person;
            view.setText(Field::editAnswer, {});
            drill.ShowAnswer();
            const std::string shown = view.text(Field::editAnswer);
            if (!drill.CheckQuestion(false) ||
                !quendril::analyseAnswer(drill.exercise(), shown).hint.empty())
                std::abort(); // an exercise that rejects its own answer
        }
    }
    for (const std::string_view nounLine : drill.listNouns) {
        const quendril::Exercise alone{{}, nounLine, 0, true};
        if (blank(alone.expected().noun))
            std::abort(); // a noun alone that asks for nothing
    }
    return 0;
}
