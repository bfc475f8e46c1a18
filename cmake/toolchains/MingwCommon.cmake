# Shared part of the Windows cross toolchains (Debian's mingw-w64 compilers, posix threads).
# Include after setting KW_MINGW_TRIPLE and CMAKE_SYSTEM_PROCESSOR.

set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER "${KW_MINGW_TRIPLE}-gcc-posix")
set(CMAKE_CXX_COMPILER "${KW_MINGW_TRIPLE}-g++-posix")
set(CMAKE_RC_COMPILER "${KW_MINGW_TRIPLE}-windres")
set(CMAKE_OBJDUMP "${KW_MINGW_TRIPLE}-objdump" CACHE FILEPATH "")

# Static zlib, libpng and libjpeg for this target (scripts/build-mingw-deps.sh).
set(KW_DEPS_PREFIX "" CACHE PATH "Prefix holding the target's static zlib, libpng and libjpeg")

set(CMAKE_FIND_ROOT_PATH "/usr/${KW_MINGW_TRIPLE}" ${KW_DEPS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained modules: no libgcc, libstdc++ or winpthread DLL next to them.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Release modules ship without the COFF symbol table, which no Windows tool reads.
set(CMAKE_SHARED_LINKER_FLAGS_RELEASE_INIT "-s")
set(CMAKE_MODULE_LINKER_FLAGS_RELEASE_INIT "-s")

# Debian's JUCE package, seen through a config folder of ours (cmake/juce-config).
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../juce-config" CACHE PATH "")
