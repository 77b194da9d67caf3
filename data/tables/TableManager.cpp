/*
 * Reads the design tables through one bundle loader, parses each JSON text into its typed table
 * and answers row lookups by id. LoadAllData works in passes over the same macro list: load,
 * unload the source assets, index, Init, then the callback. A table that fails to load stays a
 * null pointer, which the later passes and FindRow tolerate, so one bad table doesn't stop the
 * rest.
 */
#include "data/tables/TableManager.h"

#include <fmt/format.h>

#include "data/bundles/AssetBundleLoaderBase.h"
#include "data/bundles/AssetBundleLoaderJsonData.h"
#include "data/bundles/AssetBundleManager.h"
#include "engine/core/Log.h"
#include "engine/storage/JsonRecord.h"
#include "framework/Debug.h"

TableManager::TableManager() = default;
TableManager::~TableManager() = default;

void TableManager::LoadAllData(DelegateLoadComplete del) {
    if (_bLoadComplete) return;
    delegateLoadComplete = std::move(del);
    // Every bundle stays loaded until all its tables are read, so each is deciphered once.
    std::vector<std::string> failed;
    int tables = 0;
#define TESS_LOAD(X)           \
    X = LoadData<Table_##X>(); \
    ++tables;                  \
    if (!X) failed.push_back(Table_##X::NAME);
    TESS_FOR_EACH_DESIGN_TABLE(TESS_LOAD)
#undef TESS_LOAD
    if (std::shared_ptr<AssetBundleLoaderBase> loader = CurrentLoader()) {
#define TESS_UNLOAD(X) loader->UnloadAsset(Table_##X::NAME);
        TESS_FOR_EACH_DESIGN_TABLE(TESS_UNLOAD)
#undef TESS_UNLOAD
    }
    if (!failed.empty()) {
        std::string names;
        for (const std::string& name : failed)
            names += (names.empty() ? "" : ", ") + name;
        engine::Log::Error(
            fmt::format("TableManager: {} of {} design tables did not load ({}); the game runs "
                        "without their rows",
                        failed.size(), tables, names));
    }
// Indexing finishes for the whole list before the first Init runs, so an Init override may look up
// rows of other tables.
#define TESS_INDEX(X) Index(X.get());
    TESS_FOR_EACH_DESIGN_TABLE(TESS_INDEX)
#undef TESS_INDEX
#define TESS_INIT(X) \
    if (X) X->Init();
    TESS_FOR_EACH_DESIGN_TABLE(TESS_INIT)
#undef TESS_INIT
    OnComplete();
}

void TableManager::OnComplete() {
    // Without a callback the completion flag stays unset.
    if (!delegateLoadComplete) return;
    _bLoadComplete = true;
    // The flag is set and the member emptied before the call, so the callback sees a completed
    // load and a second OnComplete returns early.
    auto callback = std::move(delegateLoadComplete);
    delegateLoadComplete = nullptr;
    callback();
}

std::shared_ptr<AssetBundleLoaderBase> TableManager::CurrentLoader() const {
    // A loader given through SetLoader wins over the bundle manager's.
    if (loader_) return loader_;
    if (AssetBundleManager::HasInstance()) return AssetBundleManager::Instance()->assetBundleLoaderJsonData;
    return nullptr;
}

template <class TTable>
std::unique_ptr<TTable> TableManager::LoadData() {
    std::string assetName = TTable::NAME;
    std::shared_ptr<AssetBundleLoaderBase> loader = CurrentLoader();
    std::string text;
    if (!loader || !loader->GetAssetFromAssetBundle(assetName, true, false, text)) {
        Vornalis::Debug::LogError(assetName + " json is null");
        return nullptr;
    }
    auto table = std::make_unique<TTable>();
    bool parsed = engine::FromJsonText(text, *table);
    if (!parsed) {
        Vornalis::Debug::LogError(assetName + ".json  Parse error [ check the JSON of the table " +
                                  assetName + " ]");
        return nullptr;
    }
    return table;
}

template <class TTable>
void TableManager::Index(TTable* table) {
    if (!table) return;
    auto& index = table->Index();
    index.clear();
    for (const auto& row : table->Rows()) {
        if (index.count(row.id)) {
            Vornalis::Debug::LogError(fmt::format("[{}Row] class have same id = {}", TTable::NAME, row.id));
            return;
        }
        // The index points into the row vector. Adding, removing or reordering rows after this
        // leaves the pointers dangling or on the wrong row.
        index[row.id] = &row;
    }
}

template <class TTable>
const typename TTable::Row* TableManager::FindRow(const TTable* table, int id, const Caller& caller) {
    // Silent, because a table that failed to load was already logged by LoadData.
    if (!table) return nullptr;
    const auto& index = table->Index();
    auto it = index.find(id);
    if (it != index.end()) return it->second;
    // EMPTY stands for "no row", so missing it is not logged. Other unknown ids are logged with
    // the caller's place in the source.
    if (id == EMPTY) return nullptr;
    Vornalis::Debug::LogError(fmt::format("Table_{} is null [ id = {}, \nStackTraceInfo\n{}:{} {}",
                                          TTable::NAME, id, caller.file_name(), caller.line(),
                                          caller.function_name()));
    return nullptr;
}

// The row getters in the header call FindRow from other translation units, but its body is here,
// so it needs an explicit instantiation for each table. LoadData and Index are used in this file
// alone and need none.
#define TESS_INSTANTIATE(X) \
    template const Table_##X##Row* TableManager::FindRow<Table_##X>(const Table_##X*, int, const Caller&);
TESS_FOR_EACH_DESIGN_TABLE(TESS_INSTANTIATE)
#undef TESS_INSTANTIATE
