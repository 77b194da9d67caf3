#pragma once

#include <functional>
#include <memory>
#include <source_location>
#include <string>
#include <vector>

#include "data/tables/Tables.h"
#include "framework/SingletonForSceneObject.h"

class AssetBundleLoaderBase;

// The sixteen design tables of the table bundles, indexed by id.
class TableManager : public SingletonForSceneObject<TableManager> {
  public:
    using DelegateLoadComplete = std::function<void()>;
    using Caller = std::source_location;

    static constexpr int EMPTY = -999;

    TableManager();
    ~TableManager() override;

    // Loads, indexes and initialises all tables once, then calls del. A repeated id ends the indexing of
    // its table (logged; the rows before it stay) and loading goes on. After a completed load this does
    // nothing, and a new callback is not called.
    void LoadAllData(DelegateLoadComplete del);
    bool isLoadComplete() const { return _bLoadComplete; }
    void OnComplete();

    // Where the tables are read from; by default the loader of the bundle manager.
    void SetLoader(std::shared_ptr<AssetBundleLoaderBase> loader) { loader_ = std::move(loader); }

#define TESS_TABLE_ACCESS(X)                                                             \
    const Table_##X* Get##X() const {                                                    \
        return X.get();                                                                  \
    }                                                                                    \
    const Table_##X##Row* Get##X##Row(int id, Caller caller = Caller::current()) const { \
        return FindRow(X.get(), id, caller);                                             \
    }                                                                                    \
    bool TryGet##X##Row(int id, Table_##X##Row& out) const {                             \
        const Table_##X##Row* row = Get##X##Row(id);                                     \
        if (row) out = *row;                                                             \
        return row != nullptr;                                                           \
    }                                                                                    \
    std::vector<Table_##X##Row> GetAll##X##Row() const {                                 \
        return X ? X->list##X##Row : std::vector<Table_##X##Row>();                      \
    }                                                                                    \
    std::unique_ptr<Table_##X> X;
    TESS_FOR_EACH_DESIGN_TABLE(TESS_TABLE_ACCESS)
#undef TESS_TABLE_ACCESS

  protected:
    void VornalisAwake() override {}

  private:
    std::shared_ptr<AssetBundleLoaderBase> CurrentLoader() const;
    template <class TTable>
    std::unique_ptr<TTable> LoadData();
    template <class TTable>
    void Index(TTable* table);
    template <class TTable>
    static const typename TTable::Row* FindRow(const TTable* table, int id, const Caller& caller);

    DelegateLoadComplete delegateLoadComplete;
    bool _bLoadComplete = false;
    std::shared_ptr<AssetBundleLoaderBase> loader_;
};
