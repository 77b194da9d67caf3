#pragma once

#include <cereal/archives/portable_binary.hpp>

#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Binary records: a value written with a cereal portable binary archive, framed with a mark, a format
// version, the length and a checksum, and kept in the record store of Services. A missing, damaged or
// foreign record, or one of another version, loads as none (with a log line for all but missing).
// Bytes after the framed length are ignored.
class BinaryRecords {
  public:
    template <class T>
    static bool Store(const std::string& path, const T& value, uint32_t version = 1) {
        std::string payload;
        if (!TryEncode(value, payload)) return false;
        return WriteFramed(path, version, payload);
    }

    template <class T>
    static bool TryLoad(const std::string& path, T& out, uint32_t version = 1) {
        std::string payload;
        if (!ReadFramed(path, version, payload)) return false;
        T value{};
        if (!TryDecode(payload, value)) {
            ReportDamaged(path);
            return false;
        }
        out = std::move(value);
        return true;
    }

    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);

    template <class T>
    static bool TryEncode(const T& value, std::string& out) {
        try {
            std::ostringstream stream(std::ios::binary);
            {
                cereal::PortableBinaryOutputArchive archive(stream);
                archive(value);
            }
            out = std::move(stream).str();
            return true;
        } catch (...) {
            ReportEncodeFailure();
            return false;
        }
    }

    template <class T>
    static bool TryDecode(std::string_view payload, T& out) {
        try {
            std::istringstream stream(std::string(payload), std::ios::binary);
            cereal::PortableBinaryInputArchive archive(stream);
            archive(out);
            return stream.peek() == std::char_traits<char>::eof();
        } catch (...) {
            return false;
        }
    }

    // The framed bytes of a payload, and back (false when the frame is not ours or damaged).
    static std::string Frame(uint32_t version, std::string_view payload);
    static bool TryUnframe(std::string_view bytes, uint32_t version, std::string& payload, std::string& why);

  private:
    static bool WriteFramed(const std::string& path, uint32_t version, std::string_view payload);
    static bool ReadFramed(const std::string& path, uint32_t version, std::string& payload);
    static void ReportDamaged(const std::string& path);
    static void ReportEncodeFailure();
};

}  // namespace engine
