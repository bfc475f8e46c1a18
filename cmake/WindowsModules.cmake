# Windows modules cross-built with mingw-w64 (cmake/toolchains): JUCE as Debian ships it uses the
# system's zlib, libpng and libjpeg, here the target's static builds, so each module stays
# self-contained.

find_path(KW_DEPS_INCLUDE_DIR jpeglib.h REQUIRED)
find_library(KW_PNG_LIBRARY NAMES libpng16.a png16 REQUIRED)
find_library(KW_JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_library(KW_Z_LIBRARY NAMES libz.a z REQUIRED)

# The jpeglib.h wrapper comes before the real header; JUCE's juce_core links plain "z".
target_include_directories(KWCorvel SYSTEM BEFORE PUBLIC
    "${CMAKE_CURRENT_LIST_DIR}/windows"
    "${KW_DEPS_INCLUDE_DIR}")
get_filename_component(kw_deps_lib_dir "${KW_Z_LIBRARY}" DIRECTORY)
target_link_directories(KWCorvel PUBLIC "${kw_deps_lib_dir}")
target_link_libraries(KWCorvel PRIVATE "${KW_PNG_LIBRARY}" "${KW_JPEG_LIBRARY}" "${KW_Z_LIBRARY}")

# The cross compiler does not search /usr/include, where the fst VST2 headers live: reach them
# through a folder of the build's own.
set(kw_fst_include_dir "${CMAKE_BINARY_DIR}/fst-include")
file(MAKE_DIRECTORY "${kw_fst_include_dir}/pluginterfaces")
file(CREATE_LINK "/usr/include/pluginterfaces/fst" "${kw_fst_include_dir}/pluginterfaces/fst" SYMBOLIC)
target_include_directories(KWCorvel SYSTEM PUBLIC "${kw_fst_include_dir}")
include_directories(SYSTEM "${kw_fst_include_dir}")

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    target_sources(KWCorvel_VST3 PRIVATE "${CMAKE_CURRENT_LIST_DIR}/windows/vst3-i686.def")
    target_sources(KWCorvel_VST PRIVATE "${CMAKE_CURRENT_LIST_DIR}/windows/vst2-i686.def")
endif()
