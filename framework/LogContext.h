#pragma once

#include <string>
#include <vector>

namespace Vornalis {

struct LogField;

// A value described for the context dump of a log line: what reflection would read off an object.
struct LogValue {
    enum class Kind { Null, Plain, Structured, Array, List, Dictionary };

    Kind kind = Kind::Null;
    std::string typeName;
    std::string text;                // Plain
    std::vector<LogField> fields;    // Structured: public fields; Dictionary: entries keyed by their key text
    std::vector<LogValue> elements;  // Array, List
    Kind declaredKind = Kind::Null;  // Null: what kind of value is missing

    static LogValue Null();
    static LogValue Missing(Kind declaredKind);
    static LogValue Plain(std::string typeName, std::string text);
    static LogValue Structured(std::string typeName, std::vector<LogField> fields);
    static LogValue Array(std::string typeName, std::vector<LogValue> elements);
    static LogValue List(std::string typeName, std::vector<LogValue> elements);
    static LogValue Dictionary(std::string typeName, std::vector<LogField> entries);
};

// A field of a structured value (declared type and name), or a dictionary entry (value type and key text).
struct LogField {
    std::string typeName;
    std::string name;
    LogValue value;
};

}  // namespace Vornalis
