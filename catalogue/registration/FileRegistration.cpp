// Registration without a window.
#include "FileRegistration.h"

#include "CreateID128.h"
#include "DbAccessor.h"
#include "FilePath.h"
#include "MediaKind.h"
#include "ThumbLayout.h"
#include "VideoInfoProcess.h"
#include "WatchRec.h"

#include <wx/dir.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <sys/stat.h>

namespace {

// The names in folder that wxDir lists with flags, sorted.
wxArrayString NamesIn(const wxString& folder, int flags)
{
    wxArrayString names;
    // wxDir reports a folder it cannot open through the wx log. The null logger keeps that report
    // quiet for the whole listing.
    wxLogNull quiet; // an unreadable folder simply has nothing in it
    wxDir dir(folder);
    if (!dir.IsOpened())
        return names;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, flags); more; more = dir.GetNext(&name))
        names.Add(name);
    // The sort makes the order independent of how the file system happens to list the entries, so
    // every caller gets names in a stable order.
    names.Sort();
    return names;
}

bool IsRealFolder(const wxString& path)
{
    struct stat st;
    // lstat describes a symbolic link itself rather than its target, so S_ISDIR is false for a
    // link even when it points at a folder.
    return ::lstat(path.fn_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void AddFilesBelow(const wxString& folder, wxArrayString& files)
{
    // Each folder's files are added before any subfolder is entered: with a/x and a/b/y, the
    // result is a/x then a/b/y.
    for (const wxString& name : NamesIn(folder, wxDIR_FILES | wxDIR_HIDDEN))
        files.Add(FilePath::Combine(folder, name));
    for (const wxString& name : NamesIn(folder, wxDIR_DIRS | wxDIR_HIDDEN)) {
        const wxString child = FilePath::Combine(folder, name);
        if (IsRealFolder(child))
            AddFilesBelow(FilePath::AddPathSeparator(child), files);
    }
}

} // namespace

MediaFileFilter::MediaFileFilter(const wxArrayString& movieExts, const wxArrayString& imageExts,
                                 bool manageImage)
    : m_movie_exts(movieExts), m_image_exts(imageExts), m_manage_image(manageImage)
{
}

bool MediaFileFilter::IsCatalogueMedia(const wxString& path) const
{
    const int type = MediaTypeOfPath(path, m_movie_exts, m_image_exts);
    // A movie extension is always kept. An image extension is kept only when images are managed.
    // Any other type is dropped.
    return type == MEDIA_TYPE_MOVIE || (type == MEDIA_TYPE_IMAGE && m_manage_image);
}

wxArrayString MediaFileFilter::Keep(const wxArrayString& paths) const
{
    wxArrayString kept;
    for (const wxString& path : paths)
        if (IsCatalogueMedia(path))
            kept.Add(path);
    return kept;
}

wxArrayString FilesDirectlyIn(const wxString& folder)
{
    wxArrayString files;
    for (const wxString& name : NamesIn(folder, wxDIR_FILES))
        files.Add(FilePath::Combine(folder, name));
    return files;
}

wxArrayString WatchFolderFiles(const WatchRec& rec)
{
    // Only the exact text "1" turns on the walk below DIR; empty, "0" or any other value lists
    // only the files directly in it.
    if (rec.m_sub != "1")
        return FilesDirectlyIn(rec.m_dir);
    wxArrayString files;
    AddFilesBelow(rec.m_dir, files);
    return files;
}

namespace {

// rec holds the probe's columns: adds the fingerprint and the path.
bool AddFingerprint(const wxString& path, MovieRec& rec)
{
    unsigned char bytes[16];
    uint64_t size = 0;
    // The fingerprint text alone decides the result here.
    const wxString fingerprint = CreateID128::CreateID(path, bytes, sizeof bytes, &size);
    // A file that cannot be read gives no fingerprint; a row without one would name no
    // thumbnails and be taken for every other such row.
    if (!ThumbLayout::IsFingerprint(fingerprint))
        return false;
    // The name and path are set only after the check, so a rejected rec still holds the probe's
    // columns but no MOVIE_NAME or MOVIE_PATH.
    rec[MovieRec::MOVIE_NAME] = fingerprint;
    rec[MovieRec::MOVIE_PATH] = path;
    return true;
}

} // namespace

bool ProbeMovieFile(const wxString& path, const wxString& programFolder, MovieRec& rec)
{
    // With && the fingerprint, which reads the file, runs only after the probe has accepted it.
    return VideoInfoProcess::GetVideoInfoFromFile(path, rec, programFolder) &&
        AddFingerprint(path, rec);
}

bool ProbeMovieFile(const wxString& path, const wxString& programFolder, MovieRec& rec,
                    const std::atomic<bool>& cancel)
{
    return VideoInfoProcess::GetVideoInfoFromFile(path, rec, programFolder, cancel) &&
        AddFingerprint(path, rec);
}

bool StoreMovieRec(DbAccessor& db, const MovieRec& rec)
{
    const wxString& path = rec[MovieRec::MOVIE_PATH];
    // Whether the path already has a row decides between update and insert.
    const int result =
        db.ExistsMoviePath(path) ? db.UpdateMovieRec(rec) : db.InsertIntoMovieRec(rec);
    const int constraint = 19; // SQLITE_CONSTRAINT: the path is catalogued already
    // 0 is SQLITE_OK.
    return result == 0 || result == constraint;
}

wxString CheckingFileText(int i, int count)
{
    // i is shown exactly as passed, so a caller counting from 0 shows 0/count for the first file.
    return wxString::Format(_("Checking... %d/%d"), i, count);
}

wxString CheckingGatheredText(int count) { return wxString::Format(_("Checking... %d"), count); }

wxString ProbeFailedText(const wxString& path)
{
    return wxString::Format(_("Cannot get media information. %s\n"), path);
}
