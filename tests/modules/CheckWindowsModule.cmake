# Checks a Windows module with objdump -p: it exports every name in EXPORTS and imports no DLL
# beyond the system's own (no compiler runtime, no image or zip library).
# Usage: cmake -DOBJDUMP=<objdump> -DMODULE=<file> -DEXPORTS=<a;b;...> -P CheckWindowsModule.cmake
cmake_minimum_required(VERSION 3.22)

set(system_dlls
    advapi32 comctl32 comdlg32 crypt32 d2d1 d3d11 dwmapi dwrite dxgi gdi32 imm32 kernel32
    msvcrt ole32 oleaut32 opengl32 rpcrt4 setupapi shell32 shlwapi user32 uxtheme version
    winhttp wininet winmm ws2_32 wsock32)

execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} -p failed on ${MODULE}")
endif()

set(failed FALSE)

string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
foreach(line IN LISTS imports)
    string(REGEX REPLACE "DLL Name: ([^\n]+)" "\\1" dll "${line}")
    string(STRIP "${dll}" dll)
    string(TOLOWER "${dll}" lower)
    string(REGEX REPLACE "\\.dll$" "" stem "${lower}")
    if(stem IN_LIST system_dlls OR stem MATCHES "^api-ms-win-")
        message(STATUS "imports ${dll}")
    else()
        message(STATUS "imports ${dll}: not a system DLL")
        set(failed TRUE)
    endif()
endforeach()

# The export name table lists one "[ordinal] name" line per exported name.
string(FIND "${dump}" "[Ordinal/Name Pointer] Table" at)
if(at EQUAL -1)
    message(FATAL_ERROR "${MODULE} has no export name table")
endif()
string(SUBSTRING "${dump}" ${at} -1 table)
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" rows "${table}")
set(exported)
foreach(row IN LISTS rows)
    string(REGEX REPLACE "\\[ *[0-9]+\\] ([^\n]+)" "\\1" name "${row}")
    string(STRIP "${name}" name)
    list(APPEND exported "${name}")
endforeach()

foreach(name IN LISTS EXPORTS)
    if(name IN_LIST exported)
        message(STATUS "exports ${name}")
    else()
        message(STATUS "does not export ${name} (exports: ${exported})")
        set(failed TRUE)
    endif()
endforeach()

if(failed)
    message(FATAL_ERROR "${MODULE} is not a self-contained module with the host entry points")
endif()
