/*
 * Turns the system clock into local-time ticks by adding the zone offset and the shift from 1970
 * to year 1.
 */
#include "data/DataTime.h"

#include <chrono>
#include <ctime>

namespace DataTime {

int64_t NowTicks() {
    using namespace std::chrono;
    // Cut to whole seconds, so results differ by multiples of TICKS_PER_SECOND.
    const int64_t unixSeconds = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    std::time_t now = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&now, &local);
    const int64_t unixTicksOfEpoch = 621355968000000000;
    return (unixSeconds + local.tm_gmtoff) * TICKS_PER_SECOND + unixTicksOfEpoch;
}

}  // namespace DataTime
