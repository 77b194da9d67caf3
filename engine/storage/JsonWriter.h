#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace engine {

// Compact JSON text written straight into one growing buffer, byte for byte as the JSON document's
// compact dump writes it. The writer only formats: what to write and in which order is the caller's
// (JsonRecord.h walks records with it).
//
// Elements of an array (and members of a map) are each followed by a comma; Close turns the last one into
// the closing bracket, so no separator state is kept.
class JsonWriter {
  public:
    JsonWriter() = default;
    JsonWriter(const JsonWriter&) = delete;
    JsonWriter& operator=(const JsonWriter&) = delete;

    // Empties the text; the buffer's memory is kept for the next text.
    void Clear() {
        size_ = 0;
        replacedUtf8_ = false;
        firstUtf8Problem_.clear();
    }
    std::string_view View() const { return {buffer_.data(), size_}; }
    size_t Size() const { return size_; }
    // The text as a string; the writer is empty afterwards.
    std::string Take();

    // Bytes written as they are: punctuation and keys already in JSON form.
    template <size_t N>
    void Literal(const char (&text)[N]) {
        std::memcpy(Grow(N - 1), text, N - 1);
    }
    void Raw(const char* bytes, size_t length) {
        char* at = Grow(length);
        std::memcpy(at, bytes, length);
    }
    void Char(char c) { *Grow(1) = c; }
    // A closing bracket in place of the comma after the last member, or after the opening bracket.
    void Close(char bracket) {
        if (size_ > 0 && buffer_[size_ - 1] == ',')
            buffer_[size_ - 1] = bracket;
        else
            Char(bracket);
    }

    void Bool(bool value) {
        if (value)
            Literal("true");
        else
            Literal("false");
    }
    void Null() { Literal("null"); }
    void Int(std::int64_t value) { Digits(value); }
    void UInt(std::uint64_t value) { Digits(value); }
    // A float by its shortest form that reads back the same (null when not finite, with a log line).
    void Float(float value);
    void Double(double value);
    // Quoted and escaped. A text that is not UTF-8 gets replacement characters; the first problem is kept.
    void String(std::string_view text);

    // Whether a text that is not UTF-8 was written, and what was wrong with the first one.
    bool ReplacedUtf8() const { return replacedUtf8_; }
    const std::string& FirstUtf8Problem() const { return firstUtf8Problem_; }

  private:
    // Room for n more bytes at the end; returns where they go.
    char* Grow(size_t n) {
        if (buffer_.size() - size_ < n) Reserve(size_ + n);
        char* at = buffer_.data() + size_;
        size_ += n;
        return at;
    }
    void Reserve(size_t needed);
    template <class I>
    void Digits(I value) {
        constexpr size_t kMost = 24;
        if (buffer_.size() - size_ < kMost) Reserve(size_ + kMost);
        char* at = buffer_.data() + size_;
        size_ = static_cast<size_t>(std::to_chars(at, at + kMost, value).ptr - buffer_.data());
    }
    void NonAsciiString(std::string_view text);

    // Sized to its capacity; only the first size_ bytes are text.
    std::string buffer_;
    size_t size_ = 0;
    bool replacedUtf8_ = false;
    std::string firstUtf8Problem_;
};

}  // namespace engine
