# Windows 32-bit x86 with Debian's mingw-w64 cross compiler. Nothing here can run these
# modules, so their tests check exports and imports only.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(KW_MINGW_TRIPLE i686-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake")

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# The installed JUCE modules need one mended line for this target (cmake/juce-config).
set(KW_JUCE_MEND_32BIT_MINGW ON)
