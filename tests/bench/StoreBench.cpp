// What one save costs the game's thread, side by side with the commit an engineer would
// otherwise reach for: SQLite in WAL mode with synchronous=NORMAL (no fsync per commit;
// durable against a killed process, consistent after a power cut). Both store the 70 save
// keys of a played store and change one key per save, as RoleData::saveDataByKeyValue does.
// Run: build/bin/store_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace {

std::string freshFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rr-store-bench-XXXXXX").string();
    return mkdtemp(pattern.data());
}

std::string keyName(long n) {
    return "Kavo" + std::to_string(n % 70);
}

void BM_UserDefaultSave(benchmark::State& state) {
    eng::setLogQuiet(true);
    const std::string dir = freshFolder();
    {
        eng::UserDefault store(dir + "/UserDefault.xml");
        for (int k = 0; k < 70; ++k) store.setStringForKey(keyName(k), "MTIzNDU2");
        store.setBoolForKey("isHaveSaveFileXml", true);
        store.flush();
        long n = 0;
        for (auto _ : state) {
            ++n;
            store.setStringForKey(keyName(n), std::to_string(n));
            if (!store.flush()) state.SkipWithError("flush failed");
        }
        // After the timed loop: the writer's work is not the game thread's, but it must succeed.
        if (!store.sync()) state.SkipWithError("the writer failed");
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_UserDefaultSave);

void BM_SqliteWalNormalCommit(benchmark::State& state) {
    const std::string dir = freshFolder();
    sqlite3* db = nullptr;
    sqlite3_open((dir + "/save.db").c_str(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                 "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?, ?)", -1, &put, nullptr);
    auto store = [&](const std::string& key, const std::string& value) {
        sqlite3_bind_text(put, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(put, 2, value.c_str(), -1, SQLITE_TRANSIENT);
        const int rc = sqlite3_step(put);
        sqlite3_reset(put);
        return rc == SQLITE_DONE;
    };
    for (int k = 0; k < 70; ++k) store(keyName(k), "MTIzNDU2");
    long n = 0;
    for (auto _ : state) {
        // One autocommit statement: a whole commit, as each save is.
        ++n;
        if (!store(keyName(n), std::to_string(n))) state.SkipWithError("commit failed");
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteWalNormalCommit);

}  // namespace
BENCHMARK_MAIN();
