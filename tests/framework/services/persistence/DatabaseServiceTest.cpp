// The key/data store on a real file in a temporary folder, checked through a second connection.
#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "framework/services/persistence/CorePersistenceService.h"
#include "framework/services/persistence/DatabaseFile.h"
#include "framework/services/persistence/DatabaseService.h"
#include "platform/core/DateTime.h"
#include "platform/core/WallClock.h"
#include "platform/engine/Log.h"
#include "platform/json/Json.h"

namespace fs = std::filesystem;
using namespace Zelt::Framework::Services;
using ::testing::HasSubstr;

namespace {


// Exercises the key/data store on a real SQLite file in a fresh folder per test, and reads the
// result through a second connection so that memory and file can be told apart. Sets change memory
// and reach the file with a flush, which also writes an app_version row; a removal reaches a
// readable file at once. The fixture holds the clock still and gathers warnings and errors, so
// tests can demand silence or an exact number of messages. Other tests damage or lock the file and
// check what is kept aside and what comes back. The core record keeps its settings as JSON texts
// inside one row of the same store.
struct Row {
    std::string key;
    std::string data;
    std::string date;
    long long version;
};

// A second connection onto the same file: what another program (or the next run) would see.
class Inspector {
public:
    explicit Inspector(const fs::path& path) {
        // Without the create flag a missing file is an error, so the check cannot pass on a new
        // empty database made by the inspector itself.
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~Inspector() { sqlite3_close_v2(db_); }

    std::vector<Row> Rows() {
        std::vector<Row> rows;
        sqlite3_stmt* st = nullptr;
        // Ordering by key lets tests address rows by position; app_version, for example, comes
        // before core_persistence and meta_data.
        EXPECT_EQ(sqlite3_prepare_v2(db_, "select Key, Data, Date, Version from DatabaseItem order by Key", -1, &st,
                                     nullptr),
                  SQLITE_OK);
        while (sqlite3_step(st) == SQLITE_ROW) {
            auto text = [&](int c) {
                // SQLite returns a null pointer for a NULL column, and its text lasts only until
                // the next step, so it is replaced or copied here.
                auto* p = sqlite3_column_text(st, c);
                return p ? std::string(reinterpret_cast<const char*>(p)) : std::string("<null>");
            };
            rows.push_back({text(0), text(1), text(2), sqlite3_column_int64(st, 3)});
        }
        sqlite3_finalize(st);
        return rows;
    }
    std::vector<std::string> Keys() {
        std::vector<std::string> keys;
        for (auto& r : Rows()) keys.push_back(r.key);
        return keys;
    }
    std::string Scalar(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sql;
        // No row at all and a row holding NULL give different texts, so a failed check tells which
        // it was. Numbers come back as text too.
        std::string out = "<none>";
        if (sqlite3_step(st) == SQLITE_ROW) {
            auto* p = sqlite3_column_text(st, 0);
            out = p ? reinterpret_cast<const char*>(p) : "<null>";
        }
        sqlite3_finalize(st);
        return out;
    }
    void Exec(const std::string& sql) { EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

// SQLite keeps the statement's text after "create table if not exists" as written.
std::string StoredSchema() {
    // SQLite writes the words CREATE TABLE itself, so only what follows the prefix is taken from
    // the store's own statement.
    std::string sql = DatabaseFile::CreateTableSql;
    return "CREATE TABLE" + sql.substr(std::string("create table if not exists").size());
}

class DatabaseServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the X characters in place, so the template must be a writable array.
        char tmpl[] = "/tmp/store_db_XXXXXX";
        dir_ = mkdtemp(tmpl);
        // 2026-03-01 10:00:00 UTC, in a zone two hours ahead.
        clock_ = std::make_shared<Platform::ManualWallClock>(
            Platform::DateTime(2026, 3, 1, 10, 0, 0, Platform::DateTimeKind::Utc).Ticks(), Platform::TimeSpan(2, 0, 0));
        scopedClock_ = std::make_unique<Platform::ScopedWallClock>(clock_);
        // Everything above a plain log line is collected, so an empty list means that no warning
        // or error was logged. The handler captures this fixture and must be removed before the
        // fixture goes.
        logHook_ = Platform::Log::AddHandler([this](const std::string& text, const std::string&, Platform::LogType type) {
            if (type != Platform::LogType::Log) problems_.push_back(text);
        });
    }
    void TearDown() override {
        Platform::Log::RemoveHandler(logHook_);
        scopedClock_.reset();
        fs::remove_all(dir_);
    }

    // Each call builds a new store over the same folder, so closing one and opening another plays
    // the part of a restart.
    std::unique_ptr<DatabaseService> Open() { return std::make_unique<DatabaseService>(dir_.string(), "1.2.3"); }
    std::vector<fs::path> FilesStartingWith(const std::string& prefix) const {
        std::vector<fs::path> found;
        for (auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
        // A directory is listed in no particular order, so the paths are sorted to make the result
        // repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::string Contents(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fs::path File() const { return dir_ / "gameDB"; }
    std::string AllProblems() const {
        std::string all;
        for (auto& p : problems_) all += p + "\n";
        return all;
    }

    fs::path dir_;
    std::shared_ptr<Platform::ManualWallClock> clock_;
    std::unique_ptr<Platform::ScopedWallClock> scopedClock_;
    std::uint64_t logHook_ = 0;
    std::vector<std::string> problems_;
};

TEST_F(DatabaseServiceTest, FirstStartCreatesTheExactTableAndKeepsTheCoreRowInMemoryUntilTheFirstFlush) {
    auto db = Open();
    // Constructing the core service puts its row into the store's memory, which is why the file is
    // still empty below.
    CorePersistenceService core(*db);

    Inspector file(File());
    EXPECT_EQ(file.Scalar("select sql from sqlite_master where type='table' and name='DatabaseItem'"),
              StoredSchema());
    // Indexes that SQLite makes for a primary key have no SQL text, so this counts only explicitly
    // created ones.
    EXPECT_EQ(file.Scalar("select count(*) from sqlite_master where type='index' and sql is not null"), "0");
    EXPECT_TRUE(file.Rows().empty());

    ASSERT_EQ(db->GetAll().Count(), 1u);
    const DatabaseItem& item = db->GetAll().At("core_persistence");
    EXPECT_EQ(item.Data, "{}");
    EXPECT_EQ(item.Version, 1);

    ASSERT_TRUE(db->Flush());
    auto rows = file.Rows();
    // The flush adds app_version to the single row in memory. Data is JSON, which is why the
    // version text carries its own quotes.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "app_version");
    EXPECT_EQ(rows[0].data, "\"1.2.3\"");
    EXPECT_EQ(rows[1].key, "core_persistence");
    EXPECT_EQ(rows[1].data, "{}");
    EXPECT_EQ(rows[1].version, 1);
    EXPECT_EQ(AllProblems(), "");
}

TEST_F(DatabaseServiceTest, VersionCountsEverySetAndDateIsTheLocalTimeOfTheLastSet) {
    auto db = Open();
    // The three sets happen at 10:00:00, 10:00:05 and 10:01:05 UTC and bring the version to 3.
    db->Set("tutorial", 1, false);
    clock_->Advance(Platform::TimeSpan(0, 0, 5));
    db->Set("tutorial", 1, false);  // unchanged value still counts
    clock_->Advance(Platform::TimeSpan(0, 1, 0));
    db->Set("tutorial", 2, false);
    // The hour before the flush makes a date taken at flush time differ from that of the last set.
    clock_->Advance(Platform::TimeSpan(1, 0, 0));
    ASSERT_TRUE(db->Flush());
    // The second flush has no changes to write, yet app_version goes to 2 while tutorial stays at
    // 3.
    ASSERT_TRUE(db->Flush());

    Inspector file(File());
    auto rows = file.Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].key, "app_version");
    EXPECT_EQ(rows[0].version, 2) << "one version per flush";
    EXPECT_EQ(rows[1].key, "tutorial");
    EXPECT_EQ(rows[1].data, "2");
    EXPECT_EQ(rows[1].version, 3);
    // 10:01:05 UTC in a zone two hours ahead, not the flush time an hour later.
    EXPECT_EQ(rows[1].date, "2026-03-01 12:01:05");

    auto reopened = Open();
    const DatabaseItem& item = reopened->GetAll().At("tutorial");
    EXPECT_EQ(item.Version, 3);
    EXPECT_EQ(item.Date.ToString("yyyy-MM-dd HH:mm:ss"), "2026-03-01 12:01:05");
}

// A count stored beyond the column's range reads as the top of the range and stays there.
TEST_F(DatabaseServiceTest, AVersionAtTheTopOfItsRangeStaysThereOnTheNextSet) {
    // The first value is the largest 32-bit integer, where adding one would overflow. The second
    // does not fit in 32 bits and already has to be limited when it is read.
    for (const char* stored : {"2147483647", "100000000000"}) {
        {
            auto db = Open();
            db->Set("tutorial", 1, true);
        }
        // The store is closed by now, and this temporary connection closes at the end of the
        // statement, so the next Open reads the edited count.
        Inspector(File()).Exec(std::string("update DatabaseItem set Version = ") + stored + " where Key = 'tutorial'");
        auto db = Open();
        db->Set("tutorial", 2, true);
        EXPECT_EQ(db->GetAll().At("tutorial").Version, std::numeric_limits<std::int32_t>::max()) << stored;
        EXPECT_EQ(Inspector(File()).Scalar("select Version from DatabaseItem where Key = 'tutorial'"), "2147483647")
            << stored;
    }
}

// A row that stays unreadable is kept aside once however often it is met; another text gets a
// copy of its own.
TEST_F(DatabaseServiceTest, AnUnreadableRowIsKeptAsideOncePerDistinctText) {
    const std::string damaged(200000, '{');
    {
        auto db = Open();
        db->SetJson("session_data", damaged, true);
    }
    std::optional<std::string> first;
    for (int start = 0; start < 3; ++start) {
        auto db = Open();
        // The returned path must be the same at each start although the clock moves on a minute in
        // between, so an existing copy is found again.
        const auto kept = db->KeepRowAside("session_data");
        ASSERT_TRUE(kept.has_value());
        if (!first) first = kept;
        EXPECT_EQ(*kept, *first) << "start " << start;
        clock_->Advance(Platform::TimeSpan(0, 1, 0));
    }
    ASSERT_EQ(FilesStartingWith("session_data.unreadable-").size(), 1u);
    EXPECT_EQ(Contents(*first), damaged);

    auto db = Open();
    // One brace fewer and one bracket more keeps the length at 200000, so comparing sizes alone
    // would mistake this text for the one already kept.
    db->SetJson("session_data", damaged.substr(1) + "[", false);  // same size, other text
    ASSERT_TRUE(db->KeepRowAside("session_data").has_value());
    db->SetJson("session_data", "[", false);
    ASSERT_TRUE(db->KeepRowAside("session_data").has_value());
    const auto kept = FilesStartingWith("session_data.unreadable-");
    ASSERT_EQ(kept.size(), 3u);
    std::vector<std::string> texts;
    for (const auto& path : kept) texts.push_back(Contents(path));
    std::sort(texts.begin(), texts.end());
    // The bracket sorts before the brace, so the single bracket comes first, then the text ending
    // in a bracket, then the one made of braces only.
    EXPECT_EQ(texts, (std::vector<std::string>{"[", damaged.substr(1) + "[", damaged}));
}

TEST_F(DatabaseServiceTest, ASetWithoutFlushIsGoneAfterReopeningAndTheFileKeepsTheFlushedValue) {
    {
        auto db = Open();
        db->Set("session_data", std::string("first"), true);
        db->Set("session_data", std::string("second"), false);
        EXPECT_EQ(db->Get("session_data", std::string()), "second");
    }
    auto db = Open();
    EXPECT_EQ(db->Get("session_data", std::string()), "first");
    // The second set had raised the version in memory only, so its count is lost along with its
    // value.
    EXPECT_EQ(db->GetAll().At("session_data").Version, 1);
}

TEST_F(DatabaseServiceTest, RemoveReachesTheFileAtOnceAndRemoveAllLeavesAnEmptyTable) {
    auto db = Open();
    db->Set("session_data", 1, false);
    db->Set("meta_data", 2, true);
    Inspector file(File());

    db->Remove("session_data");
    // No flush was asked for after the removal, so the missing key shows that Remove wrote to the
    // file itself.
    EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "meta_data"));
    EXPECT_FALSE(db->Has("session_data"));
    db->Remove("not_there");  // nothing to do, no error

    db->RemoveAll();
    EXPECT_TRUE(file.Rows().empty());
    EXPECT_TRUE(db->GetAll().Empty());
    // Removing everything must leave the table with its exact definition, since the next set
    // writes into it.
    EXPECT_EQ(file.Scalar("select sql from sqlite_master where name='DatabaseItem'"),
              StoredSchema());

    db->Set("tutorial", 3, true);
    EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "tutorial"));
    EXPECT_EQ(file.Rows()[0].version, 1) << "the count of flushes starts again";
    EXPECT_EQ(AllProblems(), "");
}

TEST_F(DatabaseServiceTest, GetReadsMemoryOnlyAndNamesTheRowWhenItsTextDoesNotParse) {
    auto db = Open();
    // The caller's default is returned, and the check after it confirms that reading did not
    // create a row.
    EXPECT_EQ(db->Get("missing", 42), 42);
    EXPECT_FALSE(db->Has("missing")) << "a default is not stored by the store";

    db->SetJson("meta_data", "{not json", false);
    try {
        db->Get("meta_data", 0);
        FAIL() << "expected a FormatException";
    } catch (const Platform::FormatException& e) {
        EXPECT_THAT(e.what(), HasSubstr("\"meta_data\""));
    }
    // This text is valid JSON but not a number, and it must end in the same exception type as text
    // that does not parse.
    db->Set("meta_data", std::string("text"), false);
    EXPECT_THROW(db->Get("meta_data", 0), Platform::FormatException) << "wrong type";
}

TEST_F(DatabaseServiceTest, KeysAndValuesAreBoundSoQuotesAndSqlInThemAreStoredAsText) {
    const std::string key = "a\"'; drop table DatabaseItem; --";
    const std::string value = "it's \"quoted\" -- ; delete from DatabaseItem";
    {
        auto db = Open();
        db->Set(key, value, true);
        // Pasted into a statement, this key would match every row. Bound as a value it matches
        // none, so the row above survives.
        db->Remove("x' or '1'='1");
    }
    auto db = Open();
    EXPECT_EQ(db->Get(key, std::string()), value);
    // The two rows are the one with the odd key and app_version.
    EXPECT_EQ(db->GetAll().Count(), 2u);

    // The byte C3 opens a two-byte UTF-8 sequence, but a space follows, so it is replaced by the
    // three bytes of U+FFFD.
    EXPECT_TRUE(db->Set("name", std::string("bad \xC3 utf-8"), true)) << "replaced, not thrown";
    EXPECT_EQ(db->Get("name", std::string()), "bad \xEF\xBF\xBD utf-8");
}

TEST_F(DatabaseServiceTest, AFailedFlushLeavesTheFileAsItWasReportsTheCodesAndTheNextFlushWritesEveryRow) {
    auto db = Open();
    db->Set("meta_data", std::string("kept"), false);
    ASSERT_TRUE(db->Flush());
    Inspector file(File());
    auto before = file.Rows();

    std::vector<std::string> messages;
    Platform::Json::Json reported;
    // No SQLite result code is -1, so the value would show that the handler never ran.
    int result = -1;
    db->FailedToSaveGame.Add([&](const SqliteException& e, const std::string& message, const Platform::Json::Json& data) {
        result = e.Result();
        messages.push_back(message);
        reported = data;
    });
    int setValueRaised = 0;
    db->SetValue.Add([&](const DatabaseService::ItemMap&) { ++setValueRaised; });

    // No room for another page: a big row cannot be written.
    db->File().Connection().Execute("PRAGMA max_page_count = " + file.Scalar("pragma page_count"));
    // The page limit equals the current size of the file, so 64 KiB cannot fit. The small change
    // to meta_data has to fail with it, as a flush writes all rows or none.
    db->Set("session_data", std::string(64 * 1024, 'x'), false);
    db->Set("meta_data", std::string("changed"), false);
    // The returned value reports the flush; the new value itself is in memory all the same.
    EXPECT_FALSE(db->Set("tutorial", 7, true));

    EXPECT_EQ(setValueRaised, 1) << "raised also when the flush failed";
    // SQLITE_FULL is 13, which appears as 0000000D in the message and as 13 in the reported JSON.
    EXPECT_EQ(result, SQLITE_FULL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "\n<size=25>\n</size><size=80%>Error Code\nx0000000Dx0000000D</size>");
    EXPECT_EQ(reported.dump(), R"({"error_code":13})");
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_THAT(problems_[0], HasSubstr(File().string()));
    EXPECT_THAT(problems_[0], HasSubstr("0000000D"));

    auto after = file.Rows();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].key, before[i].key);
        EXPECT_EQ(after[i].data, before[i].data);
        EXPECT_EQ(after[i].version, before[i].version);
    }
    EXPECT_EQ(db->Get("meta_data", std::string()), "changed") << "memory is untouched";

    // With room again, a plain flush must write the rows of the failed attempt without their being
    // set a second time.
    db->File().Connection().Execute("PRAGMA max_page_count = 1000000");
    ASSERT_TRUE(db->Flush());
    EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "meta_data", "session_data", "tutorial"));
    EXPECT_EQ(file.Rows()[1].data, "\"changed\"");
}

// What the bad "gameDB" is; each must be kept aside untouched while the game starts empty.
enum class BadFile { Text, Directory, Truncated };

// Runs the same checks once for each kind of unusable file, on top of the store's fixture.
class UnusableFileTest : public DatabaseServiceTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(UnusableFileTest, IsMovedAsideUntouchedAndTheGameStartsWithAnEmptyStore) {
    std::string original;
    switch (GetParam()) {
        case BadFile::Text:
            original = "this is certainly not an SQLite file, but somebody's data";
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before the store opens.
            std::ofstream(File()) << original;
            break;
        case BadFile::Directory:
            fs::create_directory(File());
            break;
        case BadFile::Truncated: {
            {
                auto db = Open();
                // Fifty rows of 2000 characters make about 100,000 bytes, so a cut at 6000 loses
                // most of the pages.
                for (int i = 0; i < 50; ++i) db->Set("row" + std::to_string(i), std::string(2000, 'a' + i % 26), false);
                ASSERT_TRUE(db->Flush());
            }
            fs::resize_file(File(), 6000);  // the header survives, most pages do not
            std::ifstream in(File(), std::ios::binary);
            // The bytes are read after the cut, because it is the damaged file that must be kept
            // unchanged.
            original.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            break;
        }
    }

    auto db = Open();
    EXPECT_TRUE(db->GetAll().Empty());
    ASSERT_EQ(problems_.size(), 1u) << AllProblems();
    EXPECT_THAT(problems_[0], HasSubstr(File().string()));

    std::vector<fs::path> aside;
    for (auto& entry : fs::directory_iterator(dir_))
        if (entry.path().filename().string().starts_with("gameDB.unreadable-")) aside.push_back(entry.path());
    ASSERT_EQ(aside.size(), 1u);
    // The one message has to name both the original path and the place where the file now lies.
    EXPECT_THAT(problems_[0], HasSubstr(aside[0].string()));
    // A directory has no bytes to compare, so it is enough that the moved entry is still a
    // directory.
    if (GetParam() == BadFile::Directory) {
        EXPECT_TRUE(fs::is_directory(aside[0]));
    } else {
        std::ifstream in(aside[0], std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(kept, original) << "the bad file is kept as it was";
    }

    // The old entry has left the path, so a new database can be created under the same name.
    db->Set("meta_data", 1, true);
    Inspector file(File());
    EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "meta_data"));
}

INSTANTIATE_TEST_SUITE_P(BadFiles, UnusableFileTest,
                         ::testing::Values(BadFile::Text, BadFile::Directory, BadFile::Truncated),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from one another.
                             switch (info.param) {
                                 case BadFile::Text: return std::string("TextFile");
                                 case BadFile::Directory: return std::string("Directory");
                                 default: return std::string("TruncatedDatabase");
                             }
                         });

TEST_F(DatabaseServiceTest, AFileDamagedDuringPlayIsKeptAsideAndTheNextFlushWritesEveryRowToANewFile) {
    auto db = Open();
    // Twenty rows of 3000 characters fill about 60,000 bytes, so the 8192 bytes of junk land on
    // pages in use.
    for (int i = 0; i < 20; ++i) db->Set("row" + std::to_string(i), std::string(3000, 'r'), false);
    ASSERT_TRUE(db->Flush());
    {
        // Garbage over the table's pages, and a new change counter so the cache is not trusted.
        std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
        // The change counter is the four bytes at offset 24 of an SQLite file. The junk starts at
        // 4096, which leaves the rest of the header readable, so the damage shows only when the
        // table is used.
        f.seekp(24);
        f.write("\x7f\x7f\x7f\x7f", 4);
        f.seekp(4096);
        std::string junk(8192, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    db->Set("meta_data", std::string("latest"), false);
    // This flush meets the damage and fails, but it also moves the file away, which lets the next
    // one succeed.
    EXPECT_FALSE(db->Flush());
    ASSERT_EQ(problems_.size(), 2u) << AllProblems();
    EXPECT_THAT(problems_[1], HasSubstr("gameDB.unreadable-"));

    // The new file gets every row from memory, including the twenty that were not changed since
    // the first flush.
    ASSERT_TRUE(db->Flush());
    Inspector file(File());
    EXPECT_EQ(file.Rows().size(), 22u) << "20 rows, meta_data and app_version";
}

// A table without the columns the store writes could be read but never written again.
TEST_F(DatabaseServiceTest, ATableWithoutTheStoresColumnsIsKeptAsideAndAFreshFileSaves) {
    // The first table lacks Date and the second lacks Version; the other columns are there, so
    // rows could still be read.
    for (const char* columns : {"\"Key\" varchar primary key not null, \"Data\" varchar, \"Version\" integer",
                                "\"Key\" varchar primary key not null, \"Data\" varchar, \"Date\" datetime"}) {
        SCOPED_TRACE(columns);
        // Both rounds need an empty folder and an empty message list, or the counts of one would
        // include the other.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        problems_.clear();
        {
            sqlite3* raw = nullptr;
            ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
            const std::string create = std::string("create table \"DatabaseItem\"(") + columns + ")";
            ASSERT_EQ(sqlite3_exec(raw, create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // The table holds a row, so an empty store below shows that the table was refused, not
            // that there was nothing to load.
            ASSERT_EQ(sqlite3_exec(raw, "insert into DatabaseItem(Key, Data) values ('meta_data', '5')", nullptr, nullptr,
                                   nullptr),
                      SQLITE_OK);
            sqlite3_close(raw);
        }
        auto db = Open();
        EXPECT_TRUE(db->GetAll().Empty());
        ASSERT_EQ(FilesStartingWith("gameDB.unreadable-").size(), 1u);
        ASSERT_EQ(problems_.size(), 1u) << AllProblems();
        EXPECT_THAT(problems_[0], HasSubstr("column"));
        EXPECT_TRUE(db->Set("meta_data", 6, true));
        Inspector file(File());
        EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "meta_data"));
    }
}

// A first launch on a full disk leaves a 0-byte file: that is an empty store, not a bad file.
TEST_F(DatabaseServiceTest, AnEmptyFileIsAnEmptyStoreAndNothingIsKeptAside) {
    std::ofstream(File()).close();
    ASSERT_EQ(fs::file_size(File()), 0u);
    auto db = Open();
    EXPECT_TRUE(db->GetAll().Empty());
    EXPECT_TRUE(problems_.empty()) << AllProblems();
    // The dot in the prefix matches copies kept beside the database but not the database itself.
    EXPECT_TRUE(FilesStartingWith("gameDB.").empty());
    EXPECT_TRUE(db->Set("meta_data", 1, true));
    db.reset();
    auto again = Open();
    EXPECT_EQ(again->Get("meta_data", 0), 1);
}

// Another program holds the file: nothing pretends to be saved, flushes are tried against the
// file again, and once it can be read its rows come back.
TEST_F(DatabaseServiceTest, ALockedFileFailsFlushesUntilReleasedThenItsRowsAreReadAndKept) {
    {
        auto db = Open();
        db->Set("core_persistence", std::string("stored settings"), false);
        db->Set("session_data", std::string("a finished game"), false);
        db->Set("tutorial", 3, true);
    }
    auto other = std::make_unique<Inspector>(File());
    // An exclusive transaction keeps other connections from reading as well as writing, so the
    // store cannot load anything when it opens.
    other->Exec("begin exclusive");

    auto db = Open();
    EXPECT_TRUE(db->GetAll().Empty());
    ASSERT_EQ(problems_.size(), 1u) << AllProblems();
    EXPECT_THAT(problems_[0], HasSubstr("locked"));
    int failures = 0;
    db->FailedToSaveGame.Add([&](const SqliteException& e, const std::string&, const Platform::Json::Json&) {
        EXPECT_EQ(e.Result(), SQLITE_BUSY);
        ++failures;
    });
    // The value stays in memory, but the result is false and the failure handler gets the busy
    // code.
    EXPECT_FALSE(db->Set("meta_data", 7, true));
    EXPECT_EQ(failures, 1);
    // The row is not in memory at this point, so the store has to remember the removal until it
    // can read the file.
    db->Remove("session_data");  // removed while locked: it must not come back

    other->Exec("commit");
    // The lock's owner still sees session_data, because the removal could not reach the file yet.
    EXPECT_EQ(other->Keys(), (std::vector<std::string>{"app_version", "core_persistence", "session_data", "tutorial"}))
        << "the failed flush wrote nothing";
    other.reset();
    // This flush first reads the file and merges it: tutorial and core_persistence come from the
    // file, meta_data from memory, and session_data stays removed.
    EXPECT_TRUE(db->Flush());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(db->Get("tutorial", 0), 3) << "the file's rows are read once it can be read";
    EXPECT_EQ(db->Get("meta_data", 0), 7);
    Inspector file(File());
    EXPECT_THAT(file.Keys(), ::testing::ElementsAre("app_version", "core_persistence", "meta_data", "tutorial"));
    // The file as it was before this run wrote to it stays beside it.
    ASSERT_EQ(FilesStartingWith("gameDB.locked-at-start-").size(), 1u);
}

TEST_F(DatabaseServiceTest, ARowWithAnUnreadableDateStillLoads) {
    { Open(); }
    {
        Inspector file(File());
        // The columns are Key, Data, Date and Version. The three rows have an unparsable date, a
        // NULL date and NULL data.
        file.Exec("insert into DatabaseItem values ('meta_data', '5', 'sometime last week', 4)");
        file.Exec("insert into DatabaseItem values ('tutorial', '6', null, 2)");
        file.Exec("insert into DatabaseItem values ('session_data', null, '2026-01-01 10:00:00', 1)");
    }
    auto db = Open();
    EXPECT_EQ(db->Get("meta_data", 0), 5);
    EXPECT_EQ(db->GetAll().At("meta_data").Version, 4);
    EXPECT_EQ(db->Get("tutorial", 0), 6);
    // The row exists, so the caller's default of 9 does not apply; the result is the default of
    // the type, which is 0 for an int.
    EXPECT_EQ(db->Get("session_data", 9), 0) << "a row without data reads as the default value";
    // Only the date that is present but unparsable causes a warning; the NULL date and the NULL
    // data load silently.
    ASSERT_EQ(problems_.size(), 1u);
    EXPECT_THAT(problems_[0], HasSubstr("meta_data"));
    EXPECT_THAT(problems_[0], HasSubstr("sometime last week"));
}

// The core record: nested JSON texts inside one row, written only with the store's flush.
class CorePersistenceServiceTest : public DatabaseServiceTest {};

TEST_F(CorePersistenceServiceTest, DefaultsAreStoredAndEveryValueIsItsOwnJsonTextInsideTheRow) {
    auto db = Open();
    CorePersistenceService core(*db);
    // Reading a missing setting also stores the default, which is why a later Get with false still
    // returns true.
    EXPECT_TRUE(core.Get("is_music_enabled", true));
    EXPECT_EQ(core.Get("event_index", 1), 1);
    core.Set("user_id_key", std::string("u-1"));
    core.Set("session_time", 0.1f);
    EXPECT_EQ(core.Get("session_time", 5.f), 0.1f) << "a stored value wins over the default";
    EXPECT_EQ(core.Get("is_music_enabled", false), true);

    // This moves the record into the store's row in memory without a flush, so the file stays
    // empty.
    core.Save(false);
    Inspector file(File());
    EXPECT_TRUE(file.Rows().empty()) << "Save(false) stays in memory";
    ASSERT_TRUE(db->Flush());
    auto rows = file.Rows();
    ASSERT_EQ(rows.size(), 2u);
    // The float 0.1 is written with the digits of its double value, so it reads back as exactly
    // the same float. A string is quoted twice, once as its own JSON text and once inside the
    // record.
    EXPECT_EQ(nlohmann::json::parse(rows[1].data),
              nlohmann::json::parse(
                  R"({"event_index":"1","is_music_enabled":"true","session_time":"0.10000000149011612","user_id_key":"\"u-1\""})"));
    // Creating the row made version 1 and Save made version 2; the single Set calls do not count.
    EXPECT_EQ(rows[1].version, 2);

    auto reopened = Open();
    CorePersistenceService again(*reopened);
    EXPECT_EQ(again.Get("user_id_key", std::string()), "u-1");
    EXPECT_EQ(again.Get("session_time", 0.f), 0.1f);
}

TEST_F(CorePersistenceServiceTest, ChangesAfterTheLastFlushAreNotInTheFileAtTheNextStart) {
    {
        auto db = Open();
        CorePersistenceService core(*db);
        core.Set("is_accepted", true);
        core.Save(true);
        // After the flush these changes live only in the core object, so the next start sees true
        // and no theme.
        core.Set("is_accepted", false);
        core.Set("theme", std::string("dark"));
    }
    auto db = Open();
    CorePersistenceService core(*db);
    EXPECT_TRUE(core.Get("is_accepted", false));
    EXPECT_FALSE(core.Has("theme"));
}

TEST_F(CorePersistenceServiceTest, HasSeesRowsOfTheStoreAndRemoveOnlyTouchesTheRecord) {
    auto db = Open();
    CorePersistenceService core(*db);
    db->Set("meta_data", 1, false);
    // Has looks beyond the record into the rows of the store.
    EXPECT_TRUE(core.Has("meta_data"));
    core.Set("theme", std::string("light"));
    core.Remove("theme");
    // Unlike Has, Remove does not reach the store's own rows, so meta_data must still be there at
    // the end.
    core.Remove("meta_data");
    EXPECT_FALSE(core.Has("theme"));
    EXPECT_TRUE(db->Has("meta_data"));
}

TEST_F(CorePersistenceServiceTest, AnUnreadableRecordIsLoggedAndSettingsStartFromTheirDefaults) {
    {
        auto db = Open();
        db->SetJson("core_persistence", "[1, 2", true);
    }
    auto db = Open();
    CorePersistenceService core(*db);
    // The setting works from its default although the record could not be parsed, and the single
    // message belongs to the record.
    EXPECT_TRUE(core.Get("is_music_enabled", true));
    ASSERT_EQ(problems_.size(), 1u) << AllProblems();
    EXPECT_THAT(problems_[0], HasSubstr("core_persistence"));
    // The old text is kept in a file of its own before the next flush writes the fresh record.
    std::vector<fs::path> kept = FilesStartingWith("core_persistence.unreadable-");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_THAT(problems_[0], HasSubstr(kept[0].string()));
    EXPECT_EQ(Contents(kept[0]), "[1, 2");
    // Writes the fresh record over the damaged row, which is why the old text had to be copied out
    // before.
    core.Save(true);

    // A second damaged start keeps a second file; the first is left as it was.
    db->SetJson("core_persistence", "{\"x\": ", true);
    db.reset();
    auto again = Open();
    CorePersistenceService core2(*again);
    kept = FilesStartingWith("core_persistence.unreadable-");
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts{Contents(kept[0]), Contents(kept[1])};
    // Sorting the contents keeps the comparison independent of how the two files are named.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"[1, 2", "{\"x\": "}));
}

// Every kind of setting: a stored value of the wrong type gives the default, with a warning that
// names the key, instead of an exception out of the owner's start.
TEST_F(CorePersistenceServiceTest, AWrongTypedSettingOfEachKindFallsBackToItsDefault) {
    {
        auto db = Open();
        CorePersistenceService core(*db);
        // Each text is valid JSON of the wrong kind: a number for a bool, a string for an int, an
        // array for a float, a number for a string and an object for a date.
        core.SetJson("is_accepted", "5");
        core.SetJson("session_index", "\"abc\"");
        core.SetJson("session_time", "[1]");
        core.SetJson("theme", "7");
        core.SetJson("install_date", "{\"y\": 1}");
        core.Save(true);
    }
    auto db = Open();
    CorePersistenceService core(*db);
    EXPECT_FALSE(core.Get("is_accepted", false));
    EXPECT_EQ(core.Get("session_index", 0), 0);
    EXPECT_EQ(core.Get("session_time", 0.f), 0.f);
    EXPECT_EQ(core.Get("theme", std::string("light")), "light");
    // The same value serves as the default and as the expected result, so the check does not
    // depend on a second reading of the clock.
    const Platform::DateTime now = Platform::DateTime::Now();
    EXPECT_EQ(core.Get("install_date", now), now);
    // The record itself parses, so there is one warning per bad setting and none for the row.
    ASSERT_EQ(problems_.size(), 5u) << AllProblems();
    for (const char* key : {"is_accepted", "session_index", "session_time", "theme", "install_date"})
        EXPECT_THAT(AllProblems(), HasSubstr(std::string("\"") + key + "\"")) << key;
    // The next Set replaces the bad value.
    core.Set("theme", std::string("dark"));
    EXPECT_EQ(core.Get("theme", std::string("light")), "dark");
}

// About 100,000 levels of brackets in a row: refused with the usual error, no stack overflow, and
// the error does not repeat the value.
TEST_F(CorePersistenceServiceTest, DeeplyNestedRowsAreRefusedLikeAnyUnreadableText) {
    // The brackets are balanced, so the text is well formed and only its depth can be the reason
    // for refusing it.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    {
        auto db = Open();
        db->SetJson("core_persistence", deep, false);
        db->SetJson("meta_data", deep, true);
    }
    auto db = Open();
    CorePersistenceService core(*db);
    EXPECT_TRUE(core.Get("is_music_enabled", true));
    ASSERT_EQ(FilesStartingWith("core_persistence.unreadable-").size(), 1u);
    try {
        db->Get("meta_data", 0);
        FAIL() << "a nested row read";
    } catch (const Platform::FormatException& e) {
        EXPECT_THAT(e.what(), HasSubstr("meta_data"));
        EXPECT_THAT(e.what(), HasSubstr("nested deeper"));
        // The row is 200,000 characters long, so a message below 400 cannot contain it.
        EXPECT_LT(std::string(e.what()).size(), 400u);
    }
    for (const auto& line : problems_) EXPECT_LT(line.size(), 1000u);
    // A wrong-typed nested setting inside the record reads as its default too.
    core.SetJson("theme", deep);
    // Inside the record the nested text is an ordinary string, so the record stays readable and
    // only this one setting falls back.
    EXPECT_EQ(core.Get("theme", std::string("light")), "light");
}

// A value holding a number that is not finite would be written as null, which the next start
// cannot read: the row keeps its last good value, and a flush asked for still writes the others.
struct Amount {
    double amount = 0;
    // The refusal message is expected to contain the field name given here.
    TESSERA_REFLECT(Amount, amount)
};

TEST_F(DatabaseServiceTest, AValueThatIsNotFiniteIsRefusedAndTheRowKeepsItsLastGoodValue) {
    for (double bad : {NAN, INFINITY, -INFINITY}) {
        SCOPED_TRACE(bad);
        // Each round starts without a database file, and removing one that does not exist is not
        // an error.
        fs::remove(File());
        problems_.clear();
        {
            auto db = Open();
            ASSERT_TRUE(db->Set("meta_data", Amount{250}, true));
            // Set without a flush, so this row can reach the file only through the flush requested
            // by the refused set on the next line.
            db->Set("session_data", 4, false);
            // The result is false because the value was refused, even though the flush itself
            // takes place.
            EXPECT_FALSE(db->Set("meta_data", Amount{bad}, true));
            ASSERT_EQ(problems_.size(), 1u) << AllProblems();
            EXPECT_THAT(problems_[0], HasSubstr("\"meta_data\" is not saved"));
            EXPECT_THAT(problems_[0], HasSubstr("amount"));
            EXPECT_EQ(db->Get("meta_data", Amount{}).amount, 250);
        }
        auto next = Open();
        EXPECT_EQ(next->Get("meta_data", Amount{}).amount, 250) << "the next start reads the last good value";
        EXPECT_EQ(next->Get("session_data", 0), 4) << "the flush still wrote the other rows";
    }
}

// A stored setting beyond its integer type, or of another kind, is its default with a warning
// naming the key: never a wrapped or undefined value.
TEST_F(CorePersistenceServiceTest, AStoredIntegerOutOfRangeOrOfAnotherKindGivesTheDefault) {
    auto db = Open();
    CorePersistenceService core(*db);
    // 3e9 and 99999999999 exceed the 32-bit limit of 2147483647, -1e300 lies far below the lower
    // one, and 1e999 exceeds even a double. The other two are a bool and a string.
    for (const char* stored : {"3e9", "-1e300", "99999999999", "true", "1e999", "\"NaN\""}) {
        SCOPED_TRACE(stored);
        problems_.clear();
        core.SetJson("session_index", stored);
        EXPECT_EQ(core.Get("session_index", 7), 7);
        ASSERT_EQ(problems_.size(), 1u) << AllProblems();
        EXPECT_THAT(problems_[0], HasSubstr("\"session_index\""));
    }
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so the range is
    // checked against the type asked for.
    for (const char* stored : {"\"Infinity\"", "1e39", "-1e999"}) {
        SCOPED_TRACE(stored);
        core.SetJson("session_time", stored);
        EXPECT_EQ(core.Get("session_time", 2.5f), 2.5f);
    }
    // A non-finite value is refused when set; the key keeps its value.
    core.Set("session_time", 4.f);
    problems_.clear();
    core.Set("session_time", NAN);
    // Reading with a default of 0 would show it if the refused value had wiped the stored 4.
    EXPECT_EQ(core.Get("session_time", 0.f), 4.f);
    ASSERT_EQ(problems_.size(), 1u) << AllProblems();
    EXPECT_THAT(problems_[0], HasSubstr("\"session_time\" is not saved"));
}

// Saves take the write lock when their transaction begins, so a second program in the middle of
// its own write delays a flush (the busy wait) instead of failing it at its first insert.
TEST_F(DatabaseServiceTest, AFlushWaitsForAnotherConnectionsWriteInsteadOfFailing) {
    {
        auto db = Open();
        ASSERT_TRUE(db->Set("meta_data", 1, true));
    }
    auto db = Open();
    auto other = std::make_unique<Inspector>(File());
    // An immediate transaction takes the write lock at once, so the store's flush finds the file
    // busy from its very beginning.
    other->Exec("begin immediate");
    other->Exec("insert or replace into DatabaseItem values ('tutorial', '2', null, 1)");
    std::thread release([&] {
        // The pause must be shorter than the store's busy wait, yet long enough for the set on the
        // main thread to run into the lock.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other->Exec("commit");
    });
    const bool saved = db->Set("meta_data", 5, true);
    // The thread uses the other connection and must be joined before the test ends, as destroying
    // a running std::thread terminates the program.
    release.join();
    EXPECT_TRUE(saved) << AllProblems();
    Inspector file(File());
    EXPECT_EQ(file.Scalar("select Data from DatabaseItem where Key = 'meta_data'"), "5");
    // The row committed by the other connection survives, so the flush writes its own rows without
    // clearing the table.
    EXPECT_EQ(file.Scalar("select Data from DatabaseItem where Key = 'tutorial'"), "2");
}

// A file that another program holds when the store opens: nothing is in memory until it is read,
// and a read while it is still held fails at once rather than waiting.
TEST_F(DatabaseServiceTest, AFileLockedAtTheStartIsReadOnceReleased) {
    {
        auto db = Open();
        ASSERT_TRUE(db->Set("meta_data", 9, true));
    }
    auto other = std::make_unique<Inspector>(File());
    other->Exec("begin exclusive");
    auto db = Open();
    EXPECT_TRUE(db->FileLocked());
    // The time is measured with the steady clock, since the fixture's wall clock does not move by
    // itself. It starts after Open, so any waiting there is not counted.
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(db->TryReadFile());
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500)) << "no busy wait";
    other->Exec("commit");
    other.reset();
    // Reading the file is enough to bring its rows into memory and clear the locked state; no
    // flush is needed.
    EXPECT_TRUE(db->TryReadFile());
    EXPECT_FALSE(db->FileLocked());
    EXPECT_EQ(db->Get("meta_data", 0), 9);
}

}  // namespace
