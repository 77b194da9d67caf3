// The reminder file: the input as notifications.json, read, changed and written back, then read again.
#include <fstream>
#include <string>

#include "FuzzSupport.h"
#include "engine/services/FileNotificationService.h"
#include "engine/storage/Paths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = fuzz::Text(data, size);
    const std::string path = engine::Paths::Join(engine::Paths::PersistentFolder(), "notifications.json");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    // The clock always returns the same value, so the outcome for an input does not depend on when
    // it is run.
    engine::FileNotificationService service(path, [] { return int64_t(638000000000000000); });
    const size_t before = service.Scheduled().size();
    service.Schedule({4242, 60, "Come back", "Your dragons miss you"});
    const size_t after = service.Scheduled().size();
    // Scheduling may add one entry or leave the count as it was, as when an entry is replaced:
    // from 3 the count may go to 4 or stay 3.
    if (after != before + 1 && after != before) __builtin_trap();
    service.Cancel(4242);
    service.Scheduled();
    return 0;
}
