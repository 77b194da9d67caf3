#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "framework/Singleton.h"

class BaseDataContainer;
class BasicUserDataContainer;
class CampUserDataContainer;
class CampObjectDataContainer;
class CampCreatureDataContainer;
class DiscoverHistoryDataContainer;
class UserBehaviourDataContainer;
class KeyValuePairDataContainer;

// Owner of the seven save containers: loads them once, writes them all on pause, quit and reset.
// A damaged main copy is kept aside and its backup read instead; the player is never reset silently.
class DataManager : public Singleton<DataManager> {
  public:
    enum class ReadyFlag : int {
        None = 0,
        BasicUserData = 1,
        CampData = 2,
        ObjectData = 4,
        CreatureData = 8,
        Discover = 16,
        UserBehaviour = 32,
        KeyValuePair = 64,
        Ready = 127,
    };

    static constexpr std::string_view KEY_FIRSTPLAY_VERIFIER = "KFV";
    static inline bool IsFirstPlayUser = false;

    DataManager();
    ~DataManager() override;

    void Initialize();
    bool IsReady() const { return readyFlag == static_cast<int>(ReadyFlag::Ready); }
    void SetReady(ReadyFlag flag) { readyFlag |= static_cast<int>(flag); }
    int GetReadyFlag() const { return readyFlag; }

    static BasicUserDataContainer* UserData();
    static CampUserDataContainer* CampData();
    static CampObjectDataContainer* ObjectData();
    static CampCreatureDataContainer* CreatureData();
    static DiscoverHistoryDataContainer* DiscoverData();
    static UserBehaviourDataContainer* UserBehaviourData();
    static KeyValuePairDataContainer* KeyValuePairData();

    // Every loaded container writes its file, in load order. False when a write failed.
    [[nodiscard]] bool SaveAll();
    // The containers marked dirty write their files, in load order (run once a frame, after the
    // components' update).
    [[nodiscard]] bool SaveMarked();
    void ResetAll();
    // First play when the preference "KFV" is missing and no saved "userdata" shows earlier play.
    static void checkFirstPlayUser();
    // A save that has no copy in the persistent folder (main or backup, whole or not) and no packaged
    // starting copy: a start would write an empty world over it. False when every save has one.
    static bool TryFindSaveWithoutStart(std::string& fileName);
    // A saved "userdata" (main copy or backup) whose new-user set-up has run.
    static bool SavesSayPlayedBefore();

  protected:
    void LateUpdate() override;
    void OnApplicationPause(bool pause) override;
    // Saves what changed since the last write (usually nothing after the pause), then the base forgets the
    // instance.
    void OnQuit() override;

  private:
    template <class T>
    void LoadDataFromCache(std::string_view fileName,
                           void (DataManager::*onLoadComplete)(std::unique_ptr<T>));
    void OnUserDataLoaded(std::unique_ptr<BasicUserDataContainer> container);
    void OnCampDataLoaded(std::unique_ptr<CampUserDataContainer> container);
    void OnObjectDataLoaded(std::unique_ptr<CampObjectDataContainer> container);
    void OnCreatureDataLoaded(std::unique_ptr<CampCreatureDataContainer> container);
    void OnDiscoverLoaded(std::unique_ptr<DiscoverHistoryDataContainer> container);
    void OnUserBehaviourLoaded(std::unique_ptr<UserBehaviourDataContainer> container);
    void OnKeyValuePairLoaded(std::unique_ptr<KeyValuePairDataContainer> container);

    std::vector<BaseDataContainer*> listDataContainers;
    std::unique_ptr<BasicUserDataContainer> userDataContainer;
    std::unique_ptr<CampUserDataContainer> campUserDataContainer;
    std::unique_ptr<CampObjectDataContainer> campObjectDataContainer;
    std::unique_ptr<CampCreatureDataContainer> campCreatureDataContainer;
    std::unique_ptr<DiscoverHistoryDataContainer> discoverContainer;
    std::unique_ptr<UserBehaviourDataContainer> userBehaviourContainer;
    std::unique_ptr<KeyValuePairDataContainer> keyValuePairContainer;
    int readyFlag = 0;
    bool initialized = false;
};
