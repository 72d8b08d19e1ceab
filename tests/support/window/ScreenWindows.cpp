// The X display's top-level windows, through a connection of our own.
#include "ScreenWindows.h"

#include <wx/utils.h>

#include <memory>
#include <vector>

// Last: the X headers define names such as None, Bool and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Lets unique_ptr close each private display connection on every return path.
struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

wxString WindowTitle(Display* display, Window window)
{
    XTextProperty property;
    // A window with no name property, or with an empty value, gets an empty title.
    if (!XGetWMName(display, window, &property) || !property.value)
        return wxString();
    wxString title;
    char** list = nullptr;
    int count = 0;
    // Only the first string of the list is used. The list and the property value are freed
    // wherever they were allocated.
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && count > 0 &&
        list) {
        title = wxString::FromUTF8(list[0]);
    }
    if (list)
        XFreeStringList(list);
    XFree(property.value);
    return title;
}

// Whether a window manager runs on the display (it names itself on the root window).
bool WindowManagerRuns(Display* display)
{
    // The property is read for at most one 32-bit item. An absent property leaves type at 0
    // (None).
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &items, &after,
                                          &data) == Success &&
        type != 0;
    if (data)
        XFree(data);
    return found;
}

// The program's window at or below window: the one a window manager marks with WM_STATE;
// itself when no window has the mark (no window manager), 0 when a window manager runs
// and none has it (its own window, or the frame of a window on its way out).
Window ClientWindow(Display* display, Window window, bool windowManager)
{
    // A breadth-first search from window. Each candidate is checked for WM_STATE before its
    // children are queued, so the shallowest marked window is returned.
    const Atom state = XInternAtom(display, "WM_STATE", False);
    std::vector<Window> pending{window};
    while (!pending.empty()) {
        const Window candidate = pending.front();
        pending.erase(pending.begin());
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        // A length of 0 reads no data. Only the returned type matters, and it is nonzero exactly
        // when the property exists.
        if (XGetWindowProperty(display, candidate, state, 0, 0, False, AnyPropertyType, &type,
                               &format, &items, &after, &data) == Success &&
            data)
            XFree(data);
        if (type != 0)
            return candidate;
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        // The children of a window that cannot be queried are not searched.
        if (XQueryTree(display, candidate, &root, &parent, &children, &count)) {
            pending.insert(pending.end(), children, children + count);
            if (children)
                XFree(children);
        }
    }
    // For example, under a window manager a frame holds the client that is marked with WM_STATE,
    // and that client is returned. With no manager, the root child itself is the program's window.
    return windowManager ? 0 : window;
}

// The window's place on the screen and size.
wxRect ScreenRect(Display* display, Window window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes))
        return wxRect();
    int x = 0, y = 0;
    Window child = 0;
    // The attributes give x and y relative to the parent (a frame, under a manager), so the
    // window's origin is translated to root coordinates instead.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return wxRect(x, y, attributes.width, attributes.height);
}

enum class Kind { TopLevel, Popup };

// The viewable children of the root window of the kind, bottom first.
std::vector<ScreenWindow> ViewableChildrenOfRoot(Display* display, Kind kind)
{
    std::vector<ScreenWindow> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    // XQueryTree gives the root's children bottom to top, and the result keeps that order.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    // The window-manager check matters only for top-levels, so it is skipped for popups.
    const bool windowManager = kind == Kind::TopLevel && WindowManagerRuns(display);
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        const wxRect rect(attributes.x, attributes.y, attributes.width, attributes.height);
        // Override-redirect windows bypass the window manager. They count as popups, not
        // top-levels.
        if (kind == Kind::TopLevel && attributes.override_redirect)
            continue;
        // A popup can be seen: it draws and lies on the screen (GTK keeps input-only
        // windows mapped off the screen for its clipboard work).
        const wxRect screen(0, 0, DisplayWidth(display, DefaultScreen(display)),
                            DisplayHeight(display, DefaultScreen(display)));
        if (kind == Kind::Popup &&
            (!attributes.override_redirect || attributes.c_class != InputOutput ||
             !rect.Intersects(screen)))
            continue;
        if (kind == Kind::Popup) {
            // A popup has no frame, so its rect and client are the same.
            windows.push_back({children[i], WindowTitle(display, children[i]), rect, rect});
            continue;
        }
        const Window client = ClientWindow(display, children[i], windowManager);
        // Under a window manager, a frame with no marked client is left out.
        if (!client)
            continue;
        // rect is the root child's (the frame's), and client is the program's own window in screen
        // coordinates.
        windows.push_back(
            {client, WindowTitle(display, client), rect, ScreenRect(display, client)});
    }
    if (children)
        XFree(children);
    return windows;
}

std::vector<ScreenWindow> ViewableTopLevels(Display* display)
{
    return ViewableChildrenOfRoot(display, Kind::TopLevel);
}

} // namespace

std::vector<ScreenWindow> ViewableWindows()
{
    // Each call opens its own connection, apart from the one wx uses, and closes it on return.
    // With no display the list is empty.
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return {};
    return ViewableTopLevels(display.get());
}

wxArrayString ViewableWindowTitles()
{
    wxArrayString titles;
    for (const ScreenWindow& window : ViewableWindows())
        titles.Add(window.title);
    return titles;
}

void FocusWindow(const ScreenWindow& window)
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return;
    XRaiseWindow(display.get(), window.id);
    XSetInputFocus(display.get(), window.id, RevertToPointerRoot, CurrentTime);
    // XSync waits until the server has carried out the raise and the focus before the connection
    // closes.
    XSync(display.get(), False);
}

int AskWindowsToClose(const wxString& title)
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    const Atom protocols = XInternAtom(display.get(), "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(display.get(), "WM_DELETE_WINDOW", False);
    int asked = 0;
    for (const ScreenWindow& window : ViewableTopLevels(display.get())) {
        if (window.title != title)
            continue;
        // Builds the ClientMessage a close box sends: WM_PROTOCOLS as the type, 32-bit format, and
        // WM_DELETE_WINDOW and a time in the data.
        XEvent event = {};
        event.xclient.type = ClientMessage;
        // The message goes to the program's client window, not to the manager's frame.
        event.xclient.window = window.id;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        if (XSendEvent(display.get(), window.id, False, NoEventMask, &event))
            ++asked;
    }
    // The flush makes the events leave before the connection closes on return.
    XFlush(display.get());
    return asked;
}

std::vector<ScreenWindow> ViewablePopups()
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return {};
    return ViewableChildrenOfRoot(display.get(), Kind::Popup);
}

wxString DescribeScreen()
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return "no X display";
    wxString text;
    // Entries are joined with "; ", each in the form window "Title" at 10,20 300x200.
    const auto add = [&text](const wxString& what, const ScreenWindow& window) {
        if (!text.empty())
            text += "; ";
        text += wxString::Format("%s \"%s\" at %d,%d %dx%d", what, window.title, window.rect.x,
                                 window.rect.y, window.rect.width, window.rect.height);
    };
    for (const ScreenWindow& window : ViewableTopLevels(display.get()))
        add("window", window);
    for (const ScreenWindow& window : ViewableChildrenOfRoot(display.get(), Kind::Popup))
        add("popup", window);
    return text.empty() ? wxString("no window on the screen") : text;
}

unsigned long ClipboardOwner()
{
    DisplayPtr display(XOpenDisplay(nullptr));
    if (!display)
        return 0;
    // XGetSelectionOwner gives None (0) when no client holds CLIPBOARD.
    return XGetSelectionOwner(display.get(), XInternAtom(display.get(), "CLIPBOARD", False));
}

void SyncWithServer()
{
    // This syncs wx's own connection, the one that sent this process's clipboard replies; a
    // private connection would not wait for those. On a display that is not X11 it does nothing.
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type == wxDisplayX11 && info.dpy)
        XSync(static_cast<Display*>(info.dpy), False);
}
