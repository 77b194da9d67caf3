/*
 * Passes a query to its database; without one, the continuation gets a fault at once, on the
 * caller's own thread.
 */
#include "engine/services/CloudQuery.h"

#include "engine/services/CloudDatabase.h"

namespace engine {

void CloudQuery::GetValueAsync(Continuation continuation) const {
    if (!database_) {
        CloudQueryResult result;
        result.faulted = true;
        result.error = "No database";
        if (continuation) continuation(result);
        return;
    }
    database_->Read(*this, std::move(continuation));
}

}  // namespace engine
