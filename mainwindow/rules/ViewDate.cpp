// The stored form of a play's date and time.
#include "ViewDate.h"

wxString ViewDateText(const wxDateTime& when) { return when.Format("%Y-%m-%d %H:%M:%S"); }
