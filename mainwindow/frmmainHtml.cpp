// The HTML view: the shown album page as "index.html" in the web browser.
#include "frmmain.h"

#include "DataRecordParser.h"
#include "FilePath.h"
#include "FileUrl.h"
#include "HtmlExport.h"
#include "ReplaceFile.h"
#include "frmconfig.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dirctrl.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

wxString TrimmedKeyword(const wxComboBox* search)
{
    wxString keyword = search->GetValue();
    keyword.Trim(true);
    return keyword;
}

} // namespace

// Refreshes with export on, so RefreshWindow hands every row of the shown page to CreateHtml, then
// opens the exported file in the default browser through a file URL.
void frmMain::OnMenuitemShowHtmlClick(wxCommandEvent& event)
{
    RefreshWindow(m_view_type, TrimmedKeyword(m_search_combo), true);
    // An earlier export is opened also when this refresh wrote nothing.
    const wxString page = FilePath::Combine(m_frm_config->GetSettingInfoDir(), "index.html");
    wxLaunchDefaultBrowser(platform::FileUrl(page));
}

// Fills the page header from the controls as they are now, so the export matches the current
// folder, filter and sort, then writes the rows below it.
void frmMain::CreateHtml(const wxArrayString& rows)
{
    HtmlExportPage page;
    // Choice index 2 is the third item, "all folders", which has no single folder to name.
    page.folder =
        m_subfolder_choice->GetSelection() == 2 ? _("all folders") : m_dir_ctrl->GetPath();
    page.keyword = TrimmedKeyword(m_search_combo);
    page.sortLabel = m_sort_choice->GetStringSelection();
    page.thumbRoot = m_frm_config->GetThumbDir();
    page.style = DataRecordParser::m_style_movie;

    const wxString file = FilePath::Combine(m_frm_config->GetSettingInfoDir(), "index.html");
    // A failed write is only logged; any earlier index.html is what the browser then shows.
    if (!platform::ReplaceFileContents(std::string(file.fn_str()),
                                       HtmlExportBytes(HtmlExportLines(page, rows))))
        wxLogError(_("Cannot write the file %s."), file);
}
