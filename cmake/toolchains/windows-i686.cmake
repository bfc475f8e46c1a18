# Windows 32-bit x86 with Debian's mingw-w64 cross compiler.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KW_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake")

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The installed JUCE modules need one mended line for this target (cmake/juce-config).
set(KW_JUCE_MEND_32BIT_MINGW ON)

# The module tests run under Wine's 32-bit loader (Debian's wine32:i386), in a 32-bit prefix of
# the build's own; where Wine cannot start at all, they report themselves skipped (exit 77,
# tests/modules). On a machine that refuses 32-bit x86 code, scripts/build-deliverables.sh runs
# none of them.
set(KW_WINE_LOADER /usr/lib/wine/wine CACHE FILEPATH "Wine's 32-bit loader, which runs the module tests")
set(CMAKE_CROSSCOMPILING_EMULATOR
    /bin/bash "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh" --arch win32 "${CMAKE_BINARY_DIR}/wineprefix" "${KW_WINE_LOADER}")
