// Reviewing the forms of a deciding answer with the memory model.
#include "store/formreviews.h"

#include "core/answerrecord.h"
#include "core/relearning.h"
#include "store/historyschema.h"

#include <algorithm>
#include <optional>
#include <string>

namespace quendril {

// The answer's query also finds the first wrong answer to the same question (same session and
// number, lower id). Its verb_wrong and noun_wrong tell whether each part missed its first try,
// and coalesce gives 0 when nothing was wrong before. The WHERE clause ends in AND and is joined
// to kDecidingAnswer, so a row comes back only when that condition holds too.
FormReviews::FormReviews(sqlite::Database& database)
    : m_database(database)
    , m_answer(database.prepare(std::string(R"sql(
SELECT a.time, a.kind, a.word, a.word_english, a.noun, a.noun_english, a.person, a.asked_case,
       a.outcome = 'shown',
       coalesce(first.verb_wrong, 0), coalesce(first.noun_wrong, 0)
FROM answers a
LEFT JOIN answers first ON first.id = (
    SELECT w.id FROM answers w WHERE w.session = a.session AND w.number = a.number
    AND w.id < a.id AND w.outcome = 'wrong' ORDER BY w.id LIMIT 1)
WHERE a.id = ?1 AND )sql") + std::string(kDecidingAnswer)))
    // The relearning steps of a day before count no more: each day's begin from the first miss.
    , m_state(database.prepare(R"sql(
SELECT stability, difficulty, last_review,
       CASE WHEN relearning > 0 AND date(last_review / 1000, 'unixepoch', 'localtime') =
                                    date(?5 / 1000, 'unixepoch', 'localtime')
            THEN relearning ELSE 0 END
FROM forms WHERE word = ?1 AND english = ?2 AND part = ?3 AND number = ?4
)sql"))
    , m_store(database.prepare(R"sql(
INSERT INTO forms (word, english, part, number, stability, difficulty, last_review, reviews, lapses,
                   last_missed, relearning)
VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 1, ?8, ?8, ?9)
ON CONFLICT (word, english, part, number) DO UPDATE SET
    stability = excluded.stability, difficulty = excluded.difficulty,
    last_review = excluded.last_review, reviews = reviews + 1, lapses = lapses + excluded.lapses,
    last_missed = excluded.last_missed, relearning = excluded.relearning
)sql")) {}

void FormReviews::review(std::int64_t answer) {
    m_answer.bind(1, answer);
    // No row means the id is absent or is not a deciding answer. The statement is reset either
    // way, so the next call can bind it again.
    if (!m_answer.step()) {
        m_answer.reset();
        return;
    }
    const std::int64_t time = m_answer.integer(0);
    const std::optional<QuestionKind> kind = kindNamed(m_answer.text(1));
    const std::string word(m_answer.text(2));
    const std::string wordEnglish(m_answer.text(3));
    const std::string noun(m_answer.text(4));
    const std::string nounEnglish(m_answer.text(5));
    const std::optional<int> person = m_answer.optionalInteger(6);
    const std::optional<int> askedCase = m_answer.optionalInteger(7);
    const bool shown = m_answer.integer(8) != 0;
    // A shown answer counts as missed for both parts, whatever the first wrong answer held.
    const bool verbMissed = shown || m_answer.integer(9) != 0;
    const bool nounMissed = shown || m_answer.integer(10) != 0;
    m_answer.reset();
    // An unrecognised kind name reviews nothing.
    if (!kind)
        return;

    if (asksVerbForm(*kind) && person)
        reviewForm({word, wordEnglish, FormPart::VerbForm, *person}, time, verbMissed);
    // The preposition is keyed with number 0 and judged by the verb part's miss.
    if (asksPreposition(*kind))
        reviewForm({word, wordEnglish, FormPart::Preposition, 0}, time, verbMissed);
    if (asksNounForm(*kind) && askedCase && *askedCase >= 1)
        reviewForm({noun, nounEnglish, FormPart::NounForm, *askedCase}, time, nounMissed);
}

void FormReviews::reviewAll() {
    // Ascending ids replay the answers oldest first, so each form's state builds on the one
    // before. review skips answers that did not decide their question.
    sqlite::Statement answers = m_database.prepare("SELECT id FROM answers ORDER BY id");
    while (answers.step())
        review(answers.integer(0));
}

void FormReviews::reviewForm(const FormKey& key, std::int64_t time, bool missed) {
    m_state.bind(1, std::string_view(key.word))
        .bind(2, std::string_view(key.english))
        .bind(3, std::int64_t{static_cast<int>(key.part)})
        .bind(4, std::int64_t{key.number})
        .bind(5, time);
    std::optional<fsrs::MemoryState> state;
    std::int64_t lastReview = time;
    int relearning = 0;
    // A form with no row starts from no state, and lastReview equal to time makes the interval
    // zero days. The relearning count read here is 0 unless the last review fell on the same local
    // day as this one.
    if (m_state.step()) {
        state = fsrs::MemoryState{m_state.real(0), m_state.real(1)};
        lastReview = m_state.integer(2);
        relearning = static_cast<int>(m_state.integer(3));
    }
    m_state.reset();
    const fsrs::Rating rating = missed ? fsrs::Rating::Again : fsrs::Rating::Good;
    // A record written out of order (another window's older answer) counts as the same day.
    const double days = reviewDays(lastReview, time);
    const fsrs::MemoryState next = fsrs::nextState(state, days, rating);
    m_store.bind(1, std::string_view(key.word))
        .bind(2, std::string_view(key.english))
        .bind(3, std::int64_t{static_cast<int>(key.part)})
        .bind(4, std::int64_t{key.number})
        .bind(5, next.stability)
        .bind(6, next.difficulty)
        .bind(7, std::max(time, lastReview))
        .bind(8, std::int64_t{missed ? 1 : 0})
        .bind(9, std::int64_t{relearningAfter(relearning, missed)});
    // The upsert creates the row with reviews 1 and lapses 0 or 1. On an existing row it adds one
    // review and the miss to lapses, and overwrites last_missed and relearning.
    m_store.run();
}

} // namespace quendril
