// The catalogue store: the one object through which every SQL statement of the program runs.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

#include "AlbumRecords.h"
#include "MovieRec.h"
#include "ScoreRec.h"
#include "SortMovie.h"
#include "SqlText.h"
#include "TempFilesRec.h"
#include "ThumbStyle.h"
#include "WatchRec.h"

struct sqlite3;

// Every statement method returns the SQLite result code of its run (0 SQLITE_OK,
// 1 SQLITE_ERROR, 19 SQLITE_CONSTRAINT ...), unless its comment says otherwise.
// The trailing `db` text of most methods is kept for callers that pass one; the
// statement always runs on the connection opened by the constructor.
// Select methods fill a list that the caller owns; the list owns its records.
class DbAccessor {
public:
    // How long a statement waits for another connection (a second instance, a backup)
    // to let go of the file before it fails with SQLITE_BUSY.
    static constexpr int kBusyTimeoutMs = 3000;

    // Opens the database file at `path` (UTF-8 for SQLite). A file that cannot be opened
    // makes every statement fail with an error code and every select deliver no rows.
    explicit DbAccessor(const wxString& path);
    ~DbAccessor();
    DbAccessor(const DbAccessor&) = delete;
    DbAccessor& operator=(const DbAccessor&) = delete;

    const wxString& GetPath() const { return m_path; }
    // The SQLite result code of opening the file. The file is opened for reading and
    // writing, never created: a missing file fails here (see PrepareDatabaseFile).
    int GetOpenResult() const { return m_open_result; }

    // --- Whether the file can serve as the catalogue -----------------------------------
    enum CatalogueState {
        CATALOGUE_READY = 0, // a whole database with the four tables of the template
        CATALOGUE_BUSY = 1, // another program held the file for the whole busy timeout
        CATALOGUE_DAMAGED = 2 // no database, a damaged one, or one without the tables
    };
    struct CatalogueCheck {
        CatalogueState state = CATALOGUE_READY;
        wxString problem; // what is wrong, for the user (empty when ready)
    };
    // Reads the whole file once (SQLite's quick check) and looks for the four tables with
    // their columns. Writes nothing; a file held by another connection is waited for up
    // to the busy timeout.
    CatalogueCheck CheckCatalogue();
    // The message for the user about a file that is not ready: it names the file and what
    // is wrong. For a busy file it ends in the question whether to try again.
    static wxString CatalogueProblemMessage(const CatalogueCheck& check, const wxString& dbPath);

    // --- Writes that failed ---------------------------------------------------------
    // Every statement that changes the file (the methods below that insert, update,
    // delete or rewrite, and UpdateMovie) and fails counts as a failed write, but for
    // SQLITE_CONSTRAINT, which means the row is there already. A caller that must tell
    // the user whether a run saved everything resets the count at the run's start and
    // consults it at its end.
    int FailedWrites() const { return m_failed_writes; }
    // The result code of the last failed write (0 when none failed).
    int LastFailedWrite() const { return m_last_failed_write; }
    void ResetFailedWrites();
    // SQLite's English text for a result code ("attempt to write a readonly database").
    static wxString ResultText(int rc);
    // "<what> was not saved: the catalogue <file> cannot be written (<reason>)."
    wxString NotSavedMessage(const wxString& what, int rc) const;
    // The status text for the end of a run that could not write everything, or an empty
    // text when every write of the run succeeded.
    wxString FailedWritesText() const;

    // --- Preparing the database file ------------------------------------------------
    enum PrepareResult {
        PREPARE_READY = 0, // the database file exists and is not empty
        PREPARE_COPIED = 1, // the database file was made from the template
        PREPARE_NO_TEMPLATE = 2, // no database yet and no template to make it from
        PREPARE_COPY_FAILED = 3 // the template could not be copied into place
    };
    // Makes `dbPath` from `templatePath` when it is missing or empty (a copy beside it,
    // renamed into place). It never makes an empty database file, and never touches an
    // existing non-empty one. The caller reports a failure with PrepareErrorMessage.
    static PrepareResult PrepareDatabaseFile(const wxString& dbPath, const wxString& templatePath);
    // True for PREPARE_READY and PREPARE_COPIED.
    static bool IsPrepared(PrepareResult result);
    // A message for the user about a failed preparation (empty for success).
    static wxString PrepareErrorMessage(PrepareResult result, const wxString& dbPath,
                                        const wxString& templatePath);

    // --- Movie statements -----------------------------------------------------------
    // Runs a statement that returns no rows ("BEGIN", "COMMIT", an UPDATE ...).
    int UpdateMovie(const wxString& sql, const wxString& db = wxEmptyString);
    // Clears the list; the rows whose MOVIE_PATH equals the path.
    int SelectFromMovieWithPath(MovieRecList& list, const wxString& path,
                                const wxString& db = wxEmptyString);
    bool ExistsMoviePath(const wxString& path, const wxString& db = wxEmptyString);
    // Exactly one row of the path, and its fingerprint is not the placeholder.
    bool ExistsMoviePathAndValid(const wxString& path, const wxString& db = wxEmptyString);
    // Number of rows with this fingerprint (0 when the statement fails).
    int CountMovieName(const wxString& fingerprint, const wxString& db = wxEmptyString);
    // A new row from fields 1-7 and 11-13; 19 when the path is already catalogued.
    int InsertIntoMovieRec(const MovieRec& rec, const wxString& db = wxEmptyString);
    // Replaces the probe columns of the row of the record's path.
    int UpdateMovieRec(const MovieRec& rec, const wxString& db = wxEmptyString);
    // A folder (ending with "/"): the rows of the files directly in it; otherwise the
    // row of that one file. Paths compare literally and case-sensitively.
    int DeleteMovieRec(const wxString& path, const wxString& db = wxEmptyString);
    int ScoreUpMovie(const wxString& path, const wxString& db = wxEmptyString);
    int ScoreDownMovie(const wxString& path, const wxString& db = wxEmptyString);
    int ViewCountUp(const wxString& path, const wxString& db = wxEmptyString);
    int UpdateViewDate(const wxString& path, const wxString& date,
                       const wxString& db = wxEmptyString);
    int UpdateMovieComment(const wxString& path, const wxString& comment,
                           const wxString& db = wxEmptyString);
    // Clears the list; the rows with a score above 0 or a comment.
    int SelectFromMovieWithScore(MovieRecList& list, const wxString& db = wxEmptyString);
    // The album query. Appends to the list without clearing it. The folder is a path
    // prefix compared literally; the keyword matches path or comment with LIKE.
    int SelectFromMovie(MovieRecList& list, const wxString& folder, const wxString& keyword,
                        SortMovie::SortMovieKey key, int withSubfolders,
                        const wxString& db = wxEmptyString, bool showAll = false);
    // The statement text that SelectFromMovie runs for these values.
    static wxString AlbumQueryText(const wxString& folder, const wxString& keyword,
                                   SortMovie::SortMovieKey key, int withSubfolders, bool showAll);
    // Keeps only the records whose fingerprint occurs in two adjacent records of equal size.
    static void HideDupFromMovie(MovieRecList& list);
    // The album query of SelectFromMovie (the same statement, rows and duplicate filter)
    // into compact records that keep only the columns an album row shows. Clears them.
    int SelectAlbumRecords(AlbumRecords& records, const wxString& folder, const wxString& keyword,
                           SortMovie::SortMovieKey key, int withSubfolders, bool showAll);
    // A score, view count and comment for every MOVIE row of one fingerprint.
    struct MovieScore {
        wxString fingerprint;
        long long score = 0;
        long long view = 0;
        wxString comment;
    };
    // Sets each entry's score, view count and comment on the rows of its fingerprint, in
    // order, with one prepared statement inside one transaction (rows that hold these
    // values already are not written again); a row that fails leaves
    // the others to run. Returns the code of BEGIN or of preparing the statement when
    // they fail (after a rollback), else that of the commit.
    int UpdateMovieScores(const std::vector<MovieScore>& scores);
    // The length of the movie at exactly this path; -1 when it is not catalogued
    // (or is a still picture and showAll is false).
    double GetDuration(const wxString& path, bool showAll, const wxString& db = wxEmptyString);

    // --- Watch folders ----------------------------------------------------------------
    // Clears the list; every WATCH row ordered by DIR.
    int SelectFromWatch(WatchRecList& list, const wxString& db = wxEmptyString);
    // 0 not related, 1 a watch folder, 2 below one, 3 one lies below it (checkContains only).
    int ExistsWatchFolder(const wxString& folder, bool checkContains,
                          const wxString& db = wxEmptyString);
    int InsertIntoWatchRec(const WatchRec& rec, const wxString& db = wxEmptyString);
    // Inserts the WATCH row of folder without its sub folders (SUB "0"), AUTO and WATCH
    // "1" when album creation registers it, else "0"; when the row is stored, appends its
    // record to list. Returns InsertIntoWatchRec's code.
    int InsertWatchFolder(const wxString& folder, bool byAlbumCreation, WatchRecList& list);
    int UpdateWatchRec(const WatchRec& rec, const wxString& db = wxEmptyString);
    int DeleteWatchRec(const wxString& folder, const wxString& db = wxEmptyString);

    // --- Scores and view counts -------------------------------------------------------
    // Clears the list; every SCORE row.
    int SelectScore(ScoreRecList& list, const wxString& db = wxEmptyString);
    // Rewrites SCORE from four parallel arrays inside one transaction; a failure keeps
    // the old rows.
    int InsertIntoScore(const wxArrayString& fingerprints, const wxArrayString& scores,
                        const wxArrayString& views, const wxArrayString& comments,
                        const wxString& db = wxEmptyString);
    // Every movie's view count 0 and view date empty; the view counts kept in SCORE
    // are reset with them, so a restart does not bring the old counts back.
    int ResetViewCounter(const wxString& db = wxEmptyString);

    // --- The scratch table of files waiting to be registered ----------------------------
    // Rewrites TempFiles inside one transaction; a repeated path is stored once.
    int InsertIntoTempFiles(const wxArrayString& paths, const wxString& db = wxEmptyString);
    // Clears the list; the scratch paths that no MOVIE row has.
    int SelectUnRegMovie(TempFilesRecList& list, const wxString& db = wxEmptyString);

    // --- The new-file check ----------------------------------------------------------------
    // The stored texts (UTF-8) of MOVIE_PATH of every row, or with showAll false of the
    // rows whose MOVIE_LENGTH is not 0: the rows whose files the check looks for.
    // Clears paths first.
    int SelectMoviePaths(std::vector<std::string>& paths, bool showAll);
    // What the check writes, in one transaction: deletes the row of each vanished path
    // (as DeleteMovieRec does), rewrites TempFiles with paths (UTF-8) as
    // InsertIntoTempFiles does, unless it holds exactly those already, and fills list as
    // SelectUnRegMovie does. The deletes and the inserts run through one prepared
    // statement each. On a failure nothing is written and the list is empty.
    int RecordNewFileCheck(const std::vector<std::string>& vanished,
                           const std::vector<std::string>& paths, TempFilesRecList& list);

    // Thumbnail files
    // Deletes the strip of one fingerprint in one style unless another row shares it.
    void DeleteThumbFile(const wxString& fingerprint, const wxString& thumbRoot,
                         const ThumbStyle& style);
    // Deletes the strips of the rows of the media files directly in a folder.
    void DeleteThumbFilesByFolder(const wxString& folder, const wxString& thumbRoot,
                                  const ThumbStyle& style, bool showAll);
    // Deletes the rows of a folder's files that no longer exist; returns the number of
    // rows examined.
    int DeleteErasedMovieRec(const wxString& thumbRoot, const ThumbStyle& style,
                             const wxString& folder, bool showAll);

private:
    // Runs one statement in one call; `reader` (may be null) gets each row with `target`.
    int Run(const wxString& sql, int (*reader)(void*, int, char**, char**) = nullptr,
            void* target = nullptr);
    // Runs "BEGIN", `first`, each of `rest` (their results ignored) and "COMMIT".
    // When BEGIN, `first` or COMMIT fails, rolls back and returns that code.
    int RunTransaction(const wxString& first, const wxArrayString& rest);
    // Runs a statement that changes the file and counts it when it fails.
    int Write(const wxString& sql);
    void CountWrite(int rc);
    // Runs sql (one parameter, ?1) once for each value, prepared once; the results of
    // single runs are ignored, as in a rewrite. Returns the code of the preparation.
    int RunForEach(const char* sql, const std::vector<std::string>& values);

    wxString m_path;
    sqlite3* m_db = nullptr;
    int m_open_result = 0;
    int m_failed_writes = 0;
    int m_last_failed_write = 0;
};
