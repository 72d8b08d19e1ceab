// The headers of the console tests and those of the windows that the window tests
// drive, parsed once per configuration into a precompiled header that the window
// tests share.
#pragma once

#include "ConsoleTestHeaders.h"

#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/dirctrl.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/htmllbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/splitter.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
