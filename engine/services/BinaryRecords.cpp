/*
 * Wraps payloads in a header holding a mark, version, length and checksum, and keeps them in the
 * record store. WriteFramed frames and writes; ReadFramed reads and unframes, so bytes that are
 * foreign, of another version, cut short or damaged are logged and refused instead of reaching the
 * caller.
 */
#include "engine/services/BinaryRecords.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/services/RecordStore.h"
#include "engine/services/Services.h"

namespace engine {
namespace {

constexpr std::string_view kMark = "TSBR";
// Mark at 0, version at 4, length at 8 and checksum at 16, so the payload starts at 20. TryUnframe
// reads by these offsets.
constexpr size_t kHeader = 4 + 4 + 8 + 4;

// Standard CRC-32, one table lookup a byte; the table is built on the first call.
uint32_t Crc32(std::string_view bytes) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Lowest byte first whatever the machine's own order: 258 in 4 bytes is 2, 1, 0, 0.
void PutLittle(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += char((value >> (8 * i)) & 0xFF);
}

uint64_t GetLittle(std::string_view in, size_t at, int bytes) {
    uint64_t v = 0;
    // Without the unsigned cast a byte above 127 could sign-extend and set the higher bits too.
    for (int i = 0; i < bytes; ++i)
        v |= uint64_t(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

}  // namespace

std::string BinaryRecords::Frame(uint32_t version, std::string_view payload) {
    std::string out(kMark);
    PutLittle(out, version, 4);
    PutLittle(out, payload.size(), 8);
    PutLittle(out, Crc32(payload), 4);
    out += payload;
    return out;
}

bool BinaryRecords::TryUnframe(std::string_view bytes, uint32_t version, std::string& payload,
                               std::string& why) {
    if (bytes.size() < kHeader || bytes.substr(0, 4) != kMark) {
        why = "not a binary record";
        return false;
    }
    uint32_t stored = uint32_t(GetLittle(bytes, 4, 4));
    if (stored != version) {
        why = "format version " + std::to_string(stored) + ", expected " + std::to_string(version);
        return false;
    }
    uint64_t length = GetLittle(bytes, 8, 8);
    // Compares by subtraction, which cannot wrap as the size is at least kHeader; adding to a huge
    // stored length could. 30 bytes hold a payload of up to 10, and bytes after it are ignored.
    if (length > bytes.size() - kHeader) {
        why = "cut short";
        return false;
    }
    std::string_view body = bytes.substr(kHeader, size_t(length));
    if (Crc32(body) != uint32_t(GetLittle(bytes, 16, 4))) {
        why = "checksum mismatch";
        return false;
    }
    // The caller's payload changes only once the checks have passed.
    payload.assign(body);
    return true;
}

bool BinaryRecords::WriteFramed(const std::string& path, uint32_t version, std::string_view payload) {
    if (!Services::Records().Write(path, Frame(version, payload))) {
        Log::Error("Binary record: could not write " + path);
        return false;
    }
    return true;
}

bool BinaryRecords::ReadFramed(const std::string& path, uint32_t version, std::string& payload) {
    std::string bytes;
    // Returns without logging here, so a record that does not exist yet is not reported as
    // damaged.
    if (!Services::Records().TryRead(path, bytes)) return false;
    std::string why;
    if (!TryUnframe(bytes, version, payload, why)) {
        Log::Error("Binary record: " + path + " ignored: " + why);
        return false;
    }
    return true;
}

bool BinaryRecords::Exists(const std::string& path) {
    return Services::Records().Exists(path);
}

bool BinaryRecords::Remove(const std::string& path) {
    return Services::Records().Remove(path);
}

void BinaryRecords::ReportDamaged(const std::string& path) {
    Log::Error("Binary record: " + path + " ignored: its content does not read as the record");
}

void BinaryRecords::ReportEncodeFailure() {
    Log::Error("Binary record: the value could not be encoded");
}

}  // namespace engine
