# JUCE 7.0.5's plug-in wrappers trust what a host hands them in a few places, and one allocates
# on the audio thread. The format targets compile copies of those files, made here from the
# installed ones with the patches in cmake/juce-mends/ applied; the installed JUCE stays as it is.
#
# - juce_VST3Common.h: the VST3 client copied each bus's channel mapping in every process call
#   (an allocation on the audio thread), and copies a host block into scratch channels of the
#   set-up size with no check; the mended copy maps any range of the host's block, and reads no
#   bus array that is null and no more entries than the client has buses.
# - VST3/juce_VST3_Wrapper.cpp: a state's private trailer counts only where it fits in the bytes
#   given, a block longer than the set-up size runs as pieces of it, a block in another sample
#   size than the set-up one is not processed, arrangements without arrays are refused, onSize
#   takes only sizes the editor can draw, a size the editor fits itself to at a new content scale
#   stands, and the latency the host reads is an atomic copy. A
#   class, parameter, unit, program list, program or bus asked for by an index or id the module
#   does not have gets an error and nothing written (getParameterInfo let the SDK's list throw
#   std::out_of_range, the factory read past its class list), and a null pointer to write
#   through is refused. The SDK's sources need no copy: the wrapper checks before calling them.
#   The largest block prepared for is 65536 samples, whatever the host announces. A text handed
#   to getParamValueByString that the parameter reads as no number (what names no value of it)
#   gets kResultFalse and writes nothing, where JUCE handed the host whatever number it made.
# - VST/juce_VST_Wrapper.cpp: the temp channels for shared or missing outputs are made with the
#   processor, a block longer than them runs through them in pieces, a block after a suspend is
#   silent, null input channels read as silence, opcodes answer 0 to a null pointer, the editor
#   keeps within its size limits and the size it fits itself to at a new content scale stands,
#   the latency and the flags the audio thread reads are
#   atomics, the vendor-specific parameter text checks its pointer-sized index before
#   cutting it to an int, the largest block prepared for is 65536 samples, whatever the host
#   announces, and a text handed to effString2Parameter that the parameter reads as no number
#   leaves its value as it was.

find_program(KW_PATCH_PROGRAM patch REQUIRED)

set(kw_mends_dir "${CMAKE_CURRENT_LIST_DIR}/juce-mends")
set(kw_mended_modules_dir "${CMAKE_BINARY_DIR}/juce-mended")

# Writes ${kw_mended_modules_dir}/<path>: the installed file (LF line ends), patched.
function(kw_mend_juce_file relative_path known_sha256 patch_name)
    set(installed "${JUCE_MODULES_DIR}/${relative_path}")
    set(patch_file "${kw_mends_dir}/${patch_name}")

    file(SHA256 "${installed}" sha256)
    if(NOT sha256 STREQUAL known_sha256)
        message(FATAL_ERROR "${installed} is not the JUCE 7.0.5 file this build mends (SHA-256 ${sha256}); "
                            "check whether ${patch_file} still applies and what it mends is still there, "
                            "then update cmake/MendJuceWrappers.cmake")
    endif()

    set(work_dir "${CMAKE_BINARY_DIR}/juce-mending")
    file(REMOVE_RECURSE "${work_dir}")
    file(READ "${installed}" text)
    string(REPLACE "\r\n" "\n" text "${text}")
    file(WRITE "${work_dir}/${relative_path}" "${text}")

    execute_process(
        COMMAND "${KW_PATCH_PROGRAM}" --batch --forward --silent --no-backup-if-mismatch -p1 -i "${patch_file}"
        WORKING_DIRECTORY "${work_dir}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${patch_file} does not apply to ${installed}:\n${output}")
    endif()

    file(READ "${work_dir}/${relative_path}" mended)
    file(REMOVE_RECURSE "${work_dir}")

    # Rewritten only when it changes, so that a new configure does not rebuild the wrappers.
    set(mended_file "${kw_mended_modules_dir}/${relative_path}")
    set(previous "")
    if(EXISTS "${mended_file}")
        file(READ "${mended_file}" previous)
    endif()
    if(NOT previous STREQUAL mended)
        file(WRITE "${mended_file}" "${mended}")
    endif()

    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${installed}" "${patch_file}")
endfunction()

kw_mend_juce_file("juce_audio_processors/format_types/juce_VST3Common.h"
    "bd22209c331dda6a1bc7eab610a440a581bf24058db16fab9312563893bb80ac" juce_VST3Common.h.patch)
kw_mend_juce_file("juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp"
    "394b2e7f715833b8400e08b500cc1ccaf41dc1e780ab72c00e100a2c18fb4fc9" juce_VST3_Wrapper.cpp.patch)
kw_mend_juce_file("juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp"
    "4399ef2ecb28b6c0b8119b08571facd090803a2209730ffef1c2efa8a2781acd" juce_VST_Wrapper.cpp.patch)

set(KW_MENDED_VST3_WRAPPER "${kw_mended_modules_dir}/juce_audio_plugin_client/VST3/juce_VST3_Wrapper.cpp")
set(KW_MENDED_VST2_WRAPPER "${kw_mended_modules_dir}/juce_audio_plugin_client/VST/juce_VST_Wrapper.cpp")

# Each format target gets all of JUCE's client sources, each compiled only for its own format.
# The two wrappers' one-line sources (each includes its wrapper by a path relative to itself)
# give way to the mended wrappers, compiled straight. Their own includes of "../utility/..."
# resolve through the installed wrapper's folder; the mended header's folder comes first, ahead
# of JUCE's module folder (a system folder).
set(kw_client_dir "${JUCE_MODULES_DIR}/juce_audio_plugin_client")
set_source_files_properties(
    "${kw_client_dir}/juce_audio_plugin_client_VST3.cpp"
    "${kw_client_dir}/juce_audio_plugin_client_VST2.cpp"
    PROPERTIES HEADER_FILE_ONLY ON)

target_sources(KWCorvel_VST3 PRIVATE "${KW_MENDED_VST3_WRAPPER}")
target_sources(KWCorvel_VST PRIVATE "${KW_MENDED_VST2_WRAPPER}")
set_source_files_properties("${KW_MENDED_VST3_WRAPPER}" PROPERTIES
    INCLUDE_DIRECTORIES "${kw_mended_modules_dir};${kw_client_dir}/VST3")
set_source_files_properties("${KW_MENDED_VST2_WRAPPER}" PROPERTIES
    INCLUDE_DIRECTORIES "${kw_client_dir}/VST")
set_source_files_properties("${KW_MENDED_VST3_WRAPPER}" "${KW_MENDED_VST2_WRAPPER}" PROPERTIES
    COMPILE_OPTIONS "-w" SKIP_PRECOMPILE_HEADERS ON)
