# Debian's JUCE package for the cross builds: its CMake helpers, its juceaide and its modules,
# added from a module folder that a target can replace by a mended copy.

set(KW_DEBIAN_JUCE_CMAKE_DIR "/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5")
set(KW_DEBIAN_JUCE_MODULES_DIR "/usr/share/juce/modules")

if(TARGET juce::juce_core)
    return()
endif()

include("${KW_DEBIAN_JUCE_CMAKE_DIR}/LV2_HELPER.cmake")

if(NOT TARGET juce::juceaide)
    add_executable(juce::juceaide IMPORTED)
    set_target_properties(juce::juceaide PROPERTIES
        IMPORTED_LOCATION "/usr/lib/x86_64-linux-gnu/juce/juceaide")
endif()

set(modules_dir "${KW_DEBIAN_JUCE_MODULES_DIR}")

# 32-bit mingw: juce_win32_ComSmartPtr.h sends this target alone down its own UUIDGetter path,
# whose specialisations fail inside nested namespaces (juce::ComTypes). mingw-w64 has __uuidof
# and __CRT_UUID_DECL for i686 as for x86-64, so take the x86-64 path: a module folder that
# links the installed modules and holds a copy of juce_core with that one condition mended.
# juce_core is copied, not linked file by file, because g++ resolves links in system headers
# and would find the installed header next to the installed juce_core.h.
if(KW_JUCE_MEND_32BIT_MINGW)
    set(modules_dir "${CMAKE_BINARY_DIR}/juce-modules")
    set(header "juce_core/native/juce_win32_ComSmartPtr.h")

    file(REMOVE_RECURSE "${modules_dir}")
    file(MAKE_DIRECTORY "${modules_dir}")
    file(GLOB installed_modules LIST_DIRECTORIES true "${KW_DEBIAN_JUCE_MODULES_DIR}/juce_*")
    foreach(installed_module IN LISTS installed_modules)
        get_filename_component(module "${installed_module}" NAME)
        if(module STREQUAL "juce_core")
            file(COPY "${installed_module}" DESTINATION "${modules_dir}")
        else()
            file(CREATE_LINK "${installed_module}" "${modules_dir}/${module}" SYMBOLIC)
        endif()
    endforeach()

    file(READ "${KW_DEBIAN_JUCE_MODULES_DIR}/${header}" text)
    set(broken "#if (JUCE_MINGW && JUCE_32BIT) || (! defined (_MSC_VER) && ! defined (__uuidof))")
    string(FIND "${text}" "${broken}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${header} no longer holds the line this build mends")
    endif()
    string(REPLACE "${broken}" "#if ! defined (_MSC_VER) && ! defined (__uuidof)" text "${text}")
    file(WRITE "${modules_dir}/${header}" "${text}")
endif()

set(JUCE_MODULES_DIR "${modules_dir}" CACHE INTERNAL "The path to JUCE modules")

include("${KW_DEBIAN_JUCE_CMAKE_DIR}/JUCEModuleSupport.cmake")
include("${KW_DEBIAN_JUCE_CMAKE_DIR}/JUCEUtils.cmake")

file(GLOB module_folders LIST_DIRECTORIES true "${modules_dir}/juce_*")
foreach(module_folder IN LISTS module_folders)
    get_filename_component(module "${module_folder}" NAME)
    if(EXISTS "${module_folder}/${module}.h")
        juce_add_module("${module_folder}" ALIAS_NAMESPACE juce)
    endif()
endforeach()
