// Building and switching to a German number locale for a test.
#include "GermanNumbers.h"
#include "SyncExecute.h"
#include "TestPaths.h"

#include <clocale>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

const char kLocaleName[] = "de_DE.UTF-8";

// The folder that holds the compiled locale, made at the first use.
wxString LocaleFolder()
{
    const wxString folder = BinaryDir() + "/test-locales";
    const wxString locale = folder + "/" + kLocaleName;
    if (wxDirExists(locale))
        return folder;
    wxFileName::Mkdir(folder, 0755, wxPATH_MKDIR_FULL);
    // Compiled beside its place and renamed, so that tests running at once never see
    // half a locale.
    const wxString building = wxString::Format("%s.%lu", locale, wxGetProcessId());
    wxArrayString argv;
    argv.Add("localedef");
    argv.Add("-i");
    argv.Add("de_DE");
    argv.Add("-f");
    argv.Add("UTF-8");
    argv.Add(building);
    wxString out, err;
    SyncExecute(argv, &out, &err);
    if (wxDirExists(building) && !wxRenameFile(building, locale, false))
        wxFileName::Rmdir(building, wxPATH_RMDIR_RECURSIVE);
    return folder;
}

} // namespace

ScopedGermanNumbers::ScopedGermanNumbers()
{
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    m_previous = current ? current : "C";
    wxSetEnv("LOCPATH", LocaleFolder());
    m_active = std::setlocale(LC_NUMERIC, kLocaleName) != nullptr;
}

ScopedGermanNumbers::~ScopedGermanNumbers()
{
    std::setlocale(LC_NUMERIC, m_previous.c_str());
    wxUnsetEnv("LOCPATH");
}
