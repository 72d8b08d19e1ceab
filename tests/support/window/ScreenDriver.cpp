// Another program's windows through the X server: xdotool for the XTest key and pointer
// events, ImageMagick's import for grabbing the screen.
#include "ScreenDriver.h"

#include "EventPump.h"
#include "SyncExecute.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// Runs xdotool with the arguments; false when it failed.
bool Xdotool(const std::vector<wxString>& args)
{
    // The tool's output and error text are collected and dropped. Only an exit status of 0 counts
    // as success.
    wxArrayString argv;
    argv.Add("xdotool");
    for (const wxString& arg : args)
        argv.Add(arg);
    wxString text, err;
    return SyncExecute(argv, &text, &err) == 0;
}

// Compares the first three bytes (red, green, blue) of two pixels. The bytes promote to int, so a
// difference can be negative before abs. For example, 200 against 195 with tolerance 6 is near.
bool Near(const unsigned char* a, const unsigned char* b, int tolerance)
{
    return std::abs(a[0] - b[0]) <= tolerance && std::abs(a[1] - b[1]) <= tolerance &&
        std::abs(a[2] - b[2]) <= tolerance;
}

// Text this process offers on the clipboard; counts the programs' fetches of it.
class OfferedText : public wxTextDataObject {
public:
    // The counter is shared rather than owned because the clipboard owns this object and may
    // destroy it while PasteText is still reading the count.
    OfferedText(const wxString& text, std::shared_ptr<int> fetches)
        : wxTextDataObject(text), m_fetches(std::move(fetches))
    {
    }
    using wxTextDataObject::GetDataHere;
    // The using line above keeps the base class's other GetDataHere overload visible beside this
    // override.
    bool GetDataHere(const wxDataFormat& format, void* buf) const override
    {
        const bool given = wxTextDataObject::GetDataHere(format, buf);
        // Only a successful copy into the buffer counts as a fetch.
        if (given)
            ++*m_fetches;
        return given;
    }

private:
    std::shared_ptr<int> m_fetches;
};

// This process takes the clipboard with the data (the clipboard owns it from then on).
bool Offer(wxDataObject* data)
{
    wxClipboardLocker locker;
    // When the clipboard cannot be opened, ownership never passes to it, so the object is deleted
    // here.
    if (!locker) {
        delete data;
        return false;
    }
    return wxTheClipboard->SetData(data);
}

bool SameArea(const wxImage& a, const wxImage& b)
{
    // Compares the raw RGB bytes, three per pixel. An invalid image never matches, so a comparison
    // against the empty starting image is always false.
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
        std::memcmp(a.GetData(), b.GetData(), 3 * a.GetWidth() * a.GetHeight()) == 0;
}

} // namespace

bool CanDriveScreen()
{
    wxArrayString import;
    import.Add("import");
    import.Add("-version");
    wxString out, err;
    // Both tools must run: xdotool for input and import for screen grabs.
    return Xdotool({"version"}) && SyncExecute(import, &out, &err) == 0;
}

bool WaitForWindowTitled(const wxString& title, int timeoutMs, ScreenWindow* found)
{
    return PumpUntil(
        [&] {
            // Windows come bottom first in stacking order, so the lowest window with the title is
            // the one taken.
            for (const ScreenWindow& window : ViewableWindows()) {
                if (window.title == title) {
                    *found = window;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

bool WaitForPopupAt(const wxPoint& at, ScreenWindow* found, int timeoutMs)
{
    return PumpUntil(
        [&] {
            // The first popup in stacking order that contains the point is taken.
            for (const ScreenWindow& popup : ViewablePopups()) {
                if (popup.rect.Contains(at)) {
                    *found = popup;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
}

bool WaitForScreenAtRest(const wxRect& area, int timeoutMs)
{
    // last starts empty, so at least two grabs are needed before the area counts as at rest.
    wxImage last;
    return PumpUntil(
        [&] {
            for (const ScreenWindow& popup : ViewablePopups()) {
                // A popup over the area resets the comparison, so both equal grabs must come after
                // it has gone.
                if (popup.rect.Intersects(area)) {
                    last = wxImage();
                    return false;
                }
            }
            const wxImage screen = GrabScreen();
            // The area is clipped to the screen. An area wholly off the screen never settles, and
            // the wait runs to its deadline.
            const wxRect within =
                area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
            if (!screen.IsOk() || within.IsEmpty())
                return false;
            const wxImage now = screen.GetSubImage(within);
            const bool still = SameArea(last, now);
            last = now;
            return still;
        },
        timeoutMs);
}

void MovePointer(const wxPoint& at)
{
    Xdotool({"mousemove", wxString::Format("%d", at.x), wxString::Format("%d", at.y)});
}

void ClickAt(const wxPoint& at, int times)
{
    // One connection: the server moves the pointer before the button goes down.
    Xdotool({"mousemove", wxString::Format("%d", at.x), wxString::Format("%d", at.y), "click",
             "--repeat", wxString::Format("%d", times), "--delay", "80", "1"});
}

void PressKeys(const std::vector<wxString>& keys)
{
    // Keys are sent with a 60 ms delay between them.
    std::vector<wxString> args{"key", "--delay", "60"};
    args.insert(args.end(), keys.begin(), keys.end());
    Xdotool(args);
}

// "--" ends xdotool's options, so text that begins with a dash is typed rather than read as an
// option.
void TypeText(const wxString& text) { Xdotool({"type", "--delay", "40", "--", text}); }

bool PasteText(const wxString& text, int timeoutMs)
{
    // The counter is shared with the offered object, so the wait below sees each fetch the other
    // program makes.
    const auto fetches = std::make_shared<int>(0);
    if (!Offer(new OfferedText(text, fetches)))
        return false;
    PressKeys({"ctrl+v"});
    if (!PumpUntil([&] { return *fetches > 0; }, timeoutMs))
        return false;
    // The answer reaches the server before anything sent afterwards, so the program
    // reads it first.
    PumpUntilSettled();
    SyncWithServer();
    return true;
}

bool CopyWithKeys(const std::vector<wxString>& keys, wxString* copied, int timeoutMs)
{
    // This process holds the clipboard first: the copy shows as another owner.
    if (!Offer(new wxTextDataObject()))
        return false;
    // The sync makes sure the server has recorded this process as owner before the owner is read,
    // so own is this process's window.
    SyncWithServer();
    const unsigned long own = ClipboardOwner();
    PressKeys(keys);
    const bool taken = PumpUntil(
        [own] {
            const unsigned long owner = ClipboardOwner();
            // Only a change to another nonzero owner means the copy took the clipboard. An owner
            // of 0 (no owner) is not counted.
            return owner != 0 && owner != own;
        },
        timeoutMs);
    if (!taken)
        return false;
    *copied = ClipboardText();
    return true;
}

wxImage GrabScreen()
{
    // CreateTempFileName makes an empty file whose name, with ".png" added, is given to import.
    // Both files are removed afterwards.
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
    // This is the file that CreateTempFileName made, without ".png".
    wxRemoveFile(path.BeforeLast('.'));
    return screen;
}

wxPoint FindPicture(const wxImage& screen, const wxImage& picture, const wxRect& area,
                    int tolerance)
{
    const wxRect within = area.Intersect(wxRect(0, 0, screen.GetWidth(), screen.GetHeight()));
    const int w = picture.GetWidth();
    const int h = picture.GetHeight();
    // When the picture is wider or taller than the clipped area, no position can fit it.
    if (!screen.IsOk() || !picture.IsOk() || w > within.width || h > within.height)
        return wxPoint(-1, -1);
    const unsigned char* s = screen.GetData();
    const unsigned char* p = picture.GetData();
    const unsigned char* alpha = picture.HasAlpha() ? picture.GetAlpha() : nullptr;
    const int sw = screen.GetWidth();
    // Top-left positions are limited so the picture stays inside within. For example, with an area
    // from x 0 of width 100 and w of 10, x runs from 0 to 90. The scan goes row by row, so the
    // topmost match wins, then the leftmost.
    for (int y = within.y; y + h <= within.GetBottom() + 1; ++y) {
        for (int x = within.x; x + w <= within.GetRight() + 1; ++x) {
            bool same = true;
            for (int py = 0; py < h && same; ++py) {
                // Both images store 3 bytes per pixel with no padding, so pixel (x, y) starts at
                // byte 3*(y*width + x).
                const unsigned char* row = s + 3 * ((y + py) * sw + x);
                const unsigned char* want = p + 3 * (py * w);
                for (int px = 0; px < w; ++px) {
                    if (alpha && alpha[py * w + px] != 255)
                        continue; // the background shows through there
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
    // The colour is matched with a fixed tolerance of 2 per channel.
    const unsigned char want[3] = {colour.Red(), colour.Green(), colour.Blue()};
    wxRect band;
    for (int y = within.y; y <= within.GetBottom(); ++y) {
        int run = 0;
        // x runs one past the right edge as a sentinel, so a run that touches the edge is still
        // closed and measured.
        for (int x = within.x; x <= within.GetRight() + 1; ++x) {
            const bool inside = x <= within.GetRight() &&
                Near(screen.GetData() + 3 * (y * screen.GetWidth() + x), want, 2);
            if (inside) {
                ++run;
                continue;
            }
            // For example, with minRun 5, matches at x 10 to 16 and a miss at 17 give run 7 and
            // the piece (10, y, 7, 1). Shorter runs are dropped.
            if (run >= minRun) {
                const wxRect piece(x - run, y, run, 1);
                // Pieces are merged into their bounding box, so any gaps between runs lie inside
                // the result.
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
    // Only Unicode text is read. Other clipboard contents give an empty text.
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(data))
        text = data.GetText();
    return text;
}
