/*
 * Loads the seven save documents at start-up, owns them, and writes or resets them together.
 * Initialize sends each file through LoadDataFromCache, which reads it and hands the result,
 * possibly null, to an On...Loaded handler. The handler puts a default in place of null, stores
 * the container, lists it and raises its ready flag. SaveAll and ResetAll walk that list, so they
 * touch just what has been loaded, and the static getters give null until the matching handler has
 * run.
 */
#include "data/DataManager.h"

#include <fmt/format.h>

#include "data/BasicUserDataContainer.h"
#include "data/CampCreatureDataContainer.h"
#include "data/CampObjectDataContainer.h"
#include "data/CampUserDataContainer.h"
#include "data/DiscoverHistoryDataContainer.h"
#include "data/GameConst.h"
#include "data/KeyValuePairDataContainer.h"
#include "data/SaveFileStore.h"
#include "data/UserBehaviourDataContainer.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "framework/PlayerPrefsManager.h"

namespace {

// A function-local static exists from its first use, so the hook can be set before there is a
// DataManager instance.
std::function<void()>& ResetToNewUserHook() {
    static std::function<void()> hook;
    return hook;
}

// An unreadable file, an empty one and text that FromJsonText rejects all give false; ReadDocument
// treats the three alike, as damage.
template <class T>
bool TryParseFile(const std::string& path, T& out) {
    std::string text;
    if (!engine::AtomicFile::Read(path, text) || text.empty()) return false;
    return T::FromJsonText(text, out);
}

// Main copy, else its backup (a damaged main copy is kept aside first), else the packaged starting copy.
template <class T>
std::unique_ptr<T> ReadDocument(std::string_view fileName) {
    const std::string main = SaveFileStore::MainPath(fileName);
    // A missing main copy is not damage: nothing is logged and the backup is tried next.
    if (engine::AtomicFile::Exists(main)) {
        auto container = std::make_unique<T>();
        if (TryParseFile(main, *container)) return container;
        engine::Log::Error(
            fmt::format("[Error] save \"{}\" is damaged; it is kept aside and the backup is read", fileName));
        SaveFileStore::SetAside(main);
    }
    const std::string backup = SaveFileStore::BackupPath(fileName);
    if (engine::AtomicFile::Exists(backup)) {
        // A fresh container for each copy tried, so nothing a failed parse left in the last one is
        // carried over.
        auto container = std::make_unique<T>();
        if (TryParseFile(backup, *container)) {
            engine::Log::Warning(fmt::format("save \"{}\" read from its backup", fileName));
            return container;
        }
        engine::Log::Error(fmt::format("[Error] the backup of save \"{}\" is damaged too", fileName));
    }
    // Reached on a first run, when neither saved copy exists, and also when neither could be
    // parsed; in the second case the player starts again from the packaged state.
    const std::string packaged = SaveFileStore::PackagedPath(fileName);
    if (engine::AtomicFile::Exists(packaged)) {
        auto container = std::make_unique<T>();
        if (TryParseFile(packaged, *container)) return container;
        engine::Log::Error(
            fmt::format("[Error] the packaged starting copy of \"{}\" does not parse", fileName));
    }
    // Null tells the handler that no copy was usable.
    return nullptr;
}

}  // namespace

// Constructor and destructor are defaulted here, where the container types are complete, because a
// unique_ptr cannot destroy a type that is only forward-declared.
DataManager::DataManager() = default;
DataManager::~DataManager() = default;

// An empty function removes the hook.
void DataManager::SetResetToNewUserHook(std::function<void()> hook) {
    ResetToNewUserHook() = std::move(hook);
}

void DataManager::Initialize() {
    if (initialized) {
        engine::Log::Warning("DataManager::Initialize: the saves are already loaded");
        return;
    }
    // Raised before the loads, so that a second call, even one made from inside a handler, returns
    // early. A second pass would list containers twice and replace ones whose pointers were
    // already given out.
    initialized = true;
    // Each load finishes before the next begins. This order is also the order of
    // listDataContainers, and so the order of saving and resetting.
    LoadDataFromCache<BasicUserDataContainer>(GameConst::FILENAME_BASIC_USER_DATA,
                                              &DataManager::OnUserDataLoaded);
    LoadDataFromCache<CampUserDataContainer>(GameConst::FILENAME_CAMP_USER_DATA,
                                             &DataManager::OnCampDataLoaded);
    LoadDataFromCache<CampObjectDataContainer>(GameConst::FILENAME_CAMP_OBJECT_DATA,
                                               &DataManager::OnObjectDataLoaded);
    LoadDataFromCache<CampCreatureDataContainer>(GameConst::FILENAME_CAMP_CREATURE_DATA,
                                                 &DataManager::OnCreatureDataLoaded);
    LoadDataFromCache<DiscoverHistoryDataContainer>(GameConst::FILENAME_DISCOVER_DATA,
                                                    &DataManager::OnDiscoverLoaded);
    LoadDataFromCache<UserBehaviourDataContainer>(GameConst::FILENAME_USER_BEHAVIOUR_DATA,
                                                  &DataManager::OnUserBehaviourLoaded);
    LoadDataFromCache<KeyValuePairDataContainer>(GameConst::FILENAME_KEYVALUE_PAIR_DATA,
                                                 &DataManager::OnKeyValuePairLoaded);
}

// T ties a file to its handler: the member pointer must take a unique_ptr of the same T, or the
// call does not compile. The handler runs on this object before the function returns.
template <class T>
void DataManager::LoadDataFromCache(std::string_view fileName,
                                    void (DataManager::*onLoadComplete)(std::unique_ptr<T>)) {
    (this->*onLoadComplete)(ReadDocument<T>(fileName));
}

void DataManager::OnUserDataLoaded(std::unique_ptr<BasicUserDataContainer> container) {
    if (container) {
        engine::Log::Info("기존 데이터 사용");
    } else {
        engine::Log::Info("데이터 없어서 초기화  ");
        container = std::make_unique<BasicUserDataContainer>();
    }
    // Tested for a loaded save as well as for a default one, so a file still flagged isNewUser is
    // given its starting values again.
    if (container->isNewUser) container->SetNewUserData();
    userDataContainer = std::move(container);
    // The list holds a raw pointer to what the unique_ptr owns. The pointer is taken from the
    // member because the parameter is null after the move, and replacing the member later would
    // leave a dangling entry here.
    listDataContainers.push_back(userDataContainer.get());
    SetReady(ReadyFlag::BasicUserData);
}

// Unlike the basic user data, a camp save that was read is taken as it is; starting values are set
// just when no copy was usable.
void DataManager::OnCampDataLoaded(std::unique_ptr<CampUserDataContainer> container) {
    if (!container) {
        container = std::make_unique<CampUserDataContainer>();
        container->SetNewUserData();
    }
    campUserDataContainer = std::move(container);
    listDataContainers.push_back(campUserDataContainer.get());
    SetReady(ReadyFlag::CampData);
}

// Neither this handler nor the four below call SetNewUserData: without a usable file the container
// stays as default-constructed.
void DataManager::OnObjectDataLoaded(std::unique_ptr<CampObjectDataContainer> container) {
    campObjectDataContainer = container ? std::move(container) : std::make_unique<CampObjectDataContainer>();
    listDataContainers.push_back(campObjectDataContainer.get());
    SetReady(ReadyFlag::ObjectData);
}

void DataManager::OnCreatureDataLoaded(std::unique_ptr<CampCreatureDataContainer> container) {
    campCreatureDataContainer =
        container ? std::move(container) : std::make_unique<CampCreatureDataContainer>();
    listDataContainers.push_back(campCreatureDataContainer.get());
    SetReady(ReadyFlag::CreatureData);
}

void DataManager::OnDiscoverLoaded(std::unique_ptr<DiscoverHistoryDataContainer> container) {
    discoverContainer = container ? std::move(container) : std::make_unique<DiscoverHistoryDataContainer>();
    listDataContainers.push_back(discoverContainer.get());
    SetReady(ReadyFlag::Discover);
}

void DataManager::OnUserBehaviourLoaded(std::unique_ptr<UserBehaviourDataContainer> container) {
    userBehaviourContainer =
        container ? std::move(container) : std::make_unique<UserBehaviourDataContainer>();
    listDataContainers.push_back(userBehaviourContainer.get());
    SetReady(ReadyFlag::UserBehaviour);
}

void DataManager::OnKeyValuePairLoaded(std::unique_ptr<KeyValuePairDataContainer> container) {
    keyValuePairContainer = container ? std::move(container) : std::make_unique<KeyValuePairDataContainer>();
    listDataContainers.push_back(keyValuePairContainer.get());
    SetReady(ReadyFlag::KeyValuePair);
}

// Null both when there is no DataManager instance and when this document is not loaded yet, so
// callers must check. The six getters below follow the same rule. The manager keeps ownership.
BasicUserDataContainer* DataManager::UserData() {
    DataManager* manager = Instance();
    return manager ? manager->userDataContainer.get() : nullptr;
}
CampUserDataContainer* DataManager::CampData() {
    DataManager* manager = Instance();
    return manager ? manager->campUserDataContainer.get() : nullptr;
}
CampObjectDataContainer* DataManager::ObjectData() {
    DataManager* manager = Instance();
    return manager ? manager->campObjectDataContainer.get() : nullptr;
}
CampCreatureDataContainer* DataManager::CreatureData() {
    DataManager* manager = Instance();
    return manager ? manager->campCreatureDataContainer.get() : nullptr;
}
DiscoverHistoryDataContainer* DataManager::DiscoverData() {
    DataManager* manager = Instance();
    return manager ? manager->discoverContainer.get() : nullptr;
}
UserBehaviourDataContainer* DataManager::UserBehaviourData() {
    DataManager* manager = Instance();
    return manager ? manager->userBehaviourContainer.get() : nullptr;
}
KeyValuePairDataContainer* DataManager::KeyValuePairData() {
    DataManager* manager = Instance();
    return manager ? manager->keyValuePairContainer.get() : nullptr;
}

// SaveToFile stands to the left of && so that each container is written even after one has failed.
// If the third of seven fails, the other four are still saved and the result is false; the other
// way round, they would be skipped. An empty list gives true.
bool DataManager::SaveAll() {
    bool allWritten = true;
    for (BaseDataContainer* container : listDataContainers)
        allWritten = container->SaveToFile() && allWritten;
    return allWritten;
}

// The hook runs while the containers still hold the old data. They are reset after it and written
// at once, without waiting for the next pause or quit.
void DataManager::ResetAll() {
    IsFirstPlayUser = true;
    PlayerPrefsManager::SetInt(KEY_FIRSTPLAY_VERIFYER, 1);
    // Calling an empty std::function throws, hence the test.
    if (ResetToNewUserHook()) ResetToNewUserHook()();
    for (BaseDataContainer* container : listDataContainers)
        container->Reset();
    SaveAll();
}

// Only the presence of the key counts, not its value. The first call without it marks the player
// as new and stores the key, so later calls leave IsFirstPlayUser alone.
void DataManager::checkFirstPlayUser() {
    if (PlayerPrefsManager::HasKey(KEY_FIRSTPLAY_VERIFYER)) return;
    IsFirstPlayUser = true;
    PlayerPrefsManager::SetInt(KEY_FIRSTPLAY_VERIFYER, 1);
}

// A mobile system can end a paused application without a quit call, so pausing is the last sure
// moment to save. Resuming does nothing here.
void DataManager::OnApplicationPause(bool pause) {
    if (pause) SaveAll();
}

void DataManager::OnQuit() {
    engine::Log::Info("DataManager: application quits, saving");
    SaveAll();
    // Comes after the save, so the containers are written before the base class handles the quit.
    Singleton<DataManager>::OnQuit();
}
