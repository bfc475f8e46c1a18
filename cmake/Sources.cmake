# Every source of the plug-in, compiled once into the plug-in's shared-code library.
file(GLOB_RECURSE KW_SOURCES CONFIGURE_DEPENDS
    "${CMAKE_CURRENT_SOURCE_DIR}/base/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/core/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/dsp/*.cpp"
    "${CMAKE_CURRENT_SOURCE_DIR}/gui/*.cpp")
