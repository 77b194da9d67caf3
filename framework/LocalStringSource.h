#pragma once

#include <string>

// The texts of the string table by id, in the current language.
class LocalStringSource {
  public:
    virtual ~LocalStringSource() = default;
    // False when the id has no text.
    virtual bool TryGetLocalString(int id, std::string& out) = 0;
};

// No table loaded: no id has a text.
class NullLocalStringSource : public LocalStringSource {
  public:
    bool TryGetLocalString(int, std::string&) override { return false; }
};
