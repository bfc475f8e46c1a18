// JUCE includes jpeglib.h inside a namespace of its own, where the library's `boolean` would meet
// the one the Windows headers declare globally. Name the library's own type (int, as it was built)
// first, so that jmorecfg.h declares nothing more.
typedef int boolean;
#define HAVE_BOOLEAN
#include_next <jpeglib.h>
