// The record's migration, step by step.
#include "store/historymigration.h"

#include "store/formreviews.h"
#include "store/historyschema.h"
#include "store/sqlite.h"

#include <algorithm>
#include <string>

namespace quendril {

void migrateHistory(sqlite::Database& database, int version) {
    // A version below 0 is no version of ours: the file is made from the first step.
    bool formsEmptied = false;
    for (int step = std::max(version, 0) + 1; step <= kHistorySchemaVersion; ++step) {
        database.execute(historySchemaStep(step));
        switch (step) {
        case 2: // the counts and the confusions, from the answers
            database.execute(countsSql("true", true));
            database.execute(countsSql("true", false));
            database.execute(confusionsSql("true", true));
            database.execute(confusionsSql("true", false));
            break;
        case 4: // whether each form's last review was missed
        case 5: // and its relearning steps
            formsEmptied = true;
            break;
        default:
            break;
        }
    }
    if (formsEmptied) // every form's state made again, with what the later steps added
        FormReviews(database).reviewAll();
    database.execute("PRAGMA application_id = " + std::to_string(kHistoryApplicationId));
    database.execute("PRAGMA user_version = " + std::to_string(kHistorySchemaVersion));
}

} // namespace quendril
