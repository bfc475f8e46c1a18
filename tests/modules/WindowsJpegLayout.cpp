// Includes jpeglib.h the way JUCE's image loader does on Windows (after windows.h, inside a
// namespace, with the internals) and hands a decompressor to the static library, which refuses
// structs whose layout differs from its own.

#include <windows.h>

#include <csetjmp>
#include <cstdio>

namespace loader
{
#define JPEG_INTERNALS
#undef FAR
#include <jpeglib.h>
} // namespace loader

using namespace loader;

namespace
{
std::jmp_buf failed;

void onError (j_common_ptr info)
{
    char message[JMSG_LENGTH_MAX] {};
    (*info->err->format_message) (info, message);
    std::printf ("FAIL %s\n", message);
    std::longjmp (failed, 1);
}
} // namespace

int main()
{
    jpeg_decompress_struct decompressor {};
    jpeg_error_mgr errors {};
    decompressor.err = jpeg_std_error (&errors);
    errors.error_exit = onError;

    if (setjmp (failed) != 0)
        return 1;

    jpeg_create_decompress (&decompressor);
    jpeg_destroy_decompress (&decompressor);
    std::printf ("ok   libjpeg accepts the decompressor as JUCE declares it\n");
    return 0;
}
