# Debian's JUCE package is architecture-neutral apart from the host tool juceaide, which only
# runs on the build machine; unlike Debian's version file, accept any target's pointer size.
set(PACKAGE_VERSION "7.0.5")

if(PACKAGE_FIND_VERSION VERSION_EQUAL PACKAGE_VERSION)
    set(PACKAGE_VERSION_COMPATIBLE TRUE)
    set(PACKAGE_VERSION_EXACT TRUE)
else()
    set(PACKAGE_VERSION_COMPATIBLE FALSE)
endif()
