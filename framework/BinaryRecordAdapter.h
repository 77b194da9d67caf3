#pragma once

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/string.hpp>

#include <cstdint>
#include <exception>
#include <sstream>
#include <string>
#include <utility>

#include "framework/TypeName.h"

// Bytes of one record for the local file store, in a portable binary archive: a format mark, the record
// type's name, then the record.
class BinaryRecordAdapter {
  public:
    static constexpr std::uint32_t kFormat = 0x54534C31;  // "TSL1"

    template <typename V>
    static bool ToBytes(const V& value, std::string& out) {
        try {
            std::ostringstream stream(std::ios::binary);
            {
                cereal::PortableBinaryOutputArchive archive(stream);
                archive(kFormat, Vornalis::FullTypeName<V>(), value);
            }
            out = stream.str();
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }

    // False for damaged bytes or bytes of another format; the value is then untouched.
    template <typename V>
    static bool FromBytes(const std::string& bytes, V& value) {
        try {
            std::istringstream stream(bytes, std::ios::binary);
            cereal::PortableBinaryInputArchive archive(stream);
            std::uint32_t format = 0;
            std::string type;
            archive(format);
            if (format != kFormat) return false;
            archive(type);
            if (type != Vornalis::FullTypeName<V>()) return false;
            V read{};
            archive(read);
            if (stream.peek() != std::char_traits<char>::eof()) return false;
            value = std::move(read);
            return true;
        } catch (const std::exception&) {
            return false;
        }
    }
};
