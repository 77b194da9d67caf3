#pragma once

#include <list>
#include <string>

#include "engine/storage/JsonRecord.h"

// std::list members of the save records (records the board holds by reference) in the JSON record form.
namespace JsonListField {

template <class T>
void Write(engine::Json& json, const char* name, const std::list<T>& list) {
    engine::Json& array = json[name];
    array = engine::Json::array();
    for (const T& element : list) {
        array.push_back(engine::Json());
        engine::json::WriteValue(array.back(), element);
    }
}

// A missing key keeps the list; a value that is not an array keeps it with a log line; a bad element
// reads as the default.
template <class T>
void Read(const engine::Json& json, const char* name, std::list<T>& list, std::string& path) {
    auto it = json.find(name);
    if (it == json.end()) return;
    const size_t length = path.size();
    path += '.';
    path += name;
    if (!it->is_array()) {
        engine::json::ReportBadValue(path, "array", *it);
    } else {
        std::list<T> read;
        for (size_t i = 0; i < it->size(); ++i) {
            const size_t elementLength = path.size();
            path += '[' + std::to_string(i) + ']';
            read.push_back(engine::json::ReadElement<T>((*it)[i], path));
            path.resize(elementLength);
        }
        list = std::move(read);
    }
    path.resize(length);
}

}  // namespace JsonListField
