# JUCE 7.0.5's VST3 client copies each input bus's channel mapping by value in every process
# call, so the module allocates and frees on the audio thread (later JUCE versions take it by
# reference). The wrapper's translation unit reads a copy of that header, made here from the
# installed one with that one line mended; the installed JUCE stays as it is.
#
# The wrapper includes the header through the module path (<juce_audio_processors/...>), and
# JUCE's module folder reaches it as a system folder (-isystem), so a plain include folder
# given to that one source is searched first.

set(kw_vst3_common "juce_audio_processors/format_types/juce_VST3Common.h")
set(kw_vst3_common_installed "${JUCE_MODULES_DIR}/${kw_vst3_common}")
set(kw_vst3_common_known_sha256 "bd22209c331dda6a1bc7eab610a440a581bf24058db16fab9312563893bb80ac")

file(SHA256 "${kw_vst3_common_installed}" kw_vst3_common_sha256)
if(NOT kw_vst3_common_sha256 STREQUAL kw_vst3_common_known_sha256)
    message(FATAL_ERROR "${kw_vst3_common_installed} is not the JUCE 7.0.5 header this build mends "
                        "(SHA-256 ${kw_vst3_common_sha256}); check whether its per-block copy of "
                        "the channel mapping is still there and update cmake/MendJuceVst3Wrapper.cmake")
endif()

file(READ "${kw_vst3_common_installed}" kw_text)
set(kw_copying_line "const auto mapping = map[busIndex];")
string(REPLACE "${kw_copying_line}" "const auto& mapping = map[busIndex];" kw_mended "${kw_text}")
if(kw_mended STREQUAL kw_text)
    message(FATAL_ERROR "${kw_vst3_common_installed} no longer holds the line this build mends")
endif()

set(kw_mended_include_dir "${CMAKE_BINARY_DIR}/juce-vst3-mended")
set(kw_mended_header "${kw_mended_include_dir}/${kw_vst3_common}")
# Rewritten only when it changes, so that a new configure does not rebuild the wrapper.
set(kw_previous "")
if(EXISTS "${kw_mended_header}")
    file(READ "${kw_mended_header}" kw_previous)
endif()
if(NOT kw_previous STREQUAL kw_mended)
    file(WRITE "${kw_mended_header}" "${kw_mended}")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${kw_vst3_common_installed}")

set_property(SOURCE "${JUCE_MODULES_DIR}/juce_audio_plugin_client/juce_audio_plugin_client_VST3.cpp"
             APPEND PROPERTY INCLUDE_DIRECTORIES "${kw_mended_include_dir}")
