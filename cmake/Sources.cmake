# The plug-in's sources, compiled once into the plug-in's shared-code library, and apart from them
# what this edition never runs: the effect units with the pieces only they use, and the effect
# units' panels. Those stand ready in a library of their own (KWCorvelStandReady) that the tests
# and benchmarks link; the plug-in's target does not compile them. The effect rack host, the unit
# base, the main filter's unit and the effect model ship. scripts/check-include-direction.py keeps
# what ships from including these folders (its STAND_READY, which names the same folders).
set(KW_STAND_READY_FOLDERS
    dsp/effects/parts
    dsp/effects/units
    gui/effects)

file(GLOB_RECURSE KW_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/base/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/dsp/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp")

set(KW_STAND_READY_SOURCES "")
foreach(kw_folder IN LISTS KW_STAND_READY_FOLDERS)
    file(GLOB_RECURSE kw_folder_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${kw_folder}/*.cpp")
    list(APPEND KW_STAND_READY_SOURCES ${kw_folder_sources})
endforeach()
list(REMOVE_ITEM KW_SOURCES ${KW_STAND_READY_SOURCES})
