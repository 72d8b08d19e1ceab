// Still scroll bars for GTK's scrolled windows.
#include "StillScrollbars.h"

#include <glib-object.h>

namespace platform {

namespace {

const char kOverlayScrolling[] = "overlay-scrolling";

// The scrolled window behind a native window; null for others. The property belongs to
// GTK's scrolled window and is asked for by name, since this layer knows no windows.
GObject* ScrolledWindow(void* nativeWindow)
{
    if (nativeWindow == nullptr || !G_IS_OBJECT(nativeWindow))
        return nullptr;
    GObject* object = G_OBJECT(nativeWindow);
    return g_object_class_find_property(G_OBJECT_GET_CLASS(object), kOverlayScrolling) ? object
                                                                                       : nullptr;
}

} // namespace

void UseStillScrollbars(void* nativeWindow)
{
    if (GObject* scrolled = ScrolledWindow(nativeWindow))
        g_object_set(scrolled, kOverlayScrolling, FALSE, nullptr);
}

bool HasStillScrollbars(void* nativeWindow)
{
    GObject* scrolled = ScrolledWindow(nativeWindow);
    gboolean overlay = TRUE;
    if (scrolled)
        g_object_get(scrolled, kOverlayScrolling, &overlay, nullptr);
    return scrolled && !overlay;
}

} // namespace platform
