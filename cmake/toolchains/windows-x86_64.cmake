# Windows x86-64 with Debian's mingw-w64 cross compiler.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KW_MINGW_TRIPLE x86_64-w64-mingw32)
include("${CMAKE_CURRENT_LIST_DIR}/MingwCommon.cmake")

# The module tests run under Wine, in a prefix of the build's own; where Wine cannot start at
# all, they report themselves skipped (exit 77, tests/modules).
set(CMAKE_CROSSCOMPILING_EMULATOR
    /bin/bash "${CMAKE_CURRENT_LIST_DIR}/wine-run.sh" "${CMAKE_BINARY_DIR}/wineprefix" /usr/lib/wine/wine64)
