#include "tests/support/TestArtefacts.h"

#include <iostream>

juce::File TestArtefacts::folder()
{
    const auto path = juce::SystemStats::getEnvironmentVariable ("KW_TEST_ARTIFACTS", {});
    auto result = path.isNotEmpty() ? juce::File (path)
                                    : juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("kwcorvel-test-artifacts");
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
