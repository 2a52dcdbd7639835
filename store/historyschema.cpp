// The record's tables, version by version.
#include "store/historyschema.h"

#include <array>

namespace quendril {

namespace {

// Version 1: the answers, and the sessions that number the runs.
constexpr std::string_view kVersion1 = R"sql(
CREATE TABLE sessions (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    started INTEGER NOT NULL
);
CREATE TABLE answers (
    id INTEGER PRIMARY KEY,
    time INTEGER NOT NULL,
    session INTEGER NOT NULL,
    number INTEGER NOT NULL,
    folder TEXT NOT NULL,
    kind TEXT NOT NULL,
    word TEXT NOT NULL,
    word_english TEXT NOT NULL,
    noun TEXT NOT NULL,
    noun_english TEXT NOT NULL,
    person INTEGER,
    asked_case INTEGER,
    question TEXT NOT NULL,
    expected TEXT NOT NULL,
    typed TEXT NOT NULL,
    outcome TEXT NOT NULL CHECK (outcome IN ('correct', 'wrong', 'shown')),
    typed_person TEXT NOT NULL,
    typed_case TEXT NOT NULL,
    ms INTEGER NOT NULL,
    repeat INTEGER NOT NULL DEFAULT 0,
    verb_wrong INTEGER NOT NULL DEFAULT 0,
    noun_wrong INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX answers_by_question ON answers (session, number);
)sql";

// Version 2: the questions counted per local day and over all days, by case, by person and in
// total (grouping 1, 2 and 0), and the confusions of cases and of persons (grouping 1 and 2).
constexpr std::string_view kVersion2 = R"sql(
CREATE TABLE daily (
    day TEXT NOT NULL,
    grouping INTEGER NOT NULL,
    number INTEGER NOT NULL,
    first_try INTEGER NOT NULL DEFAULT 0,
    after_wrong INTEGER NOT NULL DEFAULT 0,
    shown INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, grouping, number)
) WITHOUT ROWID;
CREATE TABLE totals (
    grouping INTEGER NOT NULL,
    number INTEGER NOT NULL,
    first_try INTEGER NOT NULL DEFAULT 0,
    after_wrong INTEGER NOT NULL DEFAULT 0,
    shown INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (grouping, number)
) WITHOUT ROWID;
CREATE TABLE confusions (
    grouping INTEGER NOT NULL,
    asked INTEGER NOT NULL,
    typed INTEGER NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (grouping, asked, typed)
) WITHOUT ROWID;
)sql";

void replaceAll(std::string& text, std::string_view mark, std::string_view by) {
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

// Version 3: the memory state of each form met (formreviews.h), filled from the answers already
// there.
constexpr std::string_view kVersion3 = R"sql(
CREATE TABLE forms (
    word TEXT NOT NULL,
    english TEXT NOT NULL,
    part INTEGER NOT NULL,
    number INTEGER NOT NULL,
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    last_review INTEGER NOT NULL,
    reviews INTEGER NOT NULL,
    lapses INTEGER NOT NULL,
    PRIMARY KEY (word, english, part, number)
) WITHOUT ROWID;
)sql";

// Version 4: whether each form's last review was rated Again; the states are made again from the
// answers, so that every form has it.
constexpr std::string_view kVersion4 = R"sql(
ALTER TABLE forms ADD COLUMN last_missed INTEGER NOT NULL DEFAULT 0;
DELETE FROM forms;
)sql";

// Version 5: how many right first tries each form still needs to be through its relearning
// steps; the states are made again from the answers, so that a form missed today has them.
constexpr std::string_view kVersion5 = R"sql(
ALTER TABLE forms ADD COLUMN relearning INTEGER NOT NULL DEFAULT 0;
DELETE FROM forms;
)sql";

// Version 6: whether a right answer lacked only accent marks that the learner may leave out; the
// few that do, found through an index of their own.
constexpr std::string_view kVersion6 = R"sql(
ALTER TABLE answers ADD COLUMN without_marks INTEGER NOT NULL DEFAULT 0;
CREATE INDEX answers_without_marks ON answers (id) WHERE without_marks;
)sql";

std::string withFilter(std::string_view sql, std::string_view filter) {
    std::string result(sql);
    replaceAll(result, "$FILTER", filter);
    return result;
}

} // namespace

// A question counts once, on its deciding answer (the right one, or the Show): in total as a
// whole, under its case judged on the noun, under its person judged on the verb form, as the
// session statistics count it when Next leaves it.
std::string countsSql(std::string_view filter, bool byDay) {
    std::string sql = withFilter(R"sql(
WITH decided AS (
    SELECT date(a.time / 1000, 'unixepoch', 'localtime') AS day, a.kind, a.person, a.asked_case,
           a.outcome = 'shown' AS shown,
           EXISTS (SELECT 1 FROM answers w WHERE w.session = a.session AND w.number = a.number
                   AND w.id < a.id AND w.outcome = 'wrong') AS tried,
           EXISTS (SELECT 1 FROM answers w WHERE w.session = a.session AND w.number = a.number
                   AND w.id < a.id AND w.outcome = 'wrong' AND w.verb_wrong) AS verb_wrong,
           EXISTS (SELECT 1 FROM answers w WHERE w.session = a.session AND w.number = a.number
                   AND w.id < a.id AND w.outcome = 'wrong' AND w.noun_wrong) AS noun_wrong
    FROM answers a
    WHERE $DECIDING AND ($FILTER)
),
counted (day, grouping, number, wrong, shown) AS (
    SELECT day, 0, 0, tried, shown FROM decided
    UNION ALL
    SELECT day, 1, asked_case, noun_wrong, shown FROM decided
    WHERE asked_case IS NOT NULL
      AND kind IN ('verb with noun', 'preposition with noun', 'verb with infinitive')
    UNION ALL
    SELECT day, 2, person, verb_wrong, shown FROM decided WHERE person IS NOT NULL
)
INSERT INTO $TABLE ($DAYgrouping, number, first_try, after_wrong, shown)
SELECT $DAYgrouping, number, sum(NOT shown AND NOT wrong), sum(NOT shown AND wrong), sum(shown)
FROM counted WHERE true GROUP BY $DAYgrouping, number
ON CONFLICT ($DAYgrouping, number) DO UPDATE SET
    first_try = first_try + excluded.first_try,
    after_wrong = after_wrong + excluded.after_wrong,
    shown = shown + excluded.shown
)sql",
                                 filter);
    replaceAll(sql, "$DECIDING", kDecidingAnswer);
    replaceAll(sql, "$TABLE", byDay ? "daily" : "totals");
    replaceAll(sql, "$DAY", byDay ? "day, " : "");
    return sql;
}

// A judged try counts when its typed form belongs to one case (or person) alone; a try that
// repeats the last wrong one word for word counts once.
std::string confusionsSql(std::string_view filter, bool ofCases) {
    std::string sql = withFilter(R"sql(
INSERT INTO confusions (grouping, asked, typed, count)
SELECT $GROUPING, a.$ASKED, CAST(a.$TYPED AS INTEGER), count(*) FROM answers a
WHERE a.outcome IN ('correct', 'wrong') AND NOT a.repeat AND a.$ASKED BETWEEN 1 AND 6
  AND a.$TYPED GLOB '[1-6]' AND ($FILTER)
GROUP BY 2, 3
ON CONFLICT (grouping, asked, typed) DO UPDATE SET count = count + excluded.count
)sql",
                                 filter);
    replaceAll(sql, "$GROUPING", ofCases ? "1" : "2");
    replaceAll(sql, "$ASKED", ofCases ? "asked_case" : "person");
    replaceAll(sql, "$TYPED", ofCases ? "typed_case" : "typed_person");
    return sql;
}

std::string_view historySchemaStep(int version) {
    static constexpr std::array<std::string_view, kHistorySchemaVersion> kSteps{
        kVersion1, kVersion2, kVersion3, kVersion4, kVersion5, kVersion6};
    if (version < 1 || version > kHistorySchemaVersion)
        return {};
    return kSteps[static_cast<std::size_t>(version - 1)];
}

} // namespace quendril
