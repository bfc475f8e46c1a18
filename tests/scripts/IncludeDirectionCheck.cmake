# Runs scripts/check-include-direction.py on the fixture trees in include-direction/: the tree
# that keeps every rule must pass, each broken tree must fail with exactly its one offence, and a
# root with no sources must be a usage error rather than a clean pass. Given the build's list of
# the folders that only stand ready (STAND_READY, comma-separated), the checker's must be the same.
#   cmake [-DPYTHON=python3] [-DCHECKER=path/to/check-include-direction.py] [-DSTAND_READY=a,b]
#         -P IncludeDirectionCheck.cmake
cmake_minimum_required(VERSION 3.18)

if(NOT PYTHON)
    find_program(PYTHON python3 REQUIRED)
endif()
if(NOT CHECKER)
    get_filename_component(CHECKER "${CMAKE_CURRENT_LIST_DIR}/../../scripts/check-include-direction.py" ABSOLUTE)
endif()
set(fixtures "${CMAKE_CURRENT_LIST_DIR}/include-direction")

# Each broken tree and the one offence line the checker must print for it.
set(bad_cases
    [[dsp-includes-core       | dsp/filter/Svf.h:2: includes "core/Engine.h" (layer dsp/filter may not include layer core)]]
    [[look-includes-controls  | gui/look/Look.h:2: includes "gui/controls/Knob.h" (layer gui/look may not include layer gui/controls)]]
    [[panel-includes-panel    | gui/effects/rack/FX_MainPanel.cpp:1: includes "gui/modulation/rack/Mod_MainPanel.h" (layer gui/effects/rack may not include layer gui/modulation/rack)]]
    [[unit-panel-includes-rack | gui/modulation/lfo/Mod_LfoPanel.cpp:1: includes "gui/modulation/rack/Mod_MainPanel.h" (layer gui/modulation may not include layer gui/modulation/rack)]]
    [[core-includes-effect-unit | core/MainEngine.cpp:1: includes "dsp/effects/units/delay/Delay.h" (core ships and may not include dsp/effects/units/delay, which only stands ready)]]
    [[shell-includes-effect-rack | gui/shell/Editor.cpp:1: includes "gui/effects/rack/FX_MainPanel.h" (gui/shell ships and may not include gui/effects/rack, which only stands ready)]]
    [[family-includes-family  | dsp/effects/units/reverb/Plate.h:2: includes "dsp/effects/units/delay/Delay.h" (layer dsp/effects/units/reverb may not include layer dsp/effects/units/delay)]]
    [[unit-includes-filter-engine | dsp/effects/units/delay/Delay.h:2: includes "dsp/filter/Svf.h" (layer dsp/effects/units/delay may not include layer dsp/filter)]]
    [[controls-include-editor | gui/controls/Knob.cpp:1: includes "gui/shell/KWCorvelAudioProcessorEditor.h" (layer gui/controls may not include layer gui/shell)]]
    [[angled-include          | dsp/filter/Svf.h:2: includes <core/Engine.h> (layer dsp/filter may not include layer core)]]
    [[lookup-by-class         | gui/modulation/Mod_Slot.cpp:3: looks up Mod_MainPanel by class]]
    [[unknown-folder          | gui/foo/Foo.h: folder gui/foo has no layer]]
    [[bare-include-elsewhere  | dsp/filter/Svf.h:2: includes "PhaseRamp.h" (neither a root-relative file nor one next to this file)]]
    [[relative-include        | dsp/filter/Svf.h:2: includes "../common/PhaseRamp.h" (a relative path the check cannot place)]]
    [[tests-included-quoted   | dsp/filter/Svf.h:2: includes "tests/support/ProbeRig.h" (product code may not include tests/)]]
    [[bench-included-angled   | gui/controls/Knob.cpp:1: includes <bench/BenchRig.h> (product code may not include bench/)]])

set(failures "")

# Runs the checker on a tree; sets `rc` and `offences` (its output without the summary line).
function(run_checker tree)
    execute_process(COMMAND "${PYTHON}" "${CHECKER}" "${tree}"
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" ";" lines "${output}")
    if(lines)
        list(POP_BACK lines)
    endif()
    list(JOIN lines "\n" lines)
    set(rc "${result}" PARENT_SCOPE)
    set(offences "${lines}" PARENT_SCOPE)
    set(full_output "${output}${errors}" PARENT_SCOPE)
endfunction()

run_checker("${fixtures}/good")
if(NOT rc EQUAL 0 OR NOT offences STREQUAL "")
    string(APPEND failures "good: expected exit 0 and no offences, got exit ${rc}:\n${full_output}\n\n")
endif()

foreach(case IN LISTS bad_cases)
    if(NOT case MATCHES "^([^ |]+) *\\| (.*)$")
        message(FATAL_ERROR "malformed case: ${case}")
    endif()
    set(tree "${CMAKE_MATCH_1}")
    set(expected "${CMAKE_MATCH_2}")
    run_checker("${fixtures}/${tree}")
    if(NOT rc EQUAL 1 OR NOT offences STREQUAL expected)
        string(APPEND failures "${tree}: expected exit 1 and only\n  ${expected}\ngot exit ${rc}:\n${full_output}\n\n")
    endif()
endforeach()

run_checker("${fixtures}")
if(NOT rc EQUAL 2)
    string(APPEND failures "a root without sources: expected exit 2, got exit ${rc}:\n${full_output}\n\n")
endif()

if(DEFINED STAND_READY)
    execute_process(COMMAND "${PYTHON}" "${CHECKER}" --stand-ready
        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
    string(REGEX REPLACE "\n$" "" output "${output}")
    string(REPLACE "\n" "," checker_folders "${output}")
    if(NOT result EQUAL 0 OR NOT checker_folders STREQUAL STAND_READY)
        string(APPEND failures "stand-ready folders: the build has \"${STAND_READY}\", the checker (exit ${result}) \"${checker_folders}\"${errors}\n\n")
    endif()
endif()

if(failures)
    message(FATAL_ERROR "include-direction checker:\n${failures}")
endif()
list(LENGTH bad_cases bad_count)
message(STATUS "include-direction checker: the good tree passes, ${bad_count} broken trees fail as expected")
