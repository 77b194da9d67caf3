/*
 * Turns values into JSON text at the end of a growing buffer. Plain ASCII strings are escaped here
 * in one pass, while a string holding any byte of 0x80 or more goes through the JSON library. The
 * formatters append through the header's Raw, Literal and Char, which move size_ forward.
 */
#include "engine/storage/JsonWriter.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/storage/JsonRecord.h"

namespace engine {

std::string JsonWriter::Take() {
    std::string text;
    text.swap(buffer_);
    // Cuts off the unused tail. This must come before Clear, which zeroes size_.
    text.resize(size_);
    Clear();
    return text;
}

void JsonWriter::Reserve(size_t needed) {
    // Doubling keeps many small appends cheap: a 256-byte buffer asked for 257 grows to 512, asked
    // for 600 it grows to 600.
    buffer_.resize(std::max({needed, 2 * buffer_.size(), size_t{256}}));
}

void JsonWriter::Float(float value) {
    const std::string text = json::FloatNumber(value).dump();
    Raw(text.data(), text.size());
}

void JsonWriter::Double(double value) {
    const std::string text = Json(value).dump();
    Raw(text.data(), text.size());
}

void JsonWriter::String(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return NonAsciiString(text);
    Char('"');
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // run is the first byte not yet written. In a"b the quote at 1 writes a and moves run to
        // 2, and the Raw after the loop writes b.
        Raw(text.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"':
                Literal("\\\"");
                break;
            case '\\':
                Literal("\\\\");
                break;
            case '\b':
                Literal("\\b");
                break;
            case '\t':
                Literal("\\t");
                break;
            case '\n':
                Literal("\\n");
                break;
            case '\f':
                Literal("\\f");
                break;
            case '\r':
                Literal("\\r");
                break;
            default: {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                Raw(escaped, 6);
                break;
            }
        }
    }
    Raw(text.data() + run, text.size() - run);
    Char('"');
}

// Rare in saves, so the document's own escaping decides, UTF-8 checks and replacement characters included.
void JsonWriter::NonAsciiString(std::string_view text) {
    const Json value = std::string(text);
    std::string written;
    try {
        written = value.dump();
    } catch (const std::exception& e) {
        // Tested before the flag is set, so a later bad string leaves the first message in place.
        if (!replacedUtf8_) firstUtf8Problem_ = e.what();
        replacedUtf8_ = true;
        written = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
    Raw(written.data(), written.size());
}

}  // namespace engine
