// Writes a record of answers for the benchmarks and the screenshots: `makehistory FILE COUNT`
// appends COUNT answers to the record in FILE, 300 a day over the days before now, by a learner
// who gets better day by day and keeps writing the ablative where the dative is asked.
// `makehistory FILE COUNT FOLDER` answers questions on the vocabulary in FOLDER instead, each on
// other lines than the one before, so that the record holds the memory states of many forms: one
// answer in five has the noun wrong first.
#include "core/drill.h"
#include "core/grammar.h"
#include "platform/random.h"
#include "store/history.h"
#include "support/memoryview.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr long long kPerDay = 300;
constexpr long long kDayMs = 24LL * 3600 * 1000;

// Writes the answers of a batch in one transaction and empties it; false, with a message, when the
// record did not keep them.
bool keep(quendril::History& history, std::vector<quendril::AnswerRecord>& batch) {
    if (const auto error = history.record(batch)) {
        std::fprintf(stderr, "makehistory: %s\n", error->message.c_str());
        return false;
    }
    batch.clear();
    return true;
}

class NoRandom final : public quendril::RandomSource {
public:
    std::int32_t InRange(std::int32_t min, std::int32_t) override { return min; }
};

int answerVocabulary(quendril::History& history, long long count, const char* folder,
                     long long now) {
    quendril::test::MemoryView view;
    NoRandom random;
    quendril::Drill drill(view, random, folder);
    if (const auto error = drill.Init()) {
        std::fprintf(stderr, "makehistory: %s\n", error->message().c_str());
        return 1;
    }
    const auto verbs = static_cast<long long>(drill.listVerbs.size());
    const auto nouns = static_cast<long long>(drill.listNouns.size());
    const long long days = count / kPerDay + 1;
    std::vector<quendril::AnswerRecord> batch;
    for (long long i = 0; i < count; ++i) {
        const quendril::Exercise exercise{
            drill.listVerbs[static_cast<std::size_t>(i * 7919 % verbs)],
            drill.listNouns[static_cast<std::size_t>(i * 104729 % nouns)],
            static_cast<std::int32_t>(i % 6 + 1), false, "\t"};
        quendril::AnswerRecord answer = quendril::makeAnswerRecord(
            exercise, "a question", exercise.expectedAnswer(), quendril::TryOutcome::Correct, {});
        answer.time = now - (days - i / kPerDay) * kDayMs + (i % kPerDay) * 2000;
        answer.number = static_cast<std::uint64_t>(i + 1);
        answer.folder = folder;
        if (i % 5 == 0 && answer.askedCase && *answer.askedCase >= 1) {
            quendril::AnswerRecord miss = answer;
            miss.outcome = quendril::TryOutcome::Wrong;
            miss.typed = "x";
            miss.nounWrong = true;
            miss.time -= 1000;
            batch.push_back(std::move(miss));
        }
        batch.push_back(std::move(answer));
        if ((batch.size() >= 20000 || i + 1 >= count) && !keep(history, batch))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: makehistory FILE COUNT [FOLDER]\n");
        return 2;
    }
    const long long count = std::atoll(argv[2]);
    quendril::History history(argv[1]);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    if (argc == 4)
        return answerVocabulary(history, count, argv[3], now);
    const long long days = count / kPerDay + 1;
    std::mt19937 random(20261213);
    std::vector<quendril::AnswerRecord> batch;
    std::uint64_t number = 0;
    for (long long i = 0; i < count; ++i) {
        const long long day = i / kPerDay;
        quendril::AnswerRecord answer;
        answer.time = now - (days - day) * kDayMs + (i % kPerDay) * 2000;
        answer.number = ++number;
        answer.folder = "/home/learner/.local/share/quendril";
        answer.kind = quendril::QuestionKind::VerbWithNoun;
        answer.word = "kalon";
        answer.wordEnglish = "see(s)";
        answer.noun = "pira";
        answer.nounEnglish = "the tower";
        answer.person = static_cast<int>(random() % 6) + 1;
        answer.askedCase = static_cast<int>(random() % 6) + 1;
        answer.question = "he sees the tower";
        answer.expected = "kalat piram";
        answer.milliseconds = 2000 + static_cast<std::int64_t>(random() % 5000);
        // From one wrong try in two on the first day to one in ten on the last.
        const double wrongChance = 0.5 - 0.4 * static_cast<double>(day) / static_cast<double>(days);
        const bool wrong = std::uniform_real_distribution<double>(0, 1)(random) < wrongChance;
        if (wrong) {
            quendril::AnswerRecord miss = answer;
            miss.outcome = quendril::TryOutcome::Wrong;
            const bool caseWrong = random() % 2 == 0;
            const int typedCase = *answer.askedCase == 3 ? 5 : *answer.askedCase % 6 + 1;
            miss.typedCases = {caseWrong ? typedCase : *answer.askedCase};
            miss.typedPersons = {caseWrong ? *answer.person : *answer.person % 6 + 1};
            miss.typed = "kalont pirad";
            miss.nounWrong = caseWrong;
            miss.verbWrong = !caseWrong;
            batch.push_back(std::move(miss));
            ++i;
            answer.time += 1000;
        }
        answer.outcome = quendril::TryOutcome::Correct;
        answer.typed = answer.expected;
        answer.typedPersons = {*answer.person};
        answer.typedCases = {*answer.askedCase};
        batch.push_back(std::move(answer));
        if ((batch.size() >= 20000 || i + 1 >= count) && !keep(history, batch))
            return 1;
    }
    return 0;
}
