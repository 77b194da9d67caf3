#include "analytics/AnalyticsSeams.h"

#include <string_view>

#include "analytics/UnsentRecordFacts.h"
#include "data/CampUserDataContainer.h"

void AnalyticsSeams::Install() {
    CampUserDataContainer::SetNewIslandSizeSink(
        [](int size) { FirstSessionGrabIslandAppEvent::CURRENTSIZE = size; });
}
