// The HTML view: the shown album page as "index.html" in the web browser.
#include "frmmain.h"

// Still to come: export the page and open it in the browser.
void frmMain::OnMenuitemShowHtmlClick(wxCommandEvent& event) {}

// Still to come: write "index.html" from the album rows.
void frmMain::CreateHtml(const wxArrayString& rows) {}
