#pragma once

#include <memory>

class LocalStringSource;

// Where the framework finds what the layers above lend it. A null service stands in until one is set;
// setting none brings the null one back.
class FrameworkServices {
  public:
    static LocalStringSource& Strings();
    static void SetStrings(std::unique_ptr<LocalStringSource> service);

    // Drops every set service.
    static void ResetAll();
};
