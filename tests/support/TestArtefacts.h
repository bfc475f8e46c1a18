#pragma once

#include <juce_graphics/juce_graphics.h>

/** Pictures that tests leave for a reviewer, in $KW_TEST_ARTIFACTS or, without it, the build
    folder's test-artifacts/. */
namespace TestArtefacts
{
juce::File folder();

/** Writes the image as a PNG file of that name; false when it could not be written. */
bool savePng (const juce::Image& image, const juce::String& name);
} // namespace TestArtefacts
