// Scroll bars that stay where they are instead of fading in and out over the content.
#pragma once

namespace platform {

// Gives the scrolled native window (a window's GetHandle()) scroll bars of their own
// beside the content. GTK's overlay scroll bars fade in after every pointer move or click
// and fade out about a second later, and each fade redraws the whole window for a second
// at the screen's frame rate: a folder tree or album page that costs something to draw
// then keeps drawing long after the click. Does nothing for a window that is not
// scrolled.
void UseStillScrollbars(void* nativeWindow);
// True when the native window is scrolled and its scroll bars do not fade.
bool HasStillScrollbars(void* nativeWindow);

} // namespace platform
