// Desktop opener: xdg-open for folders and files, the FileManager1 interface for selecting.
#include "DesktopOpen.h"

#include "ChildProcess.h"
#include "FileUrl.h"

#include <gio/gio.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace platform {

namespace {

wxArrayString OpenerArgs(const wxString& target)
{
    // The target goes to xdg-open as a single argument and no shell sees it, so spaces or quotes
    // in it need no escaping.
    wxArrayString argv;
    argv.Add("xdg-open");
    argv.Add(target);
    return argv;
}

bool ShowItemsOverDBus(const wxString& path)
{
    wxString address;
    if (!wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &address) || address.empty())
        return false; // never start a bus of our own just to select a file
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (!bus) {
        g_clear_error(&error);
        return false;
    }
    const char* uris[] = {nullptr, nullptr};
    // ShowItems takes a list of URIs; the path is turned into a file URL, and an empty startup id
    // is passed with it.
    std::string uri(FileUrl(path).utf8_str().data());
    uris[0] = uri.c_str();
    // The call waits at most 3000 ms for a file manager to answer.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 3000, nullptr, &error);
    // Any reply counts as success; an error or a timeout sends SelectFile to its fallback.
    bool ok = reply != nullptr;
    if (reply)
        g_variant_unref(reply);
    g_clear_error(&error);
    g_object_unref(bus);
    return ok;
}

} // namespace

// A process id above zero means xdg-open was started, not that the folder opened.
bool OpenFolder(const wxString& folder) { return SpawnDetached(OpenerArgs(folder)) > 0; }

bool OpenFile(const wxString& path, bool wait)
{
    if (!wait)
        return SpawnDetached(OpenerArgs(path)) > 0;
    ChildProcess opener;
    // Waiting gives the result of xdg-open itself: true only when it exited with 0.
    return opener.Start(OpenerArgs(path)) && opener.Wait() == 0;
}

bool SelectFile(const wxString& path)
{
    if (ShowItemsOverDBus(path))
        return true;
    // Without a file manager on the bus, the containing folder is opened instead, with nothing
    // selected.
    wxString folder = wxFileName(path).GetPath();
    // A bare name has no folder part, so "/" is opened.
    if (folder.empty())
        folder = "/";
    return OpenFolder(folder);
}

} // namespace platform
