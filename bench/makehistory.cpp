// Writes a record of answers for the benchmarks: `makehistory FILE COUNT` appends COUNT answers
// to the record in FILE, a few hundred a day over the days before now, each kind of outcome and
// every case and person among them.
#include "store/history.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: makehistory FILE COUNT\n");
        return 2;
    }
    const long long count = std::atoll(argv[2]);
    quendril::History history(argv[1]);
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    constexpr long long kPerDay = 300;
    const long long days = count / kPerDay + 1;
    std::vector<quendril::AnswerRecord> batch;
    for (long long i = 0; i < count; ++i) {
        quendril::AnswerRecord answer;
        answer.time = now - (days - i / kPerDay) * 24 * 3600 * 1000 + (i % kPerDay) * 1000;
        // Of every four answers: a wrong try and the right one on the same question, then two
        // questions right at the first try.
        answer.number = static_cast<std::uint64_t>(i % 4 == 1 ? i : i + 1);
        answer.folder = "/home/learner/.local/share/quendril";
        answer.kind = quendril::QuestionKind::VerbWithNoun;
        answer.word = "kalon";
        answer.wordEnglish = "see(s)";
        answer.noun = "pira";
        answer.nounEnglish = "the tower";
        answer.person = static_cast<int>(i % 6) + 1;
        answer.askedCase = static_cast<int>(i / 6 % 6) + 1;
        answer.question = "he sees the tower";
        answer.expected = "kalat piram";
        answer.outcome = i % 4 == 0 ? quendril::TryOutcome::Wrong : quendril::TryOutcome::Correct;
        answer.typed =
            answer.outcome == quendril::TryOutcome::Wrong ? "kalont pirad" : "kalat piram";
        answer.typedPersons = {answer.outcome == quendril::TryOutcome::Wrong ? 6 : *answer.person};
        answer.typedCases = {answer.outcome == quendril::TryOutcome::Wrong ? 5 : *answer.askedCase};
        answer.verbWrong = answer.nounWrong = answer.outcome == quendril::TryOutcome::Wrong;
        answer.milliseconds = 2000 + i % 5000;
        batch.push_back(std::move(answer));
        if (batch.size() == 20000 || i + 1 == count) {
            if (!history.record(batch)) {
                std::fprintf(stderr, "makehistory: %s\n", history.problem().value_or("").c_str());
                return 1;
            }
            batch.clear();
        }
    }
    return 0;
}
