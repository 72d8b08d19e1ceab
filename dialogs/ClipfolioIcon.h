// The program's window icon "Clipfolio.ico" from the program folder.
#pragma once

class wxTopLevelWindow;

// Gives window the icon from "Clipfolio.ico" in the working folder (the program
// folder) when that file exists and reads; otherwise leaves the window as it is.
// Never logs: a missing or unreadable icon is no reason for a message box.
void SetClipfolioIcon(wxTopLevelWindow* window);
