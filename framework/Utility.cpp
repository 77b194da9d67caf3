/*
 * Shortens text, formats and animates numbers, copies folders and wraps the random, device and log
 * services. Both shorteners first split the text into UTF-8 characters, so a cut does not fall
 * inside a well-formed one. The animated count runs as a routine that takes each frame's value
 * from AnimateNumberValue and its text from GetAnimateNumber.
 */
#include "framework/Utility.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/routine/Routine.h"
#include "engine/services/DeviceInfo.h"
#include "engine/services/Services.h"

namespace Vornalis {

namespace {

constexpr std::array<std::string_view, 2> IGNORE_LIST = {"seqKey", "value__"};

Utility::E_DeviceQuality _eDeviceQuality = Utility::E_DeviceQuality::Low;

// Byte length of the UTF-8 sequence that starts with this byte.
size_t SequenceLength(unsigned char lead) {
    // The high bits of the first byte give the length: 0xED masked with 0xF0 is 0xE0, so three
    // bytes.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A stray continuation byte or invalid lead counts as one byte, so a walk over broken text
    // still moves forward.
    return 1;
}

// The pieces are views into the given text, which must outlive them. A sequence cut off at the end
// is clamped to the bytes left, so a three-byte lead standing last gives a piece of one byte.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> chars;
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
        chars.push_back(text.substr(i, n));
        i += n;
    }
    return chars;
}

std::string JoinFirst(const std::vector<std::string_view>& chars, size_t count) {
    std::string out;
    for (size_t i = 0; i < count && i < chars.size(); ++i)
        out += chars[i];
    return out;
}

}  // namespace

// The lower bound can come up, the upper one cannot; ShuffleList relies on this to stay inside its
// list.
int Utility::RandomRange(int min, int max) {
    return engine::Random::Range(min, max);
}

std::string Utility::GetDeviceID() {
    return engine::Services::Device().InstallId();
}

void Utility::ReportFormatError(std::string_view format, std::string_view what) {
    // The bad format is passed as an argument, so its own braces are not parsed again here.
    engine::Log::Error(fmt::format("Utility.UseStringBuilder: bad format \"{}\": {}", format, what));
}

bool Utility::CheckIgnoreList(std::string_view strCheck_) {
    for (std::string_view ignored : IGNORE_LIST)
        if (ignored == strCheck_) return true;
    return false;
}

std::string Utility::LimitLengthString(std::string_view str_, int nLimitLength_) {
    std::vector<std::string_view> chars = Characters(str_);
    // Counts characters, not bytes, and leaves the dots out of the limit: "abcdef" with limit 4
    // gives "abc...".
    if (static_cast<int>(chars.size()) <= nLimitLength_) return std::string(str_);
    if (nLimitLength_ < 1) return "...";
    return JoinFirst(chars, static_cast<size_t>(nLimitLength_ - 1)) + "...";
}

std::string Utility::LimitByteString(std::string_view str_, int nLimitByte_) {
    std::vector<std::string_view> chars = Characters(str_);
    int sum = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        // ASCII characters count 1 and longer ones 2, so a three-byte Hangul syllable followed by
        // "a" adds up to 3.
        sum += static_cast<int>(std::min<size_t>(chars[i].size(), 2));
        if (sum > nLimitByte_) return JoinFirst(chars, i == 0 ? 0 : i - 1) + "..";
    }
    return std::string(str_);
}

void Utility::SetDeviceQuality() {
    _eDeviceQuality = E_DeviceQuality::High;
}

Utility::E_DeviceQuality Utility::GetDeviceQuality() {
    return _eDeviceQuality;
}

int Utility::GetProbability100() {
    // The upper bound is exclusive, so 101 is needed for 100 to come up.
    return RandomRange(0, 101);
}

std::string Utility::GetAnimateNumber(std::int64_t nCount_, bool bComma_) {
    if (!bComma_) return std::to_string(nCount_);
    std::string digits = std::to_string(nCount_ < 0 ? -nCount_ : nCount_);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left form whole groups of three: "1234567" gets one
        // with 6 left and one with 3 left, giving "1,234,567". Testing i > 0 keeps "123456" from
        // starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return nCount_ < 0 ? "-" + out : out;
}

std::int64_t Utility::AnimateNumberValue(std::int64_t nStartCount_, std::int64_t nTargetCount_, float elapsed,
                                         float nDuration_) {
    // Written as a negation so that a NaN time also ends on the target. With elapsed at 0 or more,
    // a zero duration returns here before the division.
    if (!(elapsed < nDuration_)) return nTargetCount_;
    double value = static_cast<double>(nStartCount_) + static_cast<double>(nTargetCount_ - nStartCount_) *
                                                           static_cast<double>(elapsed) / nDuration_;
    // The fraction is dropped toward zero: from 0 to 10, a quarter of the way is 2.5 and shows 2.
    return static_cast<std::int64_t>(value);
}

engine::RoutineHandle Utility::AnimateNumber(engine::Component* host,
                                             std::function<void(const std::string&)> show,
                                             std::int64_t nStartCount_, std::int64_t nTargetCount_,
                                             float nDuration_, bool bComma_) {
    // With no host to run a routine, the final number is shown at once and the returned handle is
    // empty.
    if (!host) {
        if (show) show(GetAnimateNumber(nTargetCount_, bComma_));
        return {};
    }
    return host->StartCoroutine(
        AnimateNumberRoutine(std::move(show), nStartCount_, nTargetCount_, nDuration_, bComma_));
}

// The parameters are taken by value because the routine outlives the call that starts it. The
// first text is the start value, shown before any wait. The line after the loop shows the exact
// target, however far the last frame overshot the duration.
engine::Routine Utility::AnimateNumberRoutine(std::function<void(const std::string&)> show,
                                              std::int64_t nStartCount_, std::int64_t nTargetCount_,
                                              float nDuration_, bool bComma_) {
    float timer = 0.0f;
    while (timer < nDuration_) {
        if (show)
            show(GetAnimateNumber(AnimateNumberValue(nStartCount_, nTargetCount_, timer, nDuration_),
                                  bComma_));
        co_await engine::NextFrame{};
        timer += engine::Time::deltaTime();
    }
    if (show) show(GetAnimateNumber(nTargetCount_, bComma_));
}

bool Utility::CopyAllFiles(const std::string& strFromPath_, const std::string& strDestinationPath_,
                           bool bDelete_) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path from(strFromPath_);
    const fs::path to(strDestinationPath_);
    // Checked before the wipe, so a wrong source path leaves the destination as it was.
    if (!fs::is_directory(from, ec)) {
        engine::Log::Error("Utility.CopyAllFiles: not a folder: " + strFromPath_);
        return false;
    }
    if (bDelete_ && fs::exists(to, ec)) fs::remove_all(to, ec);
    fs::create_directories(to, ec);
    bool ok = true;
    // Each entry goes to the same place below the destination as it has below the source.
    for (fs::recursive_directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        // With source "a" and destination "d", the entry "a/b/c.txt" goes to "d/b/c.txt". The walk
        // reaches a folder before its contents, so the target folder is created first.
        const fs::path target = to / fs::relative(it->path(), from);
        // Kept apart from ec, which ends the walk: one entry that fails is logged and the rest are
        // still copied.
        std::error_code op;
        if (it->is_directory(op)) {
            fs::create_directories(target, op);
        } else {
            fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, op);
        }
        if (op) {
            engine::Log::Error(fmt::format("Utility.CopyAllFiles: {} -> {}: {}", it->path().string(),
                                           target.string(), op.message()));
            ok = false;
        }
    }
    if (ec) {
        engine::Log::Error("Utility.CopyAllFiles: " + strFromPath_ + ": " + ec.message());
        ok = false;
    }
    return ok;
}

}  // namespace Vornalis
