/*
 * Each reported size overwrites a static of the record type, so the latest value outlives the
 * listener.
 */
#include "analytics/AnalyticsNewIslandListener.h"

#include "analytics/UnsentRecordFacts.h"

void AnalyticsNewIslandListener::OnNewIslandSize(int size) {
    FirstSessionGrabIslandAppEvent::CURRENTSIZE = size;
}
