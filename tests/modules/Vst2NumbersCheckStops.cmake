# The build's check of the VST 2.4 numbers (cmake/Vst2NumbersCheck.cmake) passes with our header
# and stops, naming the constant, when one constant is left out of it so that fst's placeholder
# shows through again: one enumerated opcode (100000 plus a line) and one flag (0).
# Usage: cmake -DCOMPILER=... -DCHECK_SOURCE=... -DVST2_DIR=... -DWORK_DIR=... -P this file

function(compile_check include_dir result_var output_var)
    execute_process(
        COMMAND "${COMPILER}" -std=c++17 -fsyntax-only -Wno-cpp -I "${include_dir}" "${CHECK_SOURCE}"
        RESULT_VARIABLE result
        OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    set(${result_var} "${result}" PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

compile_check("${VST2_DIR}" result output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "The check fails with the complete header:\n${output}")
endif()

foreach(constant IN ITEMS effSetBypass kVstPinIsStereo)
    set(copy "${WORK_DIR}/without-${constant}")
    file(REMOVE_RECURSE "${copy}")
    file(COPY "${VST2_DIR}/" DESTINATION "${copy}")
    file(READ "${copy}/Vst24Numbers.h" header)
    string(REGEX REPLACE "KW_VST24 \\([A-Za-z_]+, ${constant}, [^)]+\\)\n" "" reduced "${header}")
    if(reduced STREQUAL header)
        message(FATAL_ERROR "${constant} is not declared in Vst24Numbers.h")
    endif()
    file(WRITE "${copy}/Vst24Numbers.h" "${reduced}")

    compile_check("${copy}" result output)
    if(result EQUAL 0)
        message(FATAL_ERROR "The check passes with ${constant} left out of the header")
    endif()
    if(NOT output MATCHES "Vst2::fst::${constant}[^ ]* is deprecated")
        message(FATAL_ERROR "The check without ${constant} fails, but does not name it:\n${output}")
    endif()
    message(STATUS "Without ${constant} the check stops the build")
endforeach()
