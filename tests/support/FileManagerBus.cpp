// The stand-in file manager: a GDBus object on a private bus, served from its own thread.
#include "FileManagerBus.h"

#include "ChildProcess.h"
#include "EventPump.h"
#include "TempFolder.h"

#include <gio/gio.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <thread>

namespace {

// Three methods, each taking an array of URI strings and one startup id string; OnMethodCall
// unpacks every call as "(as&s)" and relies on this shape.
const char kIntrospection[] =
    "<node><interface name='org.freedesktop.FileManager1'>"
    "<method name='ShowFolders'><arg type='as' name='URIs' direction='in'/>"
    "<arg type='s' name='StartupId' direction='in'/></method>"
    "<method name='ShowItems'><arg type='as' name='URIs' direction='in'/>"
    "<arg type='s' name='StartupId' direction='in'/></method>"
    "<method name='ShowItemProperties'><arg type='as' name='URIs' direction='in'/>"
    "<arg type='s' name='StartupId' direction='in'/></method>"
    "</interface></node>";

// A session bus that only knows the clients that connect to it.
const char kBusConfig[] =
    "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
    "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
    "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>"
    "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n";

// The bus address that the daemon prints on its first line; empty when it ended without
// one or gave none in time.
wxString ReadAddress(platform::ChildProcess& daemon)
{
    // Polls instead of blocking, so it stops early when the daemon ends (the break) and gives up
    // after kEffectDeadlineMs; the first output line is returned as soon as it arrives.
    const wxLongLong deadline = wxGetLocalTimeMillis() + kEffectDeadlineMs;
    std::string line;
    while (wxGetLocalTimeMillis() < deadline) {
        if (daemon.TakeLine(platform::ChildStream::Output, &line))
            return wxString::FromUTF8(line);
        if (!daemon.IsRunning())
            break;
        wxMilliSleep(10);
    }
    return wxString();
}

// The process keeps running when the bus goes away; by default GDBus ends it then.
void KeepProcessOnBusClose()
{
    // Called after DBUS_SESSION_BUS_ADDRESS is set, so the shared session connection is the one on
    // the private bus; the destructor calls it again before the daemon is stopped, so the closing
    // bus does not end the test process.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
}

} // namespace

// Shared between the object and the serving thread; the thread gets a raw pointer, which stays
// valid because the destructor joins the thread before the State goes. mutex guards calls, started
// and owned, and changed is notified once started is set.
struct FileManagerBus::State {
    mutable std::mutex mutex;
    std::condition_variable changed;
    std::vector<Call> calls;
    bool started = false; // the thread has finished setting up, well or not
    bool owned = false; // the service owns its name
    GMainContext* context = nullptr;
    GMainLoop* loop = nullptr;
    std::thread thread;
};

namespace {

void OnMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar* method,
                  GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data)
{
    // Runs on the serving thread, so the record is appended under the mutex, the same lock that
    // Calls() copies under.
    auto* state = static_cast<FileManagerBus::State*>(data);
    FileManagerBus::Call call;
    call.method = wxString::FromUTF8(method);
    GVariantIter* uris = nullptr;
    const gchar* startup = nullptr;
    // "&s" borrows the startup id without copying it, while the URI iterator is allocated and must
    // be freed; each URI is converted from UTF-8 in turn.
    g_variant_get(parameters, "(as&s)", &uris, &startup);
    const gchar* uri = nullptr;
    while (g_variant_iter_next(uris, "&s", &uri))
        call.uris.Add(wxString::FromUTF8(uri));
    g_variant_iter_free(uris);
    call.startupId = wxString::FromUTF8(startup);
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->calls.push_back(call);
    }
    // An empty reply completes the call, which unblocks a caller waiting synchronously on the GUI
    // thread.
    g_dbus_method_invocation_return_value(invocation, nullptr);
}

void Serve(FileManagerBus::State* state, std::string address)
{
    // With its own context pushed as the thread default, the connection's and object's callbacks
    // are dispatched in state->context, which state->loop runs, rather than in the global default
    // context that this thread never iterates.
    g_main_context_push_thread_default(state->context);
    GDBusConnection* connection = g_dbus_connection_new_for_address_sync(
        address.c_str(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, nullptr);
    guint object = 0;
    bool owned = false;
    GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
    if (connection && node) {
        // Keeps the test process alive when the daemon ends under an open connection.
        g_dbus_connection_set_exit_on_close(connection, FALSE);
        static const GDBusInterfaceVTable vtable = {OnMethodCall, nullptr, nullptr, {}};
        object = g_dbus_connection_register_object(connection, "/org/freedesktop/FileManager1",
                                                   node->interfaces[0], &vtable, state, nullptr,
                                                   nullptr);
        GVariant* reply = g_dbus_connection_call_sync(
            connection, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
            "RequestName", g_variant_new("(su)", "org.freedesktop.FileManager1", 4u),
            G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, kEffectDeadlineMs, nullptr, nullptr);
        if (reply) {
            guint32 result = 0;
            g_variant_get(reply, "(u)", &result);
            owned = object != 0 && result == 1; // the primary owner
            g_variant_unref(reply);
        }
    }
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        // started is set whether setup worked or not, so the constructor's wait ends in both
        // cases; owned is what Ready() reports.
        state->started = true;
        state->owned = owned;
    }
    state->changed.notify_all();
    // The loop runs only while the name is held; otherwise the thread tears down at once and a
    // later join returns immediately.
    if (owned)
        g_main_loop_run(state->loop);
    // Teardown undoes setup in reverse order and only for what was created, then pops the context.
    if (object)
        g_dbus_connection_unregister_object(connection, object);
    if (connection) {
        g_dbus_connection_close_sync(connection, nullptr, nullptr);
        g_object_unref(connection);
    }
    if (node)
        g_dbus_node_info_unref(node);
    g_main_context_pop_thread_default(state->context);
}

} // namespace

FileManagerBus::FileManagerBus(Service service)
    : m_state(std::make_shared<State>()), m_withService(service == WITH_FILE_MANAGER)
{
    // The old value is kept so the destructor can restore it, or unset the variable if there was
    // none.
    m_hadAddress = wxGetEnv("DBUS_SESSION_BUS_ADDRESS", &m_previousAddress);
    {
        // The daemon reads its configuration at its start, before it prints the address.
        TempFolder config("dbus");
        wxArrayString argv;
        argv.Add("dbus-daemon");
        argv.Add("--config-file=" + config.WriteFile("session.conf", kBusConfig));
        argv.Add("--nofork");
        // --print-address=1 writes the address to file descriptor 1, which captureOutput makes
        // readable line by line for ReadAddress.
        argv.Add("--print-address=1");
        platform::ChildOptions options;
        options.captureOutput = true;
        options.captureError = true; // its notes on resource limits are no test's business
        if (!m_daemon.Start(argv, options))
            return;
        m_address = ReadAddress(m_daemon);
    }
    // No address means the daemon failed to start or to answer; the environment stays as it was
    // and Ready() is false.
    if (m_address.empty())
        return;
    wxSetEnv("DBUS_SESSION_BUS_ADDRESS", m_address);
    KeepProcessOnBusClose();
    if (!m_withService)
        return;

    m_state->context = g_main_context_new();
    m_state->loop = g_main_loop_new(m_state->context, FALSE);
    // Serve gets its own std::string copy of the address and a raw State pointer.
    m_state->thread = std::thread(Serve, m_state.get(), std::string(m_address.utf8_str().data()));
    std::unique_lock<std::mutex> lock(m_state->mutex);
    // The predicate covers a notification sent before the wait and spurious wakeups; on timeout
    // the constructor returns anyway and Ready() stays false unless owned is set later.
    m_state->changed.wait_for(lock, std::chrono::milliseconds(kEffectDeadlineMs),
                              [&] { return m_state->started; });
}

FileManagerBus::~FileManagerBus()
{
    if (m_state->thread.joinable()) {
        // The quit runs inside the serving context, so it ends g_main_loop_run on that thread;
        // join then waits for Serve's teardown.
        g_main_context_invoke(
            m_state->context,
            [](gpointer loop) -> gboolean {
                g_main_loop_quit(static_cast<GMainLoop*>(loop));
                return G_SOURCE_REMOVE;
            },
            m_state->loop);
        m_state->thread.join();
    }
    if (m_state->loop)
        g_main_loop_unref(m_state->loop);
    if (m_state->context)
        g_main_context_unref(m_state->context);
    if (!m_address.empty())
        KeepProcessOnBusClose();
    // Waits only when the signal was delivered, so the daemon is reaped before the environment is
    // restored.
    if (m_daemon.SendSignal(SIGTERM))
        m_daemon.Wait();
    if (m_hadAddress)
        wxSetEnv("DBUS_SESSION_BUS_ADDRESS", m_previousAddress);
    else
        wxUnsetEnv("DBUS_SESSION_BUS_ADDRESS");
}

bool FileManagerBus::Ready() const
{
    // Without a service, ready means the daemon printed an address.
    if (!m_withService)
        return !m_address.empty();
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->owned;
}

std::vector<FileManagerBus::Call> FileManagerBus::Calls() const
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    // A copy, so the caller reads it without holding the lock while the service thread appends.
    return m_state->calls;
}
