/*
 * Serves one text under one id, picking Korean when that is the current language and English for
 * any other. The language is read on each lookup, so a switch takes effect without rebuilding the
 * table.
 */
#pragma once

#include <string>
#include <utility>

#include "framework/LocalStringSource.h"
#include "framework/LocalizationManager.h"

// A string table of one text, in English and Korean.
class SingleLocalString : public LocalStringSource {
  public:
    SingleLocalString(int id, std::string english, std::string korean)
        : _id(id), _english(std::move(english)), _korean(std::move(korean)) {}
    SingleLocalString(int id, const std::string& text) : SingleLocalString(id, text, text) {}
    bool TryGetLocalString(int id, std::string& out) override {
        // An unknown id leaves out untouched.
        if (id != _id) return false;
        const bool korean =
            LocalizationManager::Instance().GetCurrentLanguage() == LocalizationManager::Language::Korean;
        out = korean ? _korean : _english;
        return true;
    }

  private:
    int _id;
    std::string _english;
    std::string _korean;
};
