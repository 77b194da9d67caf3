#include "framework/FrameworkServices.h"

#include "framework/LocalStringSource.h"

namespace {

std::unique_ptr<LocalStringSource>& StringsSlot() {
    static std::unique_ptr<LocalStringSource> service;
    return service;
}

}  // namespace

LocalStringSource& FrameworkServices::Strings() {
    static NullLocalStringSource none;
    return StringsSlot() ? *StringsSlot() : none;
}

void FrameworkServices::SetStrings(std::unique_ptr<LocalStringSource> service) {
    StringsSlot() = std::move(service);
}

void FrameworkServices::ResetAll() {
    StringsSlot().reset();
}
