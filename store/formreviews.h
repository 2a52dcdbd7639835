// Each form's memory state, kept in the record beside the answers: a question's deciding answer
// (the right one, or the Show) reviews the forms it asked, each part on its own: Good when that
// part was right at the first try, Again when it was not, or when the answer was shown.
#pragma once

#include "core/form.h"
#include "store/sqlite.h"

#include <cstdint>

namespace quendril {

class FormReviews final {
public:
    explicit FormReviews(sqlite::Database& database);

    // Reviews the forms of the answer with that row id, if it decided its question.
    void review(std::int64_t answer);
    // Reviews the forms of every deciding answer, oldest first (for a record that had none).
    void reviewAll();

private:
    void reviewForm(const FormKey& key, std::int64_t time, bool missed);

    sqlite::Database& m_database;
    sqlite::Statement m_answer;
    sqlite::Statement m_state;
    sqlite::Statement m_store;
};

} // namespace quendril
