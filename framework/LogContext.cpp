/*
 * Builders for the value tree behind a log line's context dump; each sets the kind and fills the
 * members that kind uses, leaving the others at their defaults.
 */
#include "framework/LogContext.h"

#include <utility>

namespace Vornalis {

LogValue LogValue::Null() {
    return LogValue{};
}

// The kind itself stays Null; declaredKind only records what would have been there.
LogValue LogValue::Missing(Kind declaredKind) {
    LogValue v;
    v.declaredKind = declaredKind;
    return v;
}

LogValue LogValue::Plain(std::string typeName, std::string text) {
    LogValue v;
    v.kind = Kind::Plain;
    v.typeName = std::move(typeName);
    v.text = std::move(text);
    return v;
}

LogValue LogValue::Structured(std::string typeName, std::vector<LogField> fields) {
    LogValue v;
    v.kind = Kind::Structured;
    v.typeName = std::move(typeName);
    v.fields = std::move(fields);
    return v;
}

LogValue LogValue::Array(std::string typeName, std::vector<LogValue> elements) {
    LogValue v;
    v.kind = Kind::Array;
    v.typeName = std::move(typeName);
    v.elements = std::move(elements);
    return v;
}

LogValue LogValue::List(std::string typeName, std::vector<LogValue> elements) {
    // Built as an Array and then relabelled, since both keep their content in elements. Dictionary
    // reuses Structured the same way for fields.
    LogValue v = Array(std::move(typeName), std::move(elements));
    v.kind = Kind::List;
    return v;
}

LogValue LogValue::Dictionary(std::string typeName, std::vector<LogField> entries) {
    LogValue v = Structured(std::move(typeName), std::move(entries));
    v.kind = Kind::Dictionary;
    return v;
}

}  // namespace Vornalis
