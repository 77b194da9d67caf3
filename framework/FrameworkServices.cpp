/*
 * Passes each call to one shared slot that holds the string source. The slot is a local static,
 * built on first use, so it does not depend on the order in which static objects are initialised.
 */
#include "framework/FrameworkServices.h"

#include "engine/services/ServiceSlot.h"
#include "framework/LocalStringSource.h"

namespace {

engine::ServiceSlot<LocalStringSource, NullLocalStringSource>& StringsSlot() {
    static engine::ServiceSlot<LocalStringSource, NullLocalStringSource> slot;
    return slot;
}

}  // namespace

LocalStringSource& FrameworkServices::Strings() {
    return StringsSlot().Get();
}

void FrameworkServices::SetStrings(std::unique_ptr<LocalStringSource> service) {
    StringsSlot().Set(std::move(service));
}

void FrameworkServices::ResetAll() {
    StringsSlot().Reset();
}
