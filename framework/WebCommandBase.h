#pragma once

#include <string>

// One command of the web-command client: where it goes, what it sends and what came back.
class WebCommandBase {
  public:
    virtual ~WebCommandBase() = default;

    std::string URL;
    std::string RequestString;
    std::string ResponseStringData;

    virtual void Pack() {}
    virtual void UnPack() {}
    virtual void Complete() {}

    void SetResponseStringData(std::string str) {
        ResponseStringData = std::move(str);
        UnPack();
    }
};
