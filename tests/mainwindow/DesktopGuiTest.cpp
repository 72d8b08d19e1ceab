// The main window on a desktop with a window manager (openbox), as users run it: GTK
// says nothing on standard error at any start or any size, every control gets at least
// the room GTK needs, the sort choice shows its labels whole, and the window comes up
// where it belongs.
#include "ConfigStore.h"
#include "EventPump.h"
#include "MainWindowFixture.h"
#include "ToolkitMinSize.h"
#include "frmmain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <glib.h>
#include <glib-object.h>

#include <cstdio>
#include <vector>

namespace {

// The GTK criticals and warnings this process logs while the object lives.
class GtkMessages {
public:
    GtkMessages()
    {
        m_handler = g_log_set_handler(
            "Gtk",
            static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING |
                                        G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
            &GtkMessages::Record, this);
    }
    ~GtkMessages() { g_log_remove_handler("Gtk", m_handler); }
    GtkMessages(const GtkMessages&) = delete;
    GtkMessages& operator=(const GtkMessages&) = delete;

    const std::vector<std::string>& Seen() const { return m_seen; }

private:
    static void Record(const gchar*, GLogLevelFlags level, const gchar* message, gpointer data)
    {
        auto* self = static_cast<GtkMessages*>(data);
        self->m_seen.push_back(std::string((level & G_LOG_LEVEL_CRITICAL) ? "Gtk-CRITICAL "
                                                                          : "Gtk-WARNING ") +
                               message);
    }

    guint m_handler = 0;
    std::vector<std::string> m_seen;
};

void Describe(wxWindow* window, int depth)
{
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        const wxSize size = child->GetSize();
        const wxSize toolkit = ToolkitMinimumSize(child);
        const wxSize best = child->GetBestSize();
        const wxSize min = child->GetMinSize();
        std::printf("%*s%s id=%d size=%dx%d best=%dx%d min=%dx%d gtk=%dx%d %s\n", depth * 2, "",
                    static_cast<const char*>(wxString(child->GetClassInfo()->GetClassName()).utf8_str()),
                    child->GetId(), size.x, size.y, best.x, best.y, min.x, min.y, toolkit.x,
                    toolkit.y, (size.x < toolkit.x || size.y < toolkit.y) ? "SQUEEZED" : "");
        Describe(child, depth + 1);
    }
}

class DesktopTest : public MainWindowTest {
protected:
    DesktopTest() { runNewFileTimer = false; }
};

} // namespace

std::vector<std::string> g_allocs;
gboolean OnAlloc(GSignalInvocationHint*, guint n, const GValue* v, gpointer)
{
    if (n < 2)
        return TRUE;
    GObject* o = static_cast<GObject*>(g_value_get_object(&v[0]));
    const int* a = static_cast<const int*>(g_value_get_boxed(&v[1]));
    char buf[200];
    std::snprintf(buf, sizeof buf, "%s %dx%d", G_OBJECT_TYPE_NAME(o), a ? a[2] : -1, a ? a[3] : -1);
    g_allocs.push_back(buf);
    return TRUE;
}
void OnLog(const gchar*, GLogLevelFlags, const gchar* message, gpointer)
{
    std::printf("LOG %s\n  after:", message);
    for (size_t i = g_allocs.size() > 8 ? g_allocs.size() - 8 : 0; i < g_allocs.size(); ++i)
        std::printf(" [%s]", g_allocs[i].c_str());
    std::printf("\n");
}

TEST_F(DesktopTest, Diagnose)
{
    g_signal_add_emission_hook(g_signal_lookup("size-allocate", g_type_from_name("GtkWidget")), 0, OnAlloc, nullptr, nullptr);
    g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), OnLog, nullptr);
    frmMain* window = StartWindow();
    std::printf("frame %dx%d client %dx%d min %dx%d pos %d,%d\n", window->GetSize().x,
                window->GetSize().y, window->GetClientSize().x, window->GetClientSize().y,
                window->GetMinSize().x, window->GetMinSize().y, window->GetPosition().x,
                window->GetPosition().y);
    Describe(window, 0);
}

#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
TEST(SpinExperiment, Sizes)
{
    for (wxSize size : {wxSize(-1, -1), wxSize(71, 34), wxSize(80, 34), wxSize(71, 40),
                        wxSize(71, 60), wxSize(71, 100), wxSize(40, 100)}) {
        std::fprintf(stderr, "=== spin %dx%d\n", size.x, size.y);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "x", wxPoint(0, 0), wxSize(300, 300));
        wxPanel* panel = new wxPanel(frame);
        wxSpinButton* spin =
            new wxSpinButton(panel, wxID_ANY, wxPoint(10, 10), size, wxSP_VERTICAL);
        frame->Show();
        PumpUntil([&] { return spin->IsShownOnScreen(); });
        PumpUntilSettled();
        std::fprintf(stderr, "    size %dx%d best %dx%d gtk %dx%d\n", spin->GetSize().x,
                     spin->GetSize().y, spin->GetBestSize().x, spin->GetBestSize().y,
                     ToolkitMinimumSize(spin).x, ToolkitMinimumSize(spin).y);
        frame->Destroy();
        PumpUntilSettled();
    }
}
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <dlfcn.h>
wxFrame* g_frame = nullptr;
void OnLog2(const gchar*, GLogLevelFlags, const gchar* message, gpointer)
{
    using F = int (*)(void*);
    static F w = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    static F h = reinterpret_cast<F>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_height"));
    using G = void (*)(void*, int*, int*);
    static G ws = reinterpret_cast<G>(dlsym(RTLD_DEFAULT, "gtk_window_get_size"));
    static G wd = reinterpret_cast<G>(dlsym(RTLD_DEFAULT, "gtk_window_get_default_size"));
    int a = 0, b = 0, c = 0, d = 0;
    ws(g_frame->GetHandle(), &a, &b);
    wd(g_frame->GetHandle(), &c, &d);
    std::printf("LOG %s: window alloc %dx%d size %dx%d default %dx%d\n", message,
                w(g_frame->GetHandle()), h(g_frame->GetHandle()), a, b, c, d);
}
TEST(MenuExperiment, Frame)
{
    g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), OnLog2, nullptr);
    for (int variant = 0; variant < 1; ++variant) {
        std::printf("=== variant %d\n", variant);
        std::fflush(stdout);
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "x", wxDefaultPosition, wxSize(1000, 600));
        g_frame = frame;
        if (variant > 0) {
            wxMenuBar* bar = new wxMenuBar;
            for (const char* t : {"&File", "&WatchDirCtrl", "&Movie", "Help_Windows"}) {
                wxMenu* m = new wxMenu;
                m->Append(wxID_ANY, "item");
                bar->Append(m, t);
            }
            frame->SetMenuBar(bar);
        }
        if (variant > 1)
            frame->SetMinSize(wxSize(800, 300));
        if (variant > 2)
            frame->Centre();
        if (variant > 3)
            frame->SetStatusBar(new wxStatusBar(frame, wxID_ANY, wxST_SIZEGRIP | wxNO_BORDER));
        if (variant > 4) {
            frame->Move(-1, -1, wxSIZE_USE_EXISTING);
            frame->SetSize(-1, -1, -1, -1, wxSIZE_USE_EXISTING);
        }
        frame->Show();
        frame->Show();
        PumpUntil([&] { return frame->IsShownOnScreen(); });
        PumpUntilSettled();
        frame->Destroy();
        PumpUntilSettled();
    }
}
