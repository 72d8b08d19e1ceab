// Registration without a window: which files a watch folder gives, which of them the
// catalogue keeps, the probe, fingerprint and store of one file, and the texts that
// show the progress.
#pragma once

#include "MovieRec.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>

class DbAccessor;
class WatchRec;

// Which files the catalogue keeps: movies always, still pictures only while the
// settings say that images are managed.
class MediaFileFilter {
public:
    MediaFileFilter(const wxArrayString& movieExts, const wxArrayString& imageExts,
                    bool manageImage);
    bool IsCatalogueMedia(const wxString& path) const;
    // The paths that are catalogue media, in their order.
    wxArrayString Keep(const wxArrayString& paths) const;
    bool ManagesImages() const { return m_manage_image; }

private:
    wxArrayString m_movie_exts;
    wxArrayString m_image_exts;
    bool m_manage_image;
};

// The non-hidden files directly in folder, sorted by name.
wxArrayString FilesDirectlyIn(const wxString& folder);
// The files of a watch folder: with SUB "1" every file below DIR at any depth, hidden
// files and folders included; otherwise FilesDirectlyIn(DIR). Links to folders are
// never walked into, so a link back to a parent cannot make the walk endless.
wxArrayString WatchFolderFiles(const WatchRec& rec);

// Probes path with the ffmpeg of programFolder into rec and fingerprints it: rec then
// holds the probe's columns, MOVIE_NAME and MOVIE_PATH. False when the probe rejects the
// file or the file gives no fingerprint (it cannot be read): such a file gets no row.
bool ProbeMovieFile(const wxString& path, const wxString& programFolder, MovieRec& rec);
// The same on a thread other than the event loop's; cancel becoming true kills ffmpeg
// and makes it fail.
bool ProbeMovieFile(const wxString& path, const wxString& programFolder, MovieRec& rec,
                    const std::atomic<bool>& cancel);
// Updates the MOVIE row of the record's path, or inserts one when the path has none.
// True when the row is stored or the path was catalogued already (SQLITE_CONSTRAINT).
bool StoreMovieRec(DbAccessor& db, const MovieRec& rec);

// "Checking... %d/%d": file i of count, counted from 0.
wxString CheckingFileText(int i, int count);
// "Checking... %d": the number of files gathered so far.
wxString CheckingGatheredText(int count);
// "Cannot get media information. %s\n"
wxString ProbeFailedText(const wxString& path);
