# Every VST 2.4 constant JUCE's VST2 client uses must hold its VST 2.4 number in our modules, not
# one of fst's placeholders (cmake/vst2/Vst24Numbers.h). This writes a source naming each of them
# and compiles it before the VST2 module: fst marks its placeholders deprecated (an error here)
# and gives the enumerated ones 100000 plus a line number, so a newer JUCE that uses one more, or
# a constant left out of our header, stops the build with the constant's name.

set(kw_vst2_client_files
    "${KW_MENDED_VST2_WRAPPER}"
    "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/juce_VSTCommon.h"
    "${JUCE_MODULES_DIR}/juce_audio_processors/format_types/juce_VSTMidiEventList.h")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kw_vst2_client_files})

set(kw_vst2_constants "")
foreach(file IN LISTS kw_vst2_client_files)
    file(READ "${file}" text)
    string(REGEX MATCHALL "Vst2::(eff|audioMaster|kVst|kSpeaker|kPlugCateg)[A-Za-z0-9_]*" found "${text}")
    list(APPEND kw_vst2_constants ${found})
endforeach()
list(REMOVE_DUPLICATES kw_vst2_constants)
list(REMOVE_ITEM kw_vst2_constants "Vst2::audioMasterCallback") # a type, not a number
list(SORT kw_vst2_constants)
list(LENGTH kw_vst2_constants kw_vst2_constant_count)
if(kw_vst2_constant_count LESS 50)
    message(FATAL_ERROR "Found only ${kw_vst2_constant_count} VST2 constants in JUCE's VST2 client: has its source moved?")
endif()

set(kw_check_text [=[
// Written by cmake/Vst2NumbersCheck.cmake: every VST 2.4 constant JUCE's VST2 client uses.
namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffect.h"
#include "pluginterfaces/vst2.x/aeffectx.h"
}

#pragma GCC diagnostic error "-Wdeprecated-declarations"
]=])
foreach(constant IN LISTS kw_vst2_constants)
    string(APPEND kw_check_text
        "static_assert (static_cast<long long> (${constant}) < 100000, \"${constant} is still fst's placeholder\");\n")
endforeach()

set(KW_VST2_NUMBERS_CHECK_SOURCE "${CMAKE_BINARY_DIR}/generated/Vst2NumbersCheck.cpp")
file(CONFIGURE OUTPUT "${KW_VST2_NUMBERS_CHECK_SOURCE}" CONTENT "${kw_check_text}" @ONLY)

add_library(KWCorvel_Vst2NumbersCheck OBJECT "${KW_VST2_NUMBERS_CHECK_SOURCE}")
target_include_directories(KWCorvel_Vst2NumbersCheck PRIVATE "${CMAKE_SOURCE_DIR}/cmake/vst2")
# fst's header carries #warning notes of its own.
target_compile_options(KWCorvel_Vst2NumbersCheck PRIVATE -Wno-cpp)
add_dependencies(KWCorvel_VST KWCorvel_Vst2NumbersCheck)
