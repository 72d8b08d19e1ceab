// The X display's top-level windows, through a connection of our own.
#include "ScreenWindows.h"

#include <memory>

// Last: the X headers define names such as None, Bool and Status.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

wxString WindowTitle(Display* display, Window window)
{
    XTextProperty property;
    if (!XGetWMName(display, window, &property) || !property.value)
        return wxString();
    wxString title;
    char** list = nullptr;
    int count = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && count > 0 &&
        list) {
        title = wxString::FromUTF8(list[0]);
    }
    if (list)
        XFreeStringList(list);
    XFree(property.value);
    return title;
}

// The viewable children of the root window, bottom first.
std::vector<ScreenWindow> ViewableTopLevels(Display* display)
{
    std::vector<ScreenWindow> windows;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return windows;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable || attributes.override_redirect)
            continue;
        windows.push_back(
            {children[i], WindowTitle(display, children[i]),
             wxRect(attributes.x, attributes.y, attributes.width, attributes.height)});
    }
    if (children)
        XFree(children);
    return windows;
}

} // namespace

std::vector<ScreenWindow> ViewableWindows()
{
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
        XEvent event = {};
        event.xclient.type = ClientMessage;
        event.xclient.window = window.id;
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        if (XSendEvent(display.get(), window.id, False, NoEventMask, &event))
            ++asked;
    }
    XFlush(display.get());
    return asked;
}
