// The rows that the vocabulary viewer shows for verb and noun lines.
#include "core/vocabularyrows.h"

#include <gtest/gtest.h>

namespace quendril {
namespace {

TEST(VocabularyRows, VerbRowsNameTheFirstOfEachCaseDigit) {
    const std::pair<std::string_view, std::string_view> table[] = {
        {"kalon\tkalo\tkalas\tkalat\tkalome\tkalete\tkalont\t4\tsee(s)",
         "kalon - kalo - kalas - kalat - kalome - kalete - kalont - (Accusative) - see(s)"},
        {"mozon\tmozo\t0\tcan", "mozon - mozo - (Infinitive) - can"},
        {"pelu\t5\tin front of", "pelu - (Ablative) - in front of"},
        {"en\t6\tin", "en - (Locative) - in"},
        {"a\t3\tb\t3", "a - (Dative) - b - 3"}, // a second 3 stays a digit
        {"vo2\t2\tx", "vo(Genitive) - 2 - x"},  // the first 2 is in a form
        {"x\t7\ty", "x - 7 - y"},               // no case 7
        {"x\t1\t0 goals", "x - (Nominative) - (Infinitive) goals"},
        {"a\t\tb", "a -  - b"}, // an empty field
        {"", ""},
    };
    for (const auto& [line, row] : table)
        EXPECT_EQ(verbRow(line, "\t"), row) << '"' << line << '"';
}

TEST(VocabularyRows, NounRowsKeepTheirDigits) {
    EXPECT_EQ(nounRow("pira\tpiras\tpiran\tpiram\tpirad\tpirae\tthe tower 2", "\t"),
              "pira - piras - piran - piram - pirad - pirae - the tower 2");
    EXPECT_EQ(nounRow("\t\t", "\t"), " -  - ");
    EXPECT_EQ(nounRow("", "\t"), "");
}

} // namespace
} // namespace quendril
