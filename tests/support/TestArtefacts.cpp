#include "tests/support/TestArtefacts.h"

#include <iostream>

juce::File TestArtefacts::folder()
{
    // The build's own folder unless the environment names another, so a run through ctest and
    // one started by hand leave their pictures in the same place.
    const auto path = juce::SystemStats::getEnvironmentVariable ("KW_TEST_ARTIFACTS", {});
    auto result = juce::File (path.isNotEmpty() ? path : juce::String (KW_TEST_ARTIFACTS_DIR));
    result.createDirectory();
    return result;
}

bool TestArtefacts::savePng (const juce::Image& image, const juce::String& name)
{
    const auto file = folder().getChildFile (name);
    file.deleteFile();

    juce::FileOutputStream out (file);
    if (! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, out))
        return false;

    std::cout << "saved " << file.getFullPathName() << std::endl;
    return true;
}
