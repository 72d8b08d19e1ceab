// Another program's windows through the X server: xdotool for the XTest key and pointer
// events, ImageMagick's import for grabbing the screen.
#include "ScreenDriver.h"

#include "EventPump.h"
#include "SyncExecute.h"

#include <wx/clipbrd.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <cstdlib>

namespace {

// Runs xdotool with the arguments; false when it failed.
bool Xdotool(const std::vector<wxString>& args)
{
    wxArrayString argv;
    argv.Add("xdotool");
    for (const wxString& arg : args)
        argv.Add(arg);
    wxString text, err;
    return SyncExecute(argv, &text, &err) == 0;
}

bool Near(const unsigned char* a, const unsigned char* b, int tolerance)
{
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
        std::abs(a[2] - b[2]) <= tolerance;
}

} // namespace

bool CanDriveScreen()
{
    wxArrayString import;
    import.Add("import");
    import.Add("-version");
    wxString out, err;
    return Xdotool({"version"}) && SyncExecute(import, &out, &err) == 0;
}

bool WaitForWindowTitled(const wxString& title, int timeoutMs, ScreenWindow* found)
{
    wxStopWatch watch;
    do {
        for (const ScreenWindow& window : ViewableWindows()) {
            if (window.title == title) {
                *found = window;
                return true;
            }
        }
        PumpEvents(200);
    } while (watch.Time() < timeoutMs);
    return false;
}

void MovePointer(const wxPoint& at)
{
    Xdotool({"mousemove", wxString::Format("%d", at.x), wxString::Format("%d", at.y)});
}

void ClickAt(const wxPoint& at, int times)
{
    MovePointer(at);
    PumpEvents(100);
    Xdotool({"click", "--repeat", wxString::Format("%d", times), "--delay", "80", "1"});
}

void PressKeys(const std::vector<wxString>& keys)
{
    std::vector<wxString> args{"key", "--delay", "60"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

void TypeText(const wxString& text) { Xdotool({"type", "--delay", "40", "--", text}); }

wxImage GrabScreen()
{
    const wxString path = wxFileName::CreateTempFileName("screen") + ".png";
    wxArrayString argv;
    argv.Add("import");
    argv.Add("-window");
    argv.Add("root");
    argv.Add(path);
    wxString out, err;
    wxImage screen;
    if (SyncExecute(argv, &out, &err) == 0)
        screen.LoadFile(path, wxBITMAP_TYPE_PNG);
    wxRemoveFile(path);
    wxRemoveFile(path.BeforeLast('.'));
    return screen;
}

wxPoint FindPicture(const wxImage& screen, const wxImage& picture, const wxRect& area,
                    int tolerance)
{
    const wxRect within = area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    if (!screen.IsOk() || !picture.IsOk() || w > within.width || h > within.height)
        return wxPoint(-1, -1);
    const unsigned char* s = screen.GetData();
    const unsigned char* p = picture.GetData();
    const int sw = screen.GetWidth();
    for (int y = within.y; y + h <= within.GetBottom() + 1; ++y) {
        for (int x = within.x; x + w <= within.GetRight() + 1; ++x) {
            bool same = true;
            for (int py = 0; py < h && same; ++py) {
                const unsigned char* row = s + 3 * ((y + py) * sw + x);
                const unsigned char* want = p + 3 * (py * w);
                for (int px = 0; px < w; ++px) {
                    if (!Near(row + 3 * px, want + 3 * px, tolerance)) {
                        same = false;
                        break;
                    }
                }
            }
            if (same)
                return wxPoint(x, y);
        }
    }
    return wxPoint(-1, -1);
}

wxRect FindColourBand(const wxImage& screen, const wxColour& colour, const wxRect& area, int minRun)
{
    const wxRect within = area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    const unsigned char want[3] = {colour.Red(), colour.Green(), colour.Blue()};
    wxRect band;
    for (int y = within.y; y <= within.GetBottom(); ++y) {
        int run = 0;
        for (int x = within.x; x <= within.GetRight() + 1; ++x) {
            const bool inside = x <= within.GetRight() &&
                Near(screen.GetData() + 3 * (y * screen.GetWidth() + x), want, 2);
            if (inside) {
                ++run;
                continue;
            }
            if (run >= minRun) {
                const wxRect piece(x - run, y, run, 1);
                band = band.IsEmpty() ? piece : band.Union(piece);
            }
            run = 0;
        }
    }
    return band;
}

wxString ClipboardText()
{
    wxString text;
    wxClipboardLocker locker;
    if (!locker)
        return text;
    wxTextDataObject data;
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
        text = data.GetText();
    return text;
}
