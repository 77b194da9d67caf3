/*
 * Loads seven save documents at start, keeps them in memory, and writes them back when marked, on
 * pause and at quit. Each load picks a copy through ReadDocument and passes it to a handler, which
 * makes a default container when there is none, stores it, adds it to listDataContainers and sets
 * its ready flag. The save methods walk that list, so a container must be in it to be written.
 * Journals of half-finished changes are recovered after loading and cleared only once every
 * container is known to be on disk.
 */
#include "data/saves/DataManager.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>
#include <utility>

#include "data/DataServices.h"
#include "data/GameConst.h"
#include "data/saves/BasicUserDataContainer.h"
#include "data/saves/CampCreatureDataContainer.h"
#include "data/saves/CampObjectDataContainer.h"
#include "data/saves/CampUserDataContainer.h"
#include "data/saves/DiscoverHistoryDataContainer.h"
#include "data/saves/EggMergeJournal.h"
#include "data/saves/EggPurchaseJournal.h"
#include "data/saves/KeyValuePairDataContainer.h"
#include "data/saves/NewUserListener.h"
#include "data/saves/SaveFileStore.h"
#include "data/saves/UserBehaviourDataContainer.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonGuard.h"
#include "engine/storage/JsonRecord.h"
#include "framework/PlayerPrefsManager.h"

namespace {

// How one copy of a save read.
struct CopyRead {
    // Damaged means nothing usable was read; FieldErrors means the record was read but some values
    // were bad. ReadDocument ranks the copies by this.
    enum class Kind { Missing, Damaged, FieldErrors, Clean };
    Kind kind = Kind::Missing;
    std::string problem;  // what was wrong, for the log line
    int badValues = 0;
    // Holds the player's data, perhaps with some fields at their defaults.
    bool HoldsData() const { return kind == Kind::FieldErrors || kind == Kind::Clean; }
};

// Reads one copy into out and grades it. The caller may use out only when HoldsData is true.
template <class T>
CopyRead ReadCopy(const std::string& path, T& out) {
    CopyRead result;
    std::error_code ec;
    // symlink_status does not follow links, so a link to nowhere counts as present and not as
    // missing. The type none, given when the query itself fails, is treated like a missing file.
    const auto type = std::filesystem::symlink_status(path, ec).type();
    if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::none)
        return result;
    // Assumed from here on, so each early return has only to say what was wrong.
    result.kind = CopyRead::Kind::Damaged;
    if (type == std::filesystem::file_type::directory) {
        result.problem = "a folder is in its place";
        return result;
    }
    std::string text;
    if (!engine::AtomicFile::Read(path, text, SaveFileStore::MAX_FILE_BYTES)) {
        result.problem = "it cannot be read";
        return result;
    }
    engine::JsonReadReport report;
    T::FromJsonText(text, out, report);
    result.badValues = report.badValues;
    // Tested from worst to best. A text that parses but has none of the known fields counts as
    // damaged; graded clean, it would win over a good backup and give the player nothing but
    // defaults.
    if (!report.parsed) {
        result.problem = report.firstProblem.empty() ? "it is not a record" : report.firstProblem;
    } else if (report.knownFields == 0) {
        result.problem = "it holds none of its fields";
    } else if (report.badValues > 0) {
        result.kind = CopyRead::Kind::FieldErrors;
        // With 3 bad values the text names the first one and adds "and 2 more".
        result.problem = report.badValues == 1
                             ? report.firstProblem
                             : fmt::format("{} and {} more", report.firstProblem, report.badValues - 1);
    } else {
        result.kind = CopyRead::Kind::Clean;
    }
    return result;
}

// Missing and Clean get fixed words, because only the other two kinds carry a problem text.
std::string Described(const char* which, const CopyRead& copy) {
    if (copy.kind == CopyRead::Kind::Missing) return fmt::format("{}: none", which);
    if (copy.kind == CopyRead::Kind::Clean) return fmt::format("{}: whole", which);
    return fmt::format("{}: {}", which, copy.problem);
}

// An empty path is taken to mean that the file could not be moved or copied.
std::string KeptAs(const std::string& aside) {
    return aside.empty() ? "it could not be set aside" : fmt::format("kept as {}", aside);
}

// The main copy when it reads cleanly; else the backup when that does (the damaged main copy set aside);
// else the copy holding more of the player's data, read as far as it goes; only when neither holds any,
// the packaged starting copy. A copy that did not read cleanly never becomes the backup. One log line
// per case.
template <class T>
std::unique_ptr<T> ReadDocument(std::string_view fileName) {
    const std::string mainPath = SaveFileStore::MainPath(fileName);
    const std::string backupPath = SaveFileStore::BackupPath(fileName);
    auto main = std::make_unique<T>();
    const CopyRead mainRead = ReadCopy(mainPath, *main);
    if (mainRead.kind == CopyRead::Kind::Clean) {
        SaveFileStore::NoteMainCopy(fileName, true);
        return main;
    }
    // Noted before the backup is tried, so it holds for every way out below, also when the main
    // copy is merely missing.
    SaveFileStore::NoteMainCopy(fileName, false);
    // A second object, so that fields read from the main copy cannot mix with those of the backup.
    auto backup = std::make_unique<T>();
    const CopyRead backupRead = ReadCopy(backupPath, *backup);

    if (backupRead.kind == CopyRead::Kind::Clean) {
        // With no main copy there is nothing to set aside, and a warning is enough. A main copy
        // with only field errors also gives way to a clean backup and is set aside.
        if (mainRead.kind == CopyRead::Kind::Missing) {
            engine::Log::Warning(fmt::format("save \"{}\": no main copy; read from its backup", fileName));
        } else {
            std::string aside = SaveFileStore::SetAsideQuietly(mainPath);
            engine::Log::Error(
                fmt::format("[Error] save \"{}\" is damaged (main copy: {}); read from its backup, "
                            "the damaged copy {}",
                            fileName, mainRead.problem, KeptAs(aside)));
        }
        return backup;
    }

    // Neither copy is clean here. A main copy with 2 bad values beats a backup with 3 and loses to
    // one with 1. HoldsData is asked before the counts, since a copy that could not be read at all
    // also reports 0 bad values.
    if (mainRead.HoldsData() || backupRead.HoldsData()) {
        // The copy with fewer bad fields; on a tie the main copy, the newer one.
        const bool useMain =
            mainRead.HoldsData() && (!backupRead.HoldsData() || mainRead.badValues <= backupRead.badValues);
        std::string kept;
        if (useMain) {
            // Copied and not moved, so the main file is still in place if the game stops before
            // the next save, while the original outlives that save.
            kept = SaveFileStore::CopyAside(mainPath);
            // A backup with mere field errors stays where it is, as it still holds some of the
            // player's data.
            if (backupRead.kind == CopyRead::Kind::Damaged) SaveFileStore::SetAsideQuietly(backupPath);
        } else if (mainRead.kind != CopyRead::Kind::Missing) {
            kept = SaveFileStore::SetAsideQuietly(mainPath);
        }
        // When the backup is used and there was no main copy, nothing was moved; the last argument
        // then says so instead of reporting a failed move.
        engine::Log::Error(fmt::format(
            "[Error] save \"{}\" is damaged ({}; {}); the {} is read as far as it "
            "goes, the original {}",
            fileName, Described("main copy", mainRead), Described("backup", backupRead),
            useMain ? "main copy" : "backup",
            useMain || mainRead.kind != CopyRead::Kind::Missing ? KeptAs(kept) : "stays as it is"));
        return useMain ? std::move(main) : std::move(backup);
    }

    // Neither copy holds the player's data.
    std::unique_ptr<T> packaged = std::make_unique<T>();
    // Some bad fields are accepted here, as no further copy is left to try. Without any data the
    // result becomes null, and the load handler makes a default container.
    const CopyRead packagedRead = ReadCopy(SaveFileStore::PackagedPath(fileName), *packaged);
    if (!packagedRead.HoldsData()) packaged.reset();
    // Neither file exists, as on a first start, so this is logged as information and not as an
    // error.
    if (mainRead.kind == CopyRead::Kind::Missing && backupRead.kind == CopyRead::Kind::Missing) {
        engine::Log::Info(fmt::format("save \"{}\": no saved copy yet; {}", fileName,
                                      packaged ? "the starting copy is used" : "it starts empty"));
        return packaged;
    }
    std::string asides;
    // Each copy is now either missing or damaged, and only a damaged one has something to move. If
    // the move fails, the log names the path left in place.
    for (const auto& [path, read] : {std::pair{mainPath, mainRead}, std::pair{backupPath, backupRead}}) {
        if (read.kind != CopyRead::Kind::Damaged) continue;
        std::string aside = SaveFileStore::SetAsideQuietly(path);
        asides +=
            fmt::format("{}{}", asides.empty() ? "" : ", ", aside.empty() ? path + " left in place" : aside);
    }
    engine::Log::Error(
        fmt::format("[Error] save \"{}\" is damaged ({}; {}); neither copy holds saved data, so {} "
                    "(kept aside: {})",
                    fileName, Described("main copy", mainRead), Described("backup", backupRead),
                    packaged ? "the starting copy is used" : "it starts empty", asides));
    return packaged;
}

}  // namespace

// Defaulted here, where the container types are complete, as unique_ptr needs to delete them.
DataManager::DataManager() = default;
DataManager::~DataManager() = default;

void DataManager::Initialize() {
    // A second load would free the first containers while listDataContainers still points at them.
    if (initialized) {
        engine::Log::Warning("DataManager::Initialize: the saves are already loaded");
        return;
    }
    // Set before the loading starts, so a call made during it is turned away as well.
    initialized = true;
    // Each call reads its file and runs its handler before it returns, so the steps after the
    // loads can use the containers.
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
    // Must wait for both loads, because the fresh uids come from the house sequence kept in the
    // behaviour save.
    if (campObjectDataContainer && userBehaviourContainer)
        campObjectDataContainer->RenumberDuplicateUids(*userBehaviourContainer);
    // A purchase the last run left half-written is completed before anything reads the saves.
    EggPurchaseJournal::Recover();
    EggMergeJournal::Recover();
}

// The result is passed on even when it is null. Choosing a copy stays in ReadDocument, and what an
// empty start means stays with each handler.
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
    struct Balance {
        const char* name;
        // A reference, so that writing 0 below changes the container itself.
        int& value;
    };
    // The fields are corrected directly and not through the setters, so no notifier runs during
    // loading. A saved coin count of -30 becomes 0.
    for (Balance balance : {Balance{"coin", container->_coin}, Balance{"pearl", container->_pearl},
                            Balance{"diamond", container->_diamond}}) {
        if (balance.value >= 0) continue;
        engine::Log::Error(fmt::format("[Error] save \"{}\": negative {} count {} read as 0",
                                       GameConst::FILENAME_BASIC_USER_DATA, balance.name, balance.value));
        balance.value = 0;
    }
    // Also applies to a loaded save still flagged as new, as ResetAll leaves it, and gives it a
    // start time.
    if (container->isNewUser) container->SetNewUserData();
    userDataContainer = std::move(container);
    // Taken after the move, from the member that now owns the container; the list itself owns
    // nothing.
    listDataContainers.push_back(userDataContainer.get());
    SetReady(ReadyFlag::BasicUserData);
}

void DataManager::OnCampDataLoaded(std::unique_ptr<CampUserDataContainer> container) {
    // Only a container made here is seeded. A loaded one has its cells already, and seeding would
    // append them again.
    if (!container) {
        container = std::make_unique<CampUserDataContainer>();
        container->SetNewUserData();
    }
    campUserDataContainer = std::move(container);
    listDataContainers.push_back(campUserDataContainer.get());
    SetReady(ReadyFlag::CampData);
}

void DataManager::OnObjectDataLoaded(std::unique_ptr<CampObjectDataContainer> container) {
    // A null result becomes an empty container, so the pointer is set after loading whatever the
    // files held. The handlers below do the same.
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

// Null when there is no manager and also before this save has been loaded, so callers must test
// the result. The manager keeps ownership. The accessors below follow the same rule.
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

bool DataManager::SaveAll() {
    bool allWritten = true;
    // SaveToFile stands before the && so that it runs even after an earlier failure; the other way
    // round, one failed write would skip all the later containers.
    for (BaseDataContainer* container : listDataContainers)
        allWritten = container->SaveToFile() && allWritten;
    // Whole saves hold any purchase in progress.
    if (allWritten && EggPurchaseJournal::Exists()) EggPurchaseJournal::Clear();
    // After a partial write the journal stays, because Recover may need it at the next start to
    // complete the change.
    if (allWritten && EggMergeJournal::Exists()) EggMergeJournal::Clear();
    return allWritten;
}

void DataManager::ResetAll() {
    // Set before the containers are reset, because their notifiers run during Reset and listeners
    // should already find a first play.
    IsFirstPlayUser = true;
    // With the key stored, checkFirstPlayUser does not take the next start for a first play again.
    PlayerPrefsManager::SetInt(KEY_FIRSTPLAY_VERIFIER, 1);
    DataServices::NewUser().OnResetToNewUser();
    // Reset in place and not replaced, so pointers obtained from the accessors stay valid.
    for (BaseDataContainer* container : listDataContainers)
        container->Reset();
    // A save that fails is logged by the store and written again by the next save.
    static_cast<void>(SaveAll());
}

// Finds the first document that has no main, backup or packaged copy and returns its name. Only
// presence is tested, not whether a copy can be read. When it returns false, fileName is left as
// it was.
bool DataManager::TryFindSaveWithoutStart(std::string& fileName) {
    // The same test as in ReadCopy: a folder or a link to nowhere counts as present.
    auto present = [](const std::string& path) {
        std::error_code ec;
        const auto type = std::filesystem::symlink_status(path, ec).type();
        return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
    };
    for (std::string_view name :
         {GameConst::FILENAME_BASIC_USER_DATA, GameConst::FILENAME_CAMP_USER_DATA,
          GameConst::FILENAME_CAMP_OBJECT_DATA, GameConst::FILENAME_CAMP_CREATURE_DATA,
          GameConst::FILENAME_DISCOVER_DATA, GameConst::FILENAME_USER_BEHAVIOUR_DATA,
          GameConst::FILENAME_KEYVALUE_PAIR_DATA}) {
        if (present(SaveFileStore::MainPath(name)) || present(SaveFileStore::BackupPath(name)) ||
            engine::AtomicFile::Exists(SaveFileStore::PackagedPath(name)))
            continue;
        fileName = std::string(name);
        return true;
    }
    return false;
}

// Reads the raw JSON instead of a container, so it does not depend on Initialize. One copy that
// plainly says isNewUser is false is enough; an unreadable copy or an absent field proves nothing
// and the search goes on.
bool DataManager::SavesSayPlayedBefore() {
    for (const std::string& path : {SaveFileStore::MainPath(GameConst::FILENAME_BASIC_USER_DATA),
                                    SaveFileStore::BackupPath(GameConst::FILENAME_BASIC_USER_DATA)}) {
        std::string text;
        struct stat st {};
        // Only regular files of at most 1048576 bytes (1 << 20) are opened; a folder or a larger
        // file is passed over.
        if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > (1 << 20)) continue;
        if (!engine::AtomicFile::Read(path, text, 1u << 20) || !engine::JsonDepthWithin(text)) continue;
        // The last argument turns exceptions off: a bad text gives a discarded value, which is not
        // an object and is skipped on the next line.
        nlohmann::json user = nlohmann::json::parse(text, nullptr, false);
        if (!user.is_object()) continue;
        auto it = user.find("isNewUser");
        // The type is tested before get, which throws when the value is not a boolean.
        if (it != user.end() && it->is_boolean() && !it->get<bool>()) return true;
    }
    return false;
}

void DataManager::checkFirstPlayUser() {
    // A first play needs both signs, no key in the preferences and no earlier play in the saves.
    // Every path leaves the key stored, so later starts return here.
    if (PlayerPrefsManager::HasKey(KEY_FIRSTPLAY_VERIFIER)) return;
    // The preferences can be lost on their own; the saves of a player who has played say so.
    if (SavesSayPlayedBefore()) {
        engine::Log::Warning(
            "[DataManager] the preferences do not know this player, but the saves show earlier play; not a "
            "first play");
        PlayerPrefsManager::SetInt(KEY_FIRSTPLAY_VERIFIER, 1);
        return;
    }
    IsFirstPlayUser = true;
    PlayerPrefsManager::SetInt(KEY_FIRSTPLAY_VERIFIER, 1);
}

// However often a container is marked in a frame, it is written once. The journals are not cleared
// here, since the marked containers may be only some of those a purchase touches.
bool DataManager::SaveMarked() {
    bool allWritten = true;
    for (BaseDataContainer* container : listDataContainers)
        if (container->IsDirty()) allWritten = container->SaveToFile() && allWritten;
    return allWritten;
}

void DataManager::LateUpdate() {
    static_cast<void>(
        SaveMarked());  // a failed write is logged by the store and tried again at the next mark
}

void DataManager::OnApplicationPause(bool pause) {
    // Writes all containers and not just the marked ones: the system may end a paused application
    // without a quit call.
    if (pause) static_cast<void>(SaveAll());  // a failed write is logged by the store
}

void DataManager::OnQuit() {
    engine::Log::Info("DataManager: application quits, saving");
    bool allWritten = true;
    // Goes by the text and not by the dirty mark, so unmarked changes are written too and an
    // unchanged text costs no write. A container not yet written in this run has nothing to
    // compare with and is written.
    for (BaseDataContainer* container : listDataContainers)
        allWritten = container->SaveIfChanged() && allWritten;
    // An unchanged container counts as written, because its file already holds the same text.
    if (allWritten && EggPurchaseJournal::Exists()) EggPurchaseJournal::Clear();
    if (allWritten && EggMergeJournal::Exists()) EggMergeJournal::Clear();
    if (!allWritten) engine::Log::Error("[Error] DataManager: not every save was written at quit");
    // Called last, when the containers are no longer needed here.
    Singleton<DataManager>::OnQuit();
}
