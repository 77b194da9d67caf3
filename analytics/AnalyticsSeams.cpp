#include "analytics/AnalyticsSeams.h"

#include <string_view>

#include "analytics/UnsentRecordFacts.h"
#include "data/saves/CampUserDataContainer.h"

void AnalyticsSeams::Install() {
    CampUserDataContainer::SetNewIslandSizeSink(
        [](int size) { FirstSessionGrabIslandAppEvent::CURRENTSIZE = size; });
}
