// JUCE includes jpeglib.h inside a namespace of its own and then names that namespace's `boolean`.
// The library's Windows jconfig.h declares `boolean` (unsigned char, as the library was built) only
// when the Windows headers have not declared it globally already, which they have by then: declare
// the same type inside JUCE's namespace first, so that the structs keep the library's layout.
typedef unsigned char boolean;
#include_next <jpeglib.h>
