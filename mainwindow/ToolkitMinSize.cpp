// The toolkit's smallest sizes of controls, asked of GTK.
#include "ToolkitMinSize.h"

#include <wx/window.h>

#include <algorithm>

#include <dlfcn.h>

namespace {

// GTK's size requests (gtk/gtkwidget.h), looked up in the GTK library that wx has loaded:
// the program is built without GTK's own headers.
using PreferredWidth = void (*)(GtkWidget* widget, int* minimum, int* natural);
using PreferredHeightForWidth = void (*)(GtkWidget* widget, int width, int* minimum,
                                         int* natural);

template <typename Function> Function GtkFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

} // namespace

wxSize ToolkitMinimumSize(wxWindow* window)
{
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    if (!widget)
        return wxSize(0, 0);
    static const auto preferredWidth = GtkFunction<PreferredWidth>("gtk_widget_get_preferred_width");
    static const auto preferredHeight =
        GtkFunction<PreferredHeightForWidth>("gtk_widget_get_preferred_height_for_width");
    if (!preferredWidth || !preferredHeight)
        return wxSize(0, 0);
    // A window that wx draws itself is no control of the toolkit's.
    if (window->m_wxwindow)
        return wxSize(0, 0);
    int minWidth = 0, naturalWidth = 0;
    preferredWidth(widget, &minWidth, &naturalWidth);
    // The height the control needs at its smallest width.
    int minHeight = 0, naturalHeight = 0;
    preferredHeight(widget, std::max(minWidth, 0), &minHeight, &naturalHeight);
    return wxSize(std::max(minWidth, 0), std::max(minHeight, 0));
}

namespace {

// A minimum of -1 leaves the sizers the window's best size: it stays while that is
// enough.
int Raised(int own, int best, int toolkit)
{
    if (own < 0)
        return best >= toolkit ? own : toolkit;
    return std::max(own, toolkit);
}

} // namespace

void RaiseMinSizesToToolkit(wxWindow* top)
{
    for (wxWindow* child : top->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        RaiseMinSizesToToolkit(child);
        const wxSize toolkit = ToolkitMinimumSize(child);
        const wxSize own = child->GetMinSize();
        const wxSize best = child->GetBestSize();
        const wxSize raised(Raised(own.GetWidth(), best.GetWidth(), toolkit.GetWidth()),
                            Raised(own.GetHeight(), best.GetHeight(), toolkit.GetHeight()));
        if (raised != own)
            child->SetMinSize(raised);
    }
}

int ToolkitNaturalWidth(wxWindow* window)
{
    GtkWidget* widget = window ? static_cast<GtkWidget*>(window->GetHandle()) : nullptr;
    static const auto preferredWidth = GtkFunction<PreferredWidth>("gtk_widget_get_preferred_width");
    if (!widget || !preferredWidth || window->m_wxwindow)
        return 0;
    int minWidth = 0, naturalWidth = 0;
    preferredWidth(widget, &minWidth, &naturalWidth);
    return std::max(naturalWidth, 0);
}
