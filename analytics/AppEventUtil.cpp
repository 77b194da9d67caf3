/*
 * Supplies the values that records attach to their events, and writes and reads the time texts
 * kept between sessions. Player values are read at each call from the saves, the creature service
 * and the area specs; UserRecord guards the save-based ones, which fall back to 0. Formatting and
 * ParseLocalTime are a pair, so a change to the layout in one needs the same change in the other.
 * The session start and the device id are process-wide, filled once and cleared by
 * ResetProcessState.
 */
#include "analytics/AppEventUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>
#include <utility>

#include "analytics/AnalyticsServices.h"
#include "analytics/AppEventManager.h"
#include "analytics/CreatureFacts.h"
#include "analytics/FirstTimeUserData.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/DataManager.h"
#include "data/specs/CampSpecData.h"
#include "data/specs/GameDataManager.h"
#include "engine/core/Clock.h"
#include "framework/Utility.h"

namespace {

// An optional tells "not asked yet" apart from an id that is empty.
std::optional<std::string>& CachedDeviceId() {
    static std::optional<std::string> id;
    return id;
}

// Null until the data manager exists and has finished loading; callers must test the result.
const BasicUserDataContainer* UserRecord() {
    if (!DataManager::HasInstance()) return nullptr;
    DataManager* manager = DataManager::Instance();
    if (!manager || !manager->IsReady()) return nullptr;
    return DataManager::UserData();
}

}  // namespace

void AppEventUtil::recordSessionTime() {
    if (_hasInitialized) return;
    _hasInitialized = true;
    userSessionStartTime = engine::Clock::NowTicks();
}

// Needs recordSessionTime to have run: with the start still 0, the difference would be the whole
// clock reading. Part seconds are cut off.
int AppEventUtil::GetElapsedSinceLaunchInSecond() {
    return static_cast<int>((engine::Clock::NowTicks() - userSessionStartTime) /
                            engine::Clock::TicksPerSecond);
}

// Expects local ticks, as NowTicks gives them; a moment still to come yields a negative result.
double AppEventUtil::GetElapseSinceSpecificDateInSecondWithPoint(int64_t ticks) {
    return static_cast<double>(engine::Clock::NowTicks() - ticks) / engine::Clock::TicksPerSecond;
}

int AppEventUtil::GetDaysSinceInstall() {
    const BasicUserDataContainer* user = UserRecord();
    // A join time of 0 is taken as not set.
    if (!user || user->newmembertime == 0) return 0;
    // A clock set back before the join time counts as the day of the install.
    int64_t since = std::max<int64_t>(0, engine::Clock::NowTicks() - user->newmembertime);
    // Counts full 24-hour spans, not calendar dates: 2 hours after joining at 23:00 is still day
    // 0, and 47 hours after is day 1.
    return static_cast<int>(since / engine::Clock::TicksPerDay);
}

std::string AppEventUtil::GetStrIsFirstSession() {
    if (!DataManager::IsFirstPlayUser || !AppEventManager::HasInstance()) return "NO";
    const FirstTimeUserData* first = AppEventManager::Instance()->FirstTimeUserData();
    return first && !first->haspaused ? "YES" : "NO";
}

int AppEventUtil::GetIntUnlockableAreaMaxNumber() {
    int power = GetIntCurrentDragonPower();
    int best = -1;
    const CampSpecData* camp = GameDataManager::Instance().specData.campdata.get();
    if (!camp) return best;
    // Walks the whole list, as no order is assumed. With power 50 and areas 1, 2 and 3 requiring
    // 10, 80 and 40, the result is 3, although area 2 is out of reach.
    for (const auto& area : camp->listArea)
        if (area && area->unlockrequirement <= power && area->id > best) best = area->id;
    return best;
}

int AppEventUtil::GetIntCurrentMissionLevel() {
    const BasicUserDataContainer* user = UserRecord();
    return user ? user->missionlevel() : 0;
}

int AppEventUtil::GetIntCurrentDragonPower() {
    return AnalyticsServices::Creatures().TotalPower();
}

int AppEventUtil::GetIntCurrentDragonCount() {
    return AnalyticsServices::Creatures().Count();
}

int AppEventUtil::GetHighestPlayableLevel() {
    const BasicUserDataContainer* user = UserRecord();
    return user ? user->level : 0;
}

int AppEventUtil::GetHighestPlayableLevel50Range() {
    int level = GetHighestPlayableLevel();
    // Gives the upper bound of a band 50 wide: 73 becomes 73 - 23 + 50 = 100, 0 to 49 give 50, and
    // 50 itself gives 100.
    return level - level % 50 + 50;
}

// The returned reference stays valid until ResetProcessState drops the cached id.
const std::string& AppEventUtil::deviceID() {
    if (!CachedDeviceId()) CachedDeviceId() = Vornalis::Utility::GetDeviceID();
    return *CachedDeviceId();
}

std::string AppEventUtil::FormatLocalTime(int64_t ticks) {
    engine::DateTimeFields f = engine::Clock::ToFields(ticks);
    int64_t fraction = ticks % engine::Clock::TicksPerSecond;
    // The remainder of a negative tick count is negative in C++; adding one second brings it back
    // into the range from 0 up to a full second.
    if (fraction < 0) fraction += engine::Clock::TicksPerSecond;
    // The fraction is printed as a plain tick count padded to seven digits, and the parser adds it
    // back unscaled, which is what restores the same tick.
    return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}.{:07d}", f.year, f.month, f.day, f.hour,
                       f.minute, f.second, fraction);
}

std::string AppEventUtil::FormatLocalTime(int64_t ticks, int64_t offsetTicks) {
    int64_t minutes = offsetTicks / engine::Clock::TicksPerMinute;
    char sign = minutes < 0 ? '-' : '+';
    // The sign is taken out first so that the division and remainder work on a positive number:
    // -210 minutes becomes "-03:30". Seconds in an offset are cut off.
    if (minutes < 0) minutes = -minutes;
    return FormatLocalTime(ticks) + fmt::format("{}{:02d}:{:02d}", sign, minutes / 60, minutes % 60);
}

namespace {

// Local ticks and, when the text carries one, the offset from universal time.
bool ParseLocalTime(std::string_view text, int64_t& local, std::optional<int64_t>& offset) {
    // Field widths and the separator before each field.
    struct Part {
        size_t width;
        // Zero means that no separator is expected.
        char before;
    };
    // The position in this table is also the index into values: 0 to 5 are the date and time, 6 is
    // the fraction. The code below relies on that order.
    static constexpr Part kParts[] = {{4, 0}, {2, '-'}, {2, '-'}, {2, 'T'}, {2, ':'}, {2, ':'}, {7, '.'}};
    // Zeros, so that a text without a fraction adds nothing at the end.
    int64_t values[std::size(kParts)] = {};
    size_t at = 0;
    size_t parts = 0;
    auto digitsAt = [&text](size_t from, size_t width, int64_t& value) {
        // The first test guards the second: the sizes are unsigned, and the subtraction would wrap
        // if from lay beyond the end.
        if (from > text.size() || text.size() - from < width) return false;
        std::string_view digits = text.substr(from, width);
        // Checked by hand because from_chars would accept a leading minus and would stop quietly
        // at the first character that is not a digit.
        for (char c : digits)
            if (c < '0' || c > '9') return false;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return true;
    };
    for (const Part& part : kParts) {
        // The fraction is optional, so the loop may end after the seconds. Once a '.' is there,
        // seven digits must follow; an eighth would fail the offset check below.
        if (parts == 6 && (at == text.size() || text[at] != '.')) break;
        if (part.before) {
            if (at >= text.size() || text[at] != part.before) return false;
            ++at;
        }
        if (!digitsAt(at, part.width, values[parts])) return false;
        at += part.width;
        ++parts;
    }
    if (parts < 6) return false;
    offset.reset();
    if (at < text.size()) {
        // "+hh:mm" or "-hh:mm", nothing after it.
        int64_t hours = 0;
        int64_t minutes = 0;
        char sign = text[at];
        // An offset such as "+05:30" is six characters, with the colon at index 3 and the minutes
        // at 4. The length is tested before text[at + 3] is read, which keeps the index in range.
        if ((sign != '+' && sign != '-') || text.size() - at != 6 || text[at + 3] != ':' ||
            !digitsAt(at + 1, 2, hours) || !digitsAt(at + 4, 2, minutes) || hours > 14 || minutes > 59)
            return false;
        int64_t ticks = (hours * 60 + minutes) * engine::Clock::TicksPerMinute;
        offset = sign == '-' ? -ticks : ticks;
    }
    engine::DateTimeFields f;
    f.year = static_cast<int>(values[0]);
    f.month = static_cast<int>(values[1]);
    f.day = static_cast<int>(values[2]);
    f.hour = static_cast<int>(values[3]);
    f.minute = static_cast<int>(values[4]);
    f.second = static_cast<int>(values[5]);
    int64_t ticks = 0;
    // The digits prove only the shape; whether the fields form a date and time is left to the
    // clock, and its refusal fails the parse.
    if (!engine::Clock::TryFromFields(f, ticks)) return false;
    // Written only on success. The offset may already be set when the parse fails, so callers must
    // use neither after false.
    local = ticks + values[6];
    return true;
}

}  // namespace

bool AppEventUtil::TryParseLocalTime(std::string_view text, int64_t& out) {
    std::optional<int64_t> offset;
    // An offset in the text has to be well formed but is not applied: the result is the time as
    // written.
    return ParseLocalTime(text, out, offset);
}

bool AppEventUtil::TryParseInstant(std::string_view text, int64_t& utcOut) {
    int64_t local = 0;
    std::optional<int64_t> offset;
    if (!ParseLocalTime(text, local, offset)) return false;
    // Local time is universal time plus the offset, so the offset is subtracted: 10:00 at "+02:00"
    // is 08:00 universal.
    utcOut = local - offset.value_or(engine::Clock::LocalOffsetTicks());
    return true;
}

void AppEventUtil::ResetProcessState() {
    // If this stayed set, the next recordSessionTime would return early and leave the start at 0.
    _hasInitialized = false;
    userSessionStartTime = 0;
    CachedDeviceId().reset();
}
