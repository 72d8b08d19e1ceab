// The database file: made from the template when missing, and damaged, locked or
// read-only files that give error codes without losing rows.
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include "CatalogueFixture.h"
#include "DbAccessor.h"
#include "ProcessState.h"
#include "StringList.h"
#include "SyncExecute.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TextPrinter.h"

namespace {

wxString Template() { return ProgramDir() + "/nodata.db"; }

// A select that fails leaves the list empty, so the count reads 0; the missing-file test below
// expects exactly that.
size_t MovieCount(DbAccessor& db)
{
    MovieRecList list;
    db.SelectFromMovie(list, "", "", SortMovie::SORT_NONE, 1, "", true);
    return list.GetCount();
}

} // namespace

TEST(PrepareDatabaseFile, MissingDatabaseIsCopiedFromTemplate)
{
    TempFolder folder("prepare");
    const wxString db = folder.File("Reelkeep.db");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
    // The copy must leave no ".partial" file behind once it is done.
    EXPECT_FALSE(wxFileName::FileExists(db + ".partial")) << db + ".partial";
    DbAccessor store(db);
    // An insert that succeeds shows the copy brought the template's tables with it.
    EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    EXPECT_EQ(MovieCount(store), 1u);
}

TEST(PrepareDatabaseFile, EmptyDatabaseIsReplacedAndFullOneKept)
{
    TempFolder folder("prepare");
    // A zero-length file is treated like a missing one and replaced from the template.
    const wxString db = folder.WriteFile("Reelkeep.db", "");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
    {
        DbAccessor store(db);
        ASSERT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    }
    // Once the file has rows, it is left as it is, even when the template path names no file.
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_READY);
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, folder.File("no-template.db")),
              DbAccessor::PREPARE_READY);
    DbAccessor store(db);
    EXPECT_EQ(MovieCount(store), 1u);
}

TEST(PrepareDatabaseFile, MissingTemplateIsReportedAndMakesNoFile)
{
    TempFolder folder("prepare");
    const wxString db = folder.File("Reelkeep.db");
    const wxString missing = folder.File("nodata.db");
    const DbAccessor::PrepareResult result = DbAccessor::PrepareDatabaseFile(db, missing);
    EXPECT_EQ(result, DbAccessor::PREPARE_NO_TEMPLATE);
    EXPECT_FALSE(DbAccessor::IsPrepared(result));
    // The failure message names the template path. A prepared result gives no message.
    EXPECT_TRUE(DbAccessor::PrepareErrorMessage(result, db, missing).Contains(missing))
        << DbAccessor::PrepareErrorMessage(result, db, missing);
    EXPECT_TRUE(DbAccessor::PrepareErrorMessage(DbAccessor::PREPARE_READY, db, missing).empty())
        << DbAccessor::PrepareErrorMessage(DbAccessor::PREPARE_READY, db, missing);
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;

    // Opening the missing file fails and leaves no empty, table-less file behind.
    {
        // Opening a file that is not there gives a nonzero open result, and every call afterwards
        // fails instead of creating the file.
        DbAccessor store(db);
        EXPECT_NE(store.GetOpenResult(), 0);
        EXPECT_NE(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
        EXPECT_EQ(MovieCount(store), 0u);
        EXPECT_FALSE(store.ExistsMoviePath("/v/a.avi"));
    }
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;
    // The next start with the template in place makes the catalogue.
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
}

TEST(PrepareDatabaseFile, FolderThatCannotTakeTheCopyIsReported)
{
    TempFolder folder("prepare");
    // The parent folder does not exist, so the copy cannot be written and no file appears.
    const wxString db = folder.File("missing-folder/Reelkeep.db");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPY_FAILED);
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;
}

TEST(DamagedDatabase, FileThatIsNoDatabaseGivesErrorsAndStaysUnchanged)
{
    TempFolder folder("damaged");
    // 5000 bytes that are no SQLite header: the file is not empty, so PrepareDatabaseFile keeps it
    // and SQLite reports 26 on first use.
    const std::string garbage(5000, 'x');
    const wxString db = folder.WriteFile("Reelkeep.db", garbage);
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_READY);
    {
        DbAccessor store(db);
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 26); // SQLITE_NOTADB
        MovieRecList movies;
        EXPECT_EQ(store.SelectFromMovie(movies, "", "", SortMovie::SORT_ACCESS_D, 1), 26);
        EXPECT_TRUE(movies.IsEmpty()) << movies.GetCount() << " movies";
        WatchRecList watch;
        EXPECT_NE(store.SelectFromWatch(watch), 0);
        // When there is an error, ExistsWatchFolder reads 0 and GetDuration reads -1.0, the same
        // values as a miss.
        EXPECT_EQ(store.ExistsWatchFolder("/v/", true), 0);
        EXPECT_NE(store.InsertIntoScore({}, {}, {}, {}), 0);
        EXPECT_DOUBLE_EQ(store.GetDuration("/v/a.avi", true), -1.0);
    }
    // Not a byte of the damaged file was rewritten.
    EXPECT_EQ(ReadFileBytes(db), garbage);
}

// A second program holding the file for a moment made a registration fail at once.
TEST(DamagedDatabase, DatabaseHeldForAMomentIsWaitedFor)
{
    TempFolder folder("held");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    DbAccessor store(db);
    // The kernel id of this thread, which makes the insert; the holder watches it for sleep.
    const long inserter = ::syscall(SYS_gettid);
    std::atomic<bool> inserting{false}, inserted{false}, sawTheWait{false};
    std::promise<void> locked;
    // The other program lets the file go once the insert waits for it: its thread sleeps
    // between two attempts to write.
    std::thread holder([&] {
        DbAccessor other(db);
        other.UpdateMovie("BEGIN EXCLUSIVE");
        locked.set_value();
        // Polls every 1 ms. Either the insert is seen asleep or it has returned. Checking inserted
        // keeps the loop from hanging when the insert never waits, and sawTheWait then stays false
        // for the check below.
        while (!sawTheWait && !inserted) {
            sawTheWait = inserting && ThreadIsSleeping(inserter);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        other.UpdateMovie("COMMIT");
    });
    // Waits until the exclusive lock is held, so the insert is sure to meet it.
    locked.get_future().wait();
    inserting = true;
    const int code = store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi"));
    inserted = true;
    holder.join();
    EXPECT_TRUE(sawTheWait) << "the insert never waited for the file; it gave " << code;
    EXPECT_EQ(code, 0);
    // The store can still write after the commit releases the file.
    EXPECT_EQ(store.UpdateMovieComment("/v/a.avi", "kept"), 0);
    EXPECT_EQ(MovieCount(store), 1u);
}

TEST(DamagedDatabase, LockedDatabaseGivesBusyAfterTheTimeoutAndLosesNoRows)
{
    TempFolder folder("locked");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    DbAccessor store(db);
    ASSERT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    {
        DbAccessor other(db);
        ASSERT_EQ(other.UpdateMovie("BEGIN EXCLUSIVE"), 0);
        const auto start = std::chrono::steady_clock::now();
        // The holder keeps the exclusive lock for the whole block. The insert waits at least
        // kBusyTimeoutMs and then gives 5.
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/b.avi")), 5); // SQLITE_BUSY
        EXPECT_GE(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(DbAccessor::kBusyTimeoutMs));
        EXPECT_EQ(store.DeleteMovieRec("/v/"), 5);
        EXPECT_EQ(store.UpdateMovieComment("/v/a.avi", "x"), 5);
        MovieRecList list;
        // Under BEGIN EXCLUSIVE even a read comes back busy.
        EXPECT_EQ(store.SelectFromMovie(list, "/v/", "", SortMovie::SORT_NONE, 0), 5);
        // Releases the lock before other closes. The count of 1 afterwards shows that none of the
        // busy calls changed a row.
        other.UpdateMovie("ROLLBACK");
    }
    EXPECT_EQ(MovieCount(store), 1u);
    EXPECT_TRUE(store.ExistsMoviePath("/v/a.avi"));
}

TEST(DamagedDatabase, ReadOnlyDatabaseReadsButRefusesWrites)
{
    TempFolder folder("readonly");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    {
        DbAccessor store(db);
        ASSERT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    }
    const std::string native = db.utf8_str().data();
    // Read-only for owner, group and others. For a user who is not root, this alone stops writes.
    ASSERT_EQ(::chmod(native.c_str(), 0444), 0);
    // The super-user writes through file modes: make the file immutable instead.
    struct ImmutableFile {
        wxString path;
        bool set = false;
        ~ImmutableFile()
        {
            wxString out, err;
            if (set && SyncExecute(Strings({"chattr", "-i", path}), &out, &err) != 0)
                ADD_FAILURE() << "could not make " << path.utf8_string() << " writable again";
        }
    } guard{db};
    wxString out, err;
    guard.set = ::geteuid() == 0 && SyncExecute(Strings({"chattr", "+i", db}), &out, &err) == 0;
    const bool immutable = guard.set;
    // This skips the test when no write barrier could be made, for example as root without chattr.
    if (::access(native.c_str(), W_OK) == 0 && !immutable)
        GTEST_SKIP() << "the file stays writable for this user";
    {
        DbAccessor store(db);
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/b.avi")), 8); // SQLITE_READONLY
        EXPECT_EQ(store.DeleteMovieRec("/v/a.avi"), 8);
        EXPECT_EQ(store.ResetViewCounter(), 8);
        // Reads still work: the one row stays visible.
        EXPECT_EQ(MovieCount(store), 1u);
    }
}
