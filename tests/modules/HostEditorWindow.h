#pragma once

// A host's window for a plug-in editor: the window the loaders hand a module to open its editor
// in, and the host's view of the window the module puts inside it. On Linux it is an X11 window
// on the display DISPLAY names, through libX11 loaded at run time (the loaders link nothing of
// X11, so the same code serves every target that has the library); on Windows a Win32 window.

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#if defined(_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

class HostEditorWindow
{
public:
    /** Opens a shown top-level window of the given client size; isOpen() tells whether it could. */
    HostEditorWindow (int width, int height)
    {
#if defined(_WIN32)
        WNDCLASSA windowClass {};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA (nullptr);
        windowClass.lpszClassName = "KwHostEditorWindow";
        RegisterClassA (&windowClass); // a second window finds the class registered

        RECT frame { 0, 0, width, height };
        AdjustWindowRect (&frame, WS_OVERLAPPEDWINDOW, FALSE);
        window = CreateWindowExA (0, windowClass.lpszClassName, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, frame.right - frame.left, frame.bottom - frame.top,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
        if (window == nullptr)
            problem = "CreateWindowEx failed with error " + std::to_string (GetLastError());
#else
        if (! x11.load (problem))
            return;

        display = x11.openDisplay (nullptr);
        if (display == nullptr)
        {
            problem = "no X display could be opened (DISPLAY is not set or names no server)";
            return;
        }

        // A window the plug-in has destroyed or a size the server refuses must not end the host.
        x11.setErrorHandler ([] (void*, void*) { return 0; });
        window = x11.createSimpleWindow (display, x11.defaultRootWindow (display), 0, 0,
                                         static_cast<unsigned> (width), static_cast<unsigned> (height), 0, 0, 0);
        x11.mapWindow (display, window);
        x11.sync (display, 0);
#endif
    }

    ~HostEditorWindow()
    {
#if defined(_WIN32)
        if (window != nullptr)
            DestroyWindow (window);
#else
        if (display != nullptr)
        {
            if (window != 0)
                x11.destroyWindow (display, window);
            x11.closeDisplay (display);
        }
        // libX11 stays loaded: the module may still hold connections of its own.
#endif
    }

    HostEditorWindow (const HostEditorWindow&) = delete;
    HostEditorWindow& operator= (const HostEditorWindow&) = delete;

    bool isOpen() const { return window != NativeWindow {}; }

    /** Why the window could not be opened, for the log. */
    const std::string& whyNotOpen() const { return problem; }

    /** The handle a module takes as its editor's parent: the X11 window id or the HWND. */
    void* nativeHandle() const { return reinterpret_cast<void*> (handleValue()); }

    /** Resizes the first window the module put inside ours, as a host's window system does when
        the host fits the plug-in's window to its frame. False when there is none. */
    bool resizePluginWindow (int width, int height)
    {
        const auto child = pluginWindow();
        if (child == NativeWindow {})
            return false;
#if defined(_WIN32)
        return SetWindowPos (child, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0;
#else
        x11.resizeWindow (display, child, static_cast<unsigned> (width), static_cast<unsigned> (height));
        x11.sync (display, 0);
        return true;
#endif
    }

    enum class Mouse { press, move, release };

    /** The main mouse button pressed, moved with it held, or released at a point of the first
        window the module put inside ours (in that window's pixels, which may lie outside it), as
        the window system reports the user's mouse there. False when there is no such window. */
    bool sendMouse (Mouse what, int x, int y)
    {
        const auto child = pluginWindow();
        if (child == NativeWindow {})
            return false;
#if defined(_WIN32)
        const auto message = what == Mouse::press ? WM_LBUTTONDOWN : what == Mouse::move ? WM_MOUSEMOVE : WM_LBUTTONUP;
        const WPARAM buttons = what == Mouse::release ? 0 : MK_LBUTTON;
        const auto point = static_cast<LPARAM> (static_cast<std::uint16_t> (static_cast<std::int16_t> (x)))
                           | (static_cast<LPARAM> (static_cast<std::uint16_t> (static_cast<std::int16_t> (y))) << 16);
        // The cursor goes there too: the window system's own moves (after a window changes size,
        // say) report where it is, and must agree.
        POINT onScreen { x, y };
        ClientToScreen (child, &onScreen);
        SetCursorPos (onScreen.x, onScreen.y);
        SendMessageA (child, message, buttons, point);
        return true;
#else
        // Xlib's button and motion events share this layout; a motion's hint flag is the first
        // byte of the button field, 0 here. The host's window stands at the root's origin.
        constexpr int buttonPress = 4, buttonRelease = 5, motionNotify = 6;
        constexpr long buttonPressMask = 1L << 2, buttonReleaseMask = 1L << 3, pointerMotionMask = 1L << 6;
        constexpr unsigned button1Mask = 1u << 8;

        EventStorage event;
        std::memset (&event, 0, sizeof (event));
        auto& pointer = *reinterpret_cast<PointerEvent*> (&event);
        pointer.type = what == Mouse::press ? buttonPress : what == Mouse::move ? motionNotify : buttonRelease;
        pointer.sendEvent = 1;
        pointer.display = display;
        pointer.window = child;
        pointer.root = x11.defaultRootWindow (display);
        pointer.x = pointer.xRoot = x;
        pointer.y = pointer.yRoot = y;
        pointer.state = what == Mouse::press ? 0u : button1Mask;
        pointer.detail = what == Mouse::move ? 0u : 1u;
        pointer.sameScreen = 1;
        const long mask = what == Mouse::press ? buttonPressMask : what == Mouse::move ? pointerMotionMask : buttonReleaseMask;
        x11.sendEvent (display, child, 0, mask, &event);
        x11.sync (display, 0);
        return true;
#endif
    }

    /** Drags the bottom right corner of the first window the module put inside ours (where a
        resize corner sits) by a distance, in steps, as the user's mouse does; serveHost runs the
        host's loop between them. */
    template <typename ServeHost>
    void dragPluginWindowCorner (std::pair<int, int> distance, ServeHost&& serveHost)
    {
        const auto start = pluginWindowSize();
        const auto from = std::make_pair (start.first - 5, start.second - 5);
        sendMouse (Mouse::press, from.first, from.second);
        serveHost();
        constexpr int steps = 8;
        for (int step = 1; step <= steps; ++step)
        {
            sendMouse (Mouse::move, from.first + distance.first * step / steps, from.second + distance.second * step / steps);
            serveHost();
        }
        sendMouse (Mouse::release, from.first + distance.first, from.second + distance.second);
        serveHost();
    }

    /** The size of the first window the module put inside ours, or 0 x 0 when there is none. */
    std::pair<int, int> pluginWindowSize() const
    {
        const auto child = pluginWindow();
        if (child == NativeWindow {})
            return { 0, 0 };
#if defined(_WIN32)
        RECT bounds {};
        GetWindowRect (child, &bounds);
        return { static_cast<int> (bounds.right - bounds.left), static_cast<int> (bounds.bottom - bounds.top) };
#else
        unsigned long root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (x11.getGeometry (display, child, &root, &x, &y, &width, &height, &border, &depth) == 0)
            return { 0, 0 };
        return { static_cast<int> (width), static_cast<int> (height) };
#endif
    }

    /** The size of the area the display gives windows, within which an editor that opens must
        fit: on Windows the work area of the host window's monitor; on X11 the screen's size (the
        loaders run on a virtual server without a window manager, whose panels would take some of
        it). 0 x 0 when the window could not be opened. */
    std::pair<int, int> userAreaSize() const
    {
#if defined(_WIN32)
        MONITORINFO monitor {};
        monitor.cbSize = sizeof (monitor);
        if (window == nullptr || ! GetMonitorInfoA (MonitorFromWindow (window, MONITOR_DEFAULTTOPRIMARY), &monitor))
            return { 0, 0 };
        return { static_cast<int> (monitor.rcWork.right - monitor.rcWork.left), static_cast<int> (monitor.rcWork.bottom - monitor.rcWork.top) };
#else
        if (display == nullptr)
            return { 0, 0 };
        const int screen = x11.defaultScreen (display);
        return { x11.displayWidth (display, screen), x11.displayHeight (display, screen) };
#endif
    }

    /** Delivers what the window system has for the host's own window, as a host's event loop
        does (Windows: every message of this thread; X11: the host's connection). */
    void pumpEvents()
    {
#if defined(_WIN32)
        MSG message;
        while (PeekMessageA (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageA (&message);
        }
#else
        if (display == nullptr)
            return;
        while (x11.pending (display) > 0)
        {
            EventStorage event;
            x11.nextEvent (display, &event);
        }
#endif
    }

private:
#if defined(_WIN32)
    using NativeWindow = HWND;

    NativeWindow pluginWindow() const { return window != nullptr ? GetWindow (window, GW_CHILD) : nullptr; }
    std::uintptr_t handleValue() const { return reinterpret_cast<std::uintptr_t> (window); }

    HWND window = nullptr;
#else
    using NativeWindow = unsigned long; // an X11 window id (XID)

    /** Room for any X11 event: Xlib's XEvent is a union of 24 longs. */
    union EventStorage
    {
        int type;
        long pad[24];
    };

    /** Xlib's XButtonEvent, field by field. */
    struct PointerEvent
    {
        int type;
        unsigned long serial;
        int sendEvent;
        void* display;
        unsigned long window, root, subwindow;
        unsigned long time;
        int x, y, xRoot, yRoot;
        unsigned state, detail;
        int sameScreen;
    };
    static_assert (sizeof (PointerEvent) <= sizeof (EventStorage));

    /** The few libX11 calls a host window needs, declared with the library's own types. */
    struct X11
    {
        bool load (std::string& why)
        {
            library = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
            if (library == nullptr)
            {
                why = std::string ("libX11 could not be loaded: ") + dlerror();
                return false;
            }

            const bool found = find (openDisplay, "XOpenDisplay") && find (closeDisplay, "XCloseDisplay")
                               && find (defaultRootWindow, "XDefaultRootWindow") && find (createSimpleWindow, "XCreateSimpleWindow")
                               && find (mapWindow, "XMapWindow") && find (destroyWindow, "XDestroyWindow")
                               && find (resizeWindow, "XResizeWindow") && find (queryTree, "XQueryTree") && find (free, "XFree")
                               && find (getGeometry, "XGetGeometry") && find (sync, "XSync") && find (pending, "XPending")
                               && find (nextEvent, "XNextEvent") && find (setErrorHandler, "XSetErrorHandler")
                               && find (defaultScreen, "XDefaultScreen") && find (displayWidth, "XDisplayWidth")
                               && find (displayHeight, "XDisplayHeight") && find (sendEvent, "XSendEvent");
            if (! found)
                why = "libX11 lacks a function the host window needs";
            return found;
        }

        template <typename Function>
        bool find (Function& function, const char* name)
        {
            function = reinterpret_cast<Function> (dlsym (library, name));
            return function != nullptr;
        }

        void* library = nullptr;
        void* (*openDisplay) (const char*) = nullptr;
        int (*closeDisplay) (void*) = nullptr;
        unsigned long (*defaultRootWindow) (void*) = nullptr;
        unsigned long (*createSimpleWindow) (void*, unsigned long, int, int, unsigned, unsigned, unsigned, unsigned long, unsigned long) = nullptr;
        int (*mapWindow) (void*, unsigned long) = nullptr;
        int (*destroyWindow) (void*, unsigned long) = nullptr;
        int (*resizeWindow) (void*, unsigned long, unsigned, unsigned) = nullptr;
        int (*queryTree) (void*, unsigned long, unsigned long*, unsigned long*, unsigned long**, unsigned*) = nullptr;
        int (*free) (void*) = nullptr;
        int (*getGeometry) (void*, unsigned long, unsigned long*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) = nullptr;
        int (*sync) (void*, int) = nullptr;
        int (*pending) (void*) = nullptr;
        int (*nextEvent) (void*, EventStorage*) = nullptr;
        int (*defaultScreen) (void*) = nullptr;
        int (*displayWidth) (void*, int) = nullptr;
        int (*displayHeight) (void*, int) = nullptr;
        int (*sendEvent) (void*, unsigned long, int, long, EventStorage*) = nullptr;
        using ErrorHandler = int (*) (void*, void*);
        ErrorHandler (*setErrorHandler) (ErrorHandler) = nullptr;
    };

    NativeWindow pluginWindow() const
    {
        if (display == nullptr || window == 0)
            return 0;

        x11.sync (display, 0);
        unsigned long root = 0, parent = 0;
        unsigned long* children = nullptr;
        unsigned count = 0;
        if (x11.queryTree (display, window, &root, &parent, &children, &count) == 0)
            return 0;

        const NativeWindow first = count > 0 ? children[0] : 0;
        if (children != nullptr)
            x11.free (children);
        return first;
    }

    std::uintptr_t handleValue() const { return static_cast<std::uintptr_t> (window); }

    X11 x11;
    void* display = nullptr;
    unsigned long window = 0;
#endif
    std::string problem;
};
