/*
 * Keeps, in two atomics, the first code reported in a run and a bit set of codes already seen, so
 * that a notice appears only on a first report.
 */
#include "engine/app/RunStatus.h"

#include <atomic>

#include "engine/services/Services.h"
#include "engine/services/ToastService.h"

namespace engine {
namespace {

std::atomic<int> firstCode{0};
std::atomic<unsigned> reportedCodes{0};  // bit n: code n was reported

// Codes outside 1 to 31 have no bit.
unsigned Bit(int code) {
    return code > 0 && code < 32 ? 1u << code : 0u;
}

}  // namespace

void RunStatus::ProgressNotSaved() {
    if (Report(kProgressNotSaved)) Services::Toast().Show(kNotSavedNotice);
}

bool RunStatus::Report(int code) {
    if (code <= 0) return false;
    int none = 0;
    // Succeeds only while firstCode is still 0, so later codes cannot replace it.
    firstCode.compare_exchange_strong(none, code);
    const unsigned bit = Bit(code);
    return (reportedCodes.fetch_or(bit) & bit) == 0;
}

bool RunStatus::Reported(int code) {
    return (reportedCodes.load() & Bit(code)) != 0;
}

int RunStatus::Code() {
    return firstCode.load();
}

void RunStatus::Clear() {
    firstCode = 0;
    reportedCodes = 0;
}

}  // namespace engine
