#pragma once

#include <string>
#include <string_view>

#include "framework/SingletonForSceneObject.h"

// A developer line of facts about the run: "{0},{1},{2},{3},uid:{4}" of an empty text, the server, the
// platform, the version and the user id. Nothing in the game creates it.
class DebugSimpleInfo : public SingletonForSceneObject<DebugSimpleInfo> {
  public:
    void SetServer(std::string_view strServer_) { _strServer = std::string(strServer_); }
    void SetUID(std::string_view strUID_) { _strUID = std::string(strUID_); }
    void Reset() { _strUID.clear(); }
    void SetActive(bool bActive_) { _bShowDebugGUI = bActive_; }
    bool isShown() const { return _bShowDebugGUI; }
    // The text of the line while it is shown.
    std::string Label() const;

  private:
    std::string _strServer;
    bool _bShowDebugGUI = true;
    std::string _strUID;
};
