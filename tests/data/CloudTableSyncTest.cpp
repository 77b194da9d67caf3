/*
 * Runs the table download against a small HTTP server on loopback and compares the cached
 * "rawdata" file with what was served. A test builds a JSON document, starts a server on it, and
 * lets Sync install a cloud client for that server's address, start the download and step frames
 * until the callback reports. The fixture puts an older cache in place first, so success must
 * replace it and failure must leave it as it was. The server answers on its own threads, which is
 * why its request log and failure list are locked.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <set>
#include <thread>

#include "data/saves/SaveFileStore.h"
#include "data/tables/CloudTableSync.h"
#include "data/tables/RawDataContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/RestCloudDatabase.h"
#include "engine/services/Services.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonRecord.h"
#include "framework/FrameworkFixture.h"

namespace {

// Serves both as the root key of the document and as the dbName of the download, so the requested
// paths start with it.
constexpr const char* DB = "designdb";

// The key field differs from table to table, so it is listed beside the node name for Document to
// fill in.
struct NodeRows {
    const char* node;
    const char* key;
};

// Every queried node with its key field.
const NodeRows NODES[] = {
    {"_ChainSpec", "chainID"},
    {"_ObjectGeneralSpec", "objID"},
    {"_ObjectHarvestSpec", "objID"},
    {"_ObjectTapSpec", "objID"},
    {"_ObjectSpawnSpec", "objID"},
    {"_ObjectConsumableSpec", "objID"},
    {"_ObjectHouseSpec", "objID"},
    {"_ObjectNestSpec", "objID"},
    {"_ObjectEggMergeSpec", "objID"},
    {"_ChestSpec", "chestID"},
    {"_CreatureChainSpec", "chainID"},
    {"_CreatureGeneralSpec", "creatureID"},
    {"_MissionData", "id"},
    {"_LandData", "id"},
    {"_LandUnlockData", "id"},
    {"_QuestSpec", "qid"},
    {"_QuestGroupCycle", "id"},
    {"_ManaStoneChestCycle", "id"},
    {"_ManaStoneSequence", "id"},
    {"_stringTable", "id"},
};

// A document where every node holds a row with key 7, one with key 3 and one with key 0 (dropped).
engine::Json Document() {
    engine::Json tables = engine::Json::object();
    for (const NodeRows& n : NODES) {
        engine::Json rows = engine::Json::object();
        for (int key : {7, 0, 3}) {
            engine::Json row = engine::Json::object();
            row[n.key] = key;
            // One row shape serves all tables, so many rows carry fields that their table has no
            // use for; the download has to accept that.
            row["skinName"] = "Skin";
            row["English"] = "Text " + std::to_string(key);
            rows["r" + std::to_string(key)] = row;
        }
        tables[n.node] = rows;
    }
    // The key 9 is valid, so the empty skin name is the sole reason for this row to be dropped.
    tables["_ChainSpec"]["noskin"] = engine::Json{{"chainID", 9}, {"skinName", ""}};
    // The number 2 and the text "1" must both be read as true.
    tables["_ObjectGeneralSpec"]["r7"]["sellConfirm"] = 2;
    tables["_ObjectGeneralSpec"]["r7"]["harvestable"] = "1";
    engine::Json root = engine::Json::object();
    root[DB] = tables;
    return root;
}

// A cloud database on loopback answering "<path>.json" from a document; listed nodes fail with 500.
class CloudServer {
  public:
    explicit CloudServer(engine::Json document) : document_(std::move(document)) {
        server_.Get(R"(/(.*)\.json)", [this](const httplib::Request& req, httplib::Response& res) {
            std::string path = req.matches[1];
            {
                // Held for the log and the failure list; the document is read outside the lock
                // because it does not change after construction. The path is logged before the
                // failure check, so a failing node shows up in Paths() as well.
                std::lock_guard lock(mutex_);
                paths_.insert(path);
                // Compares the last segment: "designdb/_LandData" is looked up as "_LandData".
                // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole path is
                // used.
                if (failing_.count(path.substr(path.rfind('/') + 1))) {
                    res.status = 500;
                    return;
                }
            }
            const engine::Json* node = &document_;
            size_t start = 0;
            // Descends one segment per round. For "designdb/_LandData" the first part ends at 8
            // and the next starts at 9; the second finds no slash and ends the loop. A missing key
            // sets node to null, and the reply is then a JSON null with a normal status.
            while (node && start <= path.size()) {
                size_t end = path.find('/', start);
                std::string part =
                    path.substr(start, end == std::string::npos ? std::string::npos : end - start);
                node = node->is_object() && node->contains(part) ? &(*node)[part] : nullptr;
                if (end == std::string::npos) break;
                start = end + 1;
            }
            res.set_content(node ? node->dump() : "null", "application/json");
        });
        // Binding before the thread starts means the port is known, and Url() usable, as soon as
        // the constructor returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~CloudServer() {
        // listen_after_bind blocks its thread until stop() is called, so joining first would wait
        // forever. The join is needed because destroying a joinable std::thread terminates the
        // program.
        server_.stop();
        thread_.join();
    }
    void Fail(const std::string& node) {
        std::lock_guard lock(mutex_);
        failing_.insert(node);
    }
    std::set<std::string> Paths() {
        std::lock_guard lock(mutex_);
        return paths_;
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  private:
    engine::Json document_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Guards paths_ and failing_, which the request handler and the test thread both use.
    std::mutex mutex_;
    std::set<std::string> paths_;
    std::set<std::string> failing_;
};

class CloudTableSyncTest : public framework_testing::FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        // Whatever was cached before.
        engine::AtomicFile::Write(
            SaveFileStore::MainPath("rawdata"),
            R"({"listQuest":[{"qid":99}],"listStringTable":[{"id":5,"English":"old"}]})");
    }
    void TearDown() override {
        // Removes the cloud client that Sync installed, so it does not carry over into the next
        // test.
        engine::Services::ResetAll();
        FrameworkFixture::TearDown();
    }

    // Runs a download against the server; the result of OnComplete, or none when it never came.
    std::optional<bool> Sync(CloudServer& server, float timeout = 1.0f) {
        engine::Services::SetCloud(std::make_unique<engine::RestCloudDatabase>(server.Url()));
        engine::GameObject* go = engine::GameObject::Create("Sync");
        sync_ = go->AddComponent<CloudTableSync>();
        sync_->dbName = DB;
        sync_->timeoutSeconds = timeout;
        Step();
        std::optional<bool> outcome;
        sync_->LoadFromCloud([&](bool ok) { outcome = ok; });
        // The answers arrive on worker threads; only then do frames pass.
        for (int i = 0; i < 10000 && sync_->TablesAnswered() < CloudTableSync::QUERY_COUNT; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Counts answers and not successes: a node that fails with 500 is expected to be counted
        // too.
        EXPECT_EQ(sync_->TablesAnswered(), CloudTableSync::QUERY_COUNT);
        // Gives up after 600 frames. The result is then empty, which callers can tell from a
        // reported false.
        for (int i = 0; i < 600 && !outcome; ++i)
            Step();
        return outcome;
    }

    RawDataContainer Cached() {
        std::string text;
        engine::AtomicFile::Read(SaveFileStore::MainPath("rawdata"), text);
        RawDataContainer container;
        EXPECT_TRUE(RawDataContainer::FromJsonText(text, container));
        return container;
    }

    // Set anew by each Sync call, so it is valid to read only after one.
    CloudTableSync* sync_ = nullptr;
};

}  // namespace

TEST_F(CloudTableSyncTest, DownloadsAllTwentyTablesAndReplacesTheCacheWhole) {
    CloudServer server(Document());
    engine::LogCapture log;
    auto outcome = Sync(server);
    ASSERT_TRUE(outcome.has_value());
    EXPECT_TRUE(*outcome);
    EXPECT_TRUE(sync_->IsReady());
    EXPECT_EQ(sync_->SyncPercentage(), 100);

    // Comparing whole sets catches a node that was not asked for as well as a request that should
    // not be there.
    std::set<std::string> expected;
    for (const NodeRows& n : NODES)
        expected.insert(std::string(DB) + "/" + n.node);
    EXPECT_EQ(server.Paths(), expected);

    RawDataContainer cached = Cached();
    // Rows with key 0 and the chain without a skin are dropped; the order is the key order of the query.
    ASSERT_EQ(cached.listObjChain.size(), 2u);
    EXPECT_EQ(cached.listObjChain[0].chainID, 3);
    EXPECT_EQ(cached.listObjChain[1].chainID, 7);
    ASSERT_EQ(cached.listChest.size(), 2u);
    ASSERT_EQ(cached.listStringTable.size(), 2u);
    EXPECT_EQ(cached.listStringTable[1].English, "Text 7");
    // The cache held a quest with qid 99 beforehand; a size of 2 shows that old rows are replaced
    // and not merged.
    ASSERT_EQ(cached.listQuest.size(), 2u);
    EXPECT_EQ(cached.listQuest[0].qid, 3);
    EXPECT_EQ(cached.listObjGeneral[1].sellConfirm, true);
    EXPECT_EQ(cached.listObjGeneral[1].harvestable, true);
    EXPECT_EQ(cached.listManaStoneSequence.size(), 2u);
    EXPECT_TRUE(log.Contains("StringTable ready"));
}

// Each case spoils one table and names the log text that must point to it. One bad table is enough
// to fail the whole download.
TEST_F(CloudTableSyncTest, AFailingOrBadTableIsReportedAfterTheTimeAndNothingIsWritten) {
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;
        const char* failNode;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"server error", [](engine::Json&) {}, "_LandData", "missing tables: _LandData"},
        {"not an integer", [](engine::Json& d) { d[DB]["_ChestSpec"]["r7"]["unlockPrice"] = "12x"; }, "",
         "\"unlockPrice\" is not an integer"},
        {"flag neither 0 nor 1", [](engine::Json& d) { d[DB]["_QuestSpec"]["r3"]["activated"] = "yes"; }, "",
         "missing tables: _QuestSpec"},
        {"repeated key",
         [](engine::Json& d) {
             // Row "r7" already has id 7, so this second row repeats the key under another name.
             d[DB]["_stringTable"]["again"] = {{"id", 7}};
         },
         "", "key 7 is repeated"},
        {"a nested value",
         [](engine::Json& d) {
             d[DB]["_LandData"]["r7"]["coordX"] = {{"a", 1}};
         },
         "", "\"coordX\" is not a value"},
    };
    // Read once, before the first case: as no case may write the file, the same text has to match
    // after each of them.
    const std::string before = [] {
        std::string text;
        engine::AtomicFile::Read(SaveFileStore::MainPath("rawdata"), text);
        return text;
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built afresh, so the damage of one case does not reach the next.
        engine::Json document = Document();
        c.change(document);
        CloudServer server(document);
        // Tests the first character: an empty name means that no node fails and the fault lies in
        // the data.
        if (*c.failNode) server.Fail(c.failNode);
        engine::LogCapture log;
        auto outcome = Sync(server, 0.5f);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(*outcome);
        EXPECT_LT(sync_->SyncPercentage(), 100);
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(log.Contains("gave up"));
        std::string after;
        engine::AtomicFile::Read(SaveFileStore::MainPath("rawdata"), after);
        EXPECT_EQ(after, before);
    }
}

TEST(CloudTableSyncPercentage, EachBitWeighsItsValue) {
    struct Case {
        int mask;
        int percent;
    };
    // The percentage is the mask's share of 1048575, the value with all 20 bits set, rounded down.
    // So 3 gives 0, the top bit alone gives 50, and 1048574, with just the lowest bit missing,
    // gives 99 and not 100.
    const Case cases[] = {{0, 0}, {3, 0}, {524288, 50}, {524288 | 262144, 75}, {1048574, 99}, {1048575, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(CloudTableSync::PercentageOf(c.mask), c.percent) << c.mask;
    // Compares the text of the C strings, where EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(CloudTableSync::FlagName(CloudTableSync::ReadyFlag::EggMerge), "EggMerge");
}
