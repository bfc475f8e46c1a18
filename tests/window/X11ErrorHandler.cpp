// A plug-in's editor relies on its host's desktop: a bare virtual X server has no window
// manager, so the window-manager atoms that the framework looks up do not exist, and without
// an error handler Xlib ends the process on the first error. This test executable plays the
// desktop and the host: it creates those atoms before any test runs and installs a handler that
// reports X errors and carries on, as hosts do.

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <initializer_list>

namespace
{
int reportXError (Display*, XErrorEvent* event)
{
    std::fprintf (stderr, "X error %d (request %d) ignored\n", static_cast<int> (event->error_code),
                  static_cast<int> (event->request_code));
    return 0;
}

template <typename Function>
Function symbol (void* library, const char* name)
{
    return reinterpret_cast<Function> (dlsym (library, name));
}

struct VirtualDesktop
{
    VirtualDesktop()
    {
        auto* library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
        if (library == nullptr)
            return;

        if (auto setHandler = symbol<XErrorHandler (*) (XErrorHandler)> (library, "XSetErrorHandler"))
            setHandler (reportXError);

        auto openDisplay = symbol<Display* (*) (const char*)> (library, "XOpenDisplay");
        auto internAtom = symbol<Atom (*) (Display*, const char*, Bool)> (library, "XInternAtom");

        if (openDisplay == nullptr || internAtom == nullptr || std::getenv ("DISPLAY") == nullptr)
            return;

        // The connection stays open for the life of the process: a virtual server resets, and
        // forgets its atoms, when its last client leaves. Kept in a member, so that a leak
        // checker sees it held rather than lost.
        display = openDisplay (nullptr);
        if (display != nullptr)
        {
            for (const auto* name : { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE",
                                      "WM_STATE", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
                                      "_NET_WM_STATE_FULLSCREEN", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL",
                                      "_NET_WM_WINDOW_TYPE_COMBO", "_NET_WM_ALLOWED_ACTIONS", "_NET_FRAME_EXTENTS",
                                      "_NET_WORKAREA", "_MOTIF_WM_HINTS" })
                internAtom (display, name, False);
        }
    }

    Display* display = nullptr;
};

const VirtualDesktop virtualDesktop;
} // namespace
