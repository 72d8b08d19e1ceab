// The database file: made from the template when missing, and damaged, locked or
// read-only files that give error codes without losing rows.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <random>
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
#include "UnreadableFile.h"

namespace {

// The template database in the program folder; each prepare call in these tests copies from this
// path when the catalogue file is missing or empty.
wxString Template() { return ProgramDir() + "/nodata.db"; }

// Counts every MOVIE row that SelectFromMovie returns with empty filter texts and no sort. When
// the store cannot read, the list stays empty, so the count is 0.
size_t MovieCount(DbAccessor& db)
{
    MovieRecList list;
    db.SelectFromMovie(list, "", "", SortMovie::SORT_NONE, 1, "", true);
    return list.GetCount();
}

} // namespace

// A missing catalogue gets PREPARE_COPIED, and no file named db + ".partial" is left beside it.
// The copy must be a working catalogue: one insert succeeds and the count reads 1.
TEST(PrepareDatabaseFile, MissingDatabaseIsCopiedFromTemplate)
{
    TempFolder folder("prepare");
    const wxString db = folder.File("Reelkeep.db");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
    EXPECT_FALSE(wxFileName::FileExists(db + ".partial")) << db + ".partial";
    DbAccessor store(db);
    EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    EXPECT_EQ(MovieCount(store), 1u);
}

// A zero-byte file is treated like a missing one and replaced. Once the file holds a row, later
// calls give PREPARE_READY even with a template path that does not exist, so a filled catalogue
// never needs the template.
TEST(PrepareDatabaseFile, EmptyDatabaseIsReplacedAndFullOneKept)
{
    TempFolder folder("prepare");
    const wxString db = folder.WriteFile("Reelkeep.db", "");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
    {
        DbAccessor store(db);
        ASSERT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
    }
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_READY);
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, folder.File("no-template.db")),
              DbAccessor::PREPARE_READY);
    DbAccessor store(db);
    EXPECT_EQ(MovieCount(store), 1u);
}

// With no template, prepare reports PREPARE_NO_TEMPLATE, which IsPrepared rejects. The error text
// names the template path, PREPARE_READY yields an empty text, and no database file appears.
TEST(PrepareDatabaseFile, MissingTemplateIsReportedAndMakesNoFile)
{
    TempFolder folder("prepare");
    const wxString db = folder.File("Reelkeep.db");
    const wxString missing = folder.File("nodata.db");
    const DbAccessor::PrepareResult result = DbAccessor::PrepareDatabaseFile(db, missing);
    EXPECT_EQ(result, DbAccessor::PREPARE_NO_TEMPLATE);
    EXPECT_FALSE(DbAccessor::IsPrepared(result));
    EXPECT_TRUE(DbAccessor::PrepareErrorMessage(result, db, missing).Contains(missing))
        << DbAccessor::PrepareErrorMessage(result, db, missing);
    EXPECT_TRUE(DbAccessor::PrepareErrorMessage(DbAccessor::PREPARE_READY, db, missing).empty())
        << DbAccessor::PrepareErrorMessage(DbAccessor::PREPARE_READY, db, missing);
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;

    // Opening the missing file fails and leaves no empty, table-less file behind.
    {
        DbAccessor store(db);
        EXPECT_NE(store.GetOpenResult(), 0);
        EXPECT_NE(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
        // The failed open makes reads give their empty answers: a count of 0 and false from
        // ExistsMoviePath.
        EXPECT_EQ(MovieCount(store), 0u);
        EXPECT_FALSE(store.ExistsMoviePath("/v/a.avi"));
    }
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;
    // The next start with the template in place makes the catalogue.
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPIED);
}

// The database's parent folder does not exist, so the copy cannot be written and
// PREPARE_COPY_FAILED comes back with no file at the target.
TEST(PrepareDatabaseFile, FolderThatCannotTakeTheCopyIsReported)
{
    TempFolder folder("prepare");
    const wxString db = folder.File("missing-folder/Reelkeep.db");
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_COPY_FAILED);
    EXPECT_FALSE(wxFileName::FileExists(db)) << db;
}

// Five thousand 'x' bytes make a non-empty file, so prepare leaves it as it is and reports READY.
// Every statement on it then fails, and the final byte comparison shows nothing was written to it.
TEST(DamagedDatabase, FileThatIsNoDatabaseGivesErrorsAndStaysUnchanged)
{
    TempFolder folder("damaged");
    const std::string garbage(5000, 'x');
    const wxString db = folder.WriteFile("Reelkeep.db", garbage);
    EXPECT_EQ(DbAccessor::PrepareDatabaseFile(db, Template()), DbAccessor::PREPARE_READY);
    {
        DbAccessor store(db);
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 26); // SQLITE_NOTADB
        MovieRecList movies;
        // The select gives the same code as the insert and adds nothing to the list.
        EXPECT_EQ(store.SelectFromMovie(movies, "", "", SortMovie::SORT_ACCESS_D, 1), 26);
        EXPECT_TRUE(movies.IsEmpty()) << movies.GetCount() << " movies";
        WatchRecList watch;
        EXPECT_NE(store.SelectFromWatch(watch), 0);
        // On this file ExistsWatchFolder answers 0, and GetDuration answers -1.0, the same values
        // a missing row gives.
        EXPECT_EQ(store.ExistsWatchFolder("/v/", true), 0);
        EXPECT_NE(store.InsertIntoScore({}, {}, {}, {}), 0);
        EXPECT_DOUBLE_EQ(store.GetDuration("/v/a.avi", true), -1.0);
    }
    EXPECT_EQ(ReadFileBytes(db), garbage);
}

// A second program holding the file for a moment made a registration fail at once.
TEST(DamagedDatabase, DatabaseHeldForAMomentIsWaitedFor)
{
    TempFolder folder("held");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    DbAccessor store(db);
    // This is the kernel thread id of the test thread, which runs the insert; the holder polls
    // ThreadIsSleeping on it to see the insert waiting.
    const long inserter = ::syscall(SYS_gettid);
    // inserting is set just before the insert and inserted just after it. sawTheWait becomes true
    // only when the inserting thread is seen asleep while its insert is under way.
    std::atomic<bool> inserting{false}, inserted{false}, sawTheWait{false};
    std::promise<void> locked;
    // The other program lets the file go once the insert waits for it: its thread sleeps
    // between two attempts to write.
    std::thread holder([&] {
        DbAccessor other(db);
        // An exclusive transaction on a second connection takes the write lock, so the insert on
        // store cannot go through at once.
        other.UpdateMovie("BEGIN EXCLUSIVE");
        // The promise is fulfilled only after the lock is held, so the main thread cannot start
        // its insert before the file is taken.
        locked.set_value();
        // The loop also ends when the insert has already returned, so a failing insert that never
        // sleeps cannot leave this thread polling forever.
        while (!sawTheWait && !inserted) {
            sawTheWait = inserting && ThreadIsSleeping(inserter);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Committing releases the lock, so the sleeping insert's next attempt can succeed.
        other.UpdateMovie("COMMIT");
    });
    locked.get_future().wait();
    inserting = true;
    const int code = store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi"));
    inserted = true;
    holder.join();
    // Both conditions must hold: the insert slept while the file was held, and it still finished
    // with 0.
    EXPECT_TRUE(sawTheWait) << "the insert never waited for the file; it gave " << code;
    EXPECT_EQ(code, 0);
    EXPECT_EQ(store.UpdateMovieComment("/v/a.avi", "kept"), 0);
    EXPECT_EQ(MovieCount(store), 1u);
}

// The other connection holds an exclusive lock for the whole inner block. Every write and select
// on store gives 5 and no row is lost.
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
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/b.avi")), 5); // SQLITE_BUSY
        // The elapsed time of at least kBusyTimeoutMs shows the insert waited out the timeout
        // instead of failing at once.
        EXPECT_GE(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(DbAccessor::kBusyTimeoutMs));
        // Later statements under the same lock also give 5, each after its own wait.
        EXPECT_EQ(store.DeleteMovieRec("/v/"), 5);
        EXPECT_EQ(store.UpdateMovieComment("/v/a.avi", "x"), 5);
        MovieRecList list;
        EXPECT_EQ(store.SelectFromMovie(list, "/v/", "", SortMovie::SORT_NONE, 0), 5);
        // Rolling back and closing the other connection frees the file, and the first row is still
        // there.
        other.UpdateMovie("ROLLBACK");
    }
    EXPECT_EQ(MovieCount(store), 1u);
    EXPECT_TRUE(store.ExistsMoviePath("/v/a.avi"));
}

// A catalogue the user may not write dropped scores and new files without a word. The
// tests run as root, whom file modes do not stop: the test thread gives up the
// capabilities that pass over them, so the kernel really refuses the writes.
TEST(DamagedDatabase, ReadOnlyDatabaseReadsButRefusesAndCountsWrites)
{
    TempFolder folder("readonly");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    {
        DbAccessor store(db);
        ASSERT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 0);
        // A path catalogued already is no failed write.
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/a.avi")), 19);
        // The duplicate insert returns 19, yet neither the failed-write count nor its text
        // changes: a rejected duplicate does not count as a failed write.
        EXPECT_EQ(store.FailedWrites(), 0);
        EXPECT_TRUE(store.FailedWritesText().empty()) << store.FailedWritesText();
    }
    // The file is made read-only at 0444, and the folder too at 0555, so no new file can be
    // created beside the database either.
    ASSERT_EQ(::chmod(db.utf8_str().data(), 0444), 0);
    ASSERT_EQ(::chmod(folder.Path().utf8_str().data(), 0555), 0);
    // These bytes are kept so the end of the test can show that no refused write reached the file.
    const std::string before = ReadFileBytes(db);
    {
        ScopedPermissionChecks asAUser;
        // The probe must fail to open the file for writing; otherwise the capabilities were not
        // dropped and the checks below would prove nothing.
        const int probe = ::open(db.utf8_str().data(), O_WRONLY);
        if (probe >= 0)
            ::close(probe);
        ASSERT_LT(probe, 0) << "the file stays writable";
        DbAccessor store(db);
        // A read-only file is still a good catalogue: the check reports READY and the one row
        // reads back.
        EXPECT_EQ(store.CheckCatalogue().state, DbAccessor::CATALOGUE_READY)
            << store.CheckCatalogue().problem;
        EXPECT_EQ(MovieCount(store), 1u);
        EXPECT_EQ(store.InsertIntoMovieRec(MakeMovieRec("/v/b.avi")), 8); // SQLITE_READONLY
        EXPECT_EQ(store.ScoreUpMovie("/v/a.avi"), 8);
        EXPECT_EQ(store.UpdateMovieComment("/v/a.avi", "lost"), 8);
        EXPECT_EQ(store.DeleteMovieRec("/v/a.avi"), 8);
        EXPECT_EQ(store.ResetViewCounter(), 8);
        EXPECT_EQ(
            store.InsertIntoScore(Strings({"f"}), Strings({"1"}), Strings({"0"}), Strings({""})),
            8);
        EXPECT_EQ(store.InsertIntoTempFiles(Strings({"/v/c.avi"})), 8);
        // Seven writes were refused above, and each is counted. LastFailedWrite keeps the code of
        // the last of them.
        EXPECT_EQ(store.FailedWrites(), 7);
        EXPECT_EQ(store.LastFailedWrite(), 8);
        const wxString text = store.FailedWritesText();
        // The summary text has to give the count of 7, the database path and the word "readonly".
        EXPECT_TRUE(text.Contains("7") && text.Contains(db) && text.Contains("readonly")) << text;
        // NotSavedMessage starts with the subject it is given, then "was not saved", and names the
        // database path.
        const wxString notSaved = store.NotSavedMessage("The score of /v/a.avi", 8);
        EXPECT_TRUE(notSaved.StartsWith("The score of /v/a.avi was not saved") &&
                    notSaved.Contains(db))
            << notSaved;
        // Resetting clears only the counter; reading still works afterwards.
        store.ResetFailedWrites();
        EXPECT_EQ(store.FailedWrites(), 0);
        EXPECT_EQ(MovieCount(store), 1u);
    }
    ::chmod(folder.Path().utf8_str().data(), 0755);
    EXPECT_EQ(ReadFileBytes(db), before);
}

namespace {

// A catalogue of many rows, so that cutting it short leaves its first pages whole.
wxString LargeCatalogue(const TempFolder& folder, const wxString& name)
{
    const wxString db = CopyTemplateDatabase(folder.File(name));
    DbAccessor store(db);
    // All 800 writes go into one transaction. The 400 comments of 300 characters add about 120,000
    // bytes, which pushes the file well past 60,000 bytes.
    store.UpdateMovie("BEGIN");
    for (int i = 0; i < 400; ++i) {
        const wxString path = wxString::Format("/v/movie %03d.avi", i);
        store.InsertIntoMovieRec(MakeMovieRec(path));
        store.UpdateMovieComment(path, wxString('c', 300));
    }
    store.UpdateMovie("COMMIT");
    return db;
}

} // namespace

// A file of random bytes, or one cut short, showed an empty album and the first-start
// question, as if there were no catalogue.
TEST(CatalogueCheck, DamagedFilesAreToldApartFromCataloguesAndStayUnchanged)
{
    TempFolder folder("check");
    // A fixed seed makes the noise the same on every run; the cast keeps one byte of each draw.
    std::mt19937 random(28);
    std::string noise(100000, '\0');
    for (char& byte : noise)
        byte = static_cast<char>(random());
    const wxString cut = LargeCatalogue(folder, "cut.db");
    // The file must be over 60,000 bytes, so cutting it to 30,000 removes real pages and leaves
    // the first ones whole.
    ASSERT_GT(wxFileName::GetSize(cut), 60000u);
    ASSERT_EQ(::truncate(cut.utf8_str().data(), 30000), 0);
    const wxString noTable = CopyTemplateDatabase(folder.File("no-table.db"));
    {
        DbAccessor store(noTable);
        // Dropping TempFiles leaves a valid database file that lacks one table the catalogue
        // needs.
        ASSERT_EQ(store.UpdateMovie("DROP TABLE TempFiles"), 0);
    }
    const wxString fewColumns = folder.File("few-columns.db");
    {
        // A database of another program, with a table of the same name.
        CopyTemplateDatabase(fewColumns);
        DbAccessor store(fewColumns);
        // WATCH is rebuilt with one column, and the check reports the column count it expected
        // against the one it found.
        ASSERT_EQ(store.UpdateMovie("DROP TABLE WATCH; CREATE TABLE WATCH(DIR TEXT)"), 0);
    }

    // Each case pairs a file with the state it should get and a piece of the problem text.
    struct Case {
        const char* what;
        wxString path;
        DbAccessor::CatalogueState state;
        const char* problem; // a part of what the user is told
    };
    const Case cases[] = {
        {"the template", CopyTemplateDatabase(folder.File("fresh.db")), DbAccessor::CATALOGUE_READY,
         ""},
        {"a catalogue of 400 rows", LargeCatalogue(folder, "large.db"), DbAccessor::CATALOGUE_READY,
         ""},
        {"random bytes", folder.WriteFile("noise.db", noise), DbAccessor::CATALOGUE_DAMAGED,
         "file is not a database"},
        {"a catalogue cut to 30,000 bytes", cut, DbAccessor::CATALOGUE_DAMAGED, "damaged"},
        {"a catalogue without TempFiles", noTable, DbAccessor::CATALOGUE_DAMAGED,
         "no table TempFiles"},
        {"a WATCH table of one column", fewColumns, DbAccessor::CATALOGUE_DAMAGED,
         "WATCH has 1 columns instead of 4"},
    };
    // Each file's bytes are read first. The store lives in an inner scope so it is closed before
    // the bytes are compared, and the check result is copied out of that scope.
    for (const Case& c : cases) {
        const std::string before = ReadFileBytes(c.path);
        DbAccessor::CatalogueCheck check;
        {
            DbAccessor store(c.path);
            check = store.CheckCatalogue();
        }
        EXPECT_EQ(check.state, c.state) << c.what << ": " << check.problem;
        EXPECT_TRUE(check.problem.Contains(c.problem)) << c.what << ": " << check.problem;
        EXPECT_EQ(ReadFileBytes(c.path), before) << c.what << ": the check changed the file";
        // A ready file gets an empty message. A damaged one gets a message that names its path and
        // problem and says the file is left as it is.
        const wxString message = DbAccessor::CatalogueProblemMessage(check, c.path);
        if (c.state == DbAccessor::CATALOGUE_READY) {
            EXPECT_TRUE(message.empty()) << c.what << ": " << message;
        } else {
            EXPECT_TRUE(message.Contains(c.path) && message.Contains(check.problem) &&
                        message.Contains("left as it is"))
                << c.what << ": " << message;
        }
    }
}

// A catalogue held by another program looked like an empty one.
TEST(CatalogueCheck, LockedCatalogueIsBusyAfterTheTimeoutAndNotDamaged)
{
    TempFolder folder("check");
    const wxString db = CopyTemplateDatabase(folder.File("Reelkeep.db"));
    // The other connection holds an exclusive lock, so the check waits at least kBusyTimeoutMs. It
    // then reports BUSY rather than DAMAGED, and its message is a question naming the path and
    // saying "in use".
    DbAccessor other(db);
    ASSERT_EQ(other.UpdateMovie("BEGIN EXCLUSIVE"), 0);
    DbAccessor store(db);
    const auto start = std::chrono::steady_clock::now();
    const DbAccessor::CatalogueCheck check = store.CheckCatalogue();
    EXPECT_GE(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(DbAccessor::kBusyTimeoutMs));
    EXPECT_EQ(check.state, DbAccessor::CATALOGUE_BUSY) << check.problem;
    const wxString message = DbAccessor::CatalogueProblemMessage(check, db);
    EXPECT_TRUE(message.Contains(db) && message.Contains("in use") && message.EndsWith("?"))
        << message;
    ASSERT_EQ(other.UpdateMovie("ROLLBACK"), 0);
    // After the rollback the same store checks READY, so a busy result does not stick to the
    // store.
    EXPECT_EQ(store.CheckCatalogue().state, DbAccessor::CATALOGUE_READY);
}
