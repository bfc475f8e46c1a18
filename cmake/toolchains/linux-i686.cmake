# Linux 32-bit x86 through Debian's multiarch i386 libraries and g++ -m32.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")

# pkg-config answers with the i386 packages' flags.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Debian's JUCE package refuses 32-bit consumers; a config folder of ours lets it in.
set(JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/../juce-config" CACHE PATH "")

# This machine runs 32-bit x86 code only under user-mode emulation.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-i386 -L /)
