#pragma once

// On Windows a module's timers and asynchronous calls reach it through the host's message
// loop on the thread that loaded it; on Linux the modules run message threads of their own.

#if defined(_WIN32)
 #include <windows.h>
#endif

/** Delivers the messages waiting for this thread's windows, as a host's message loop does. */
inline void dispatchHostMessages()
{
#if defined(_WIN32)
    MSG message;
    while (PeekMessageA (&message, nullptr, 0, 0, PM_REMOVE))
    {
        TranslateMessage (&message);
        DispatchMessageA (&message);
    }
#endif
}
