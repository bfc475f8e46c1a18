#include "core/PluginSettingState.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    // Never touch the real settings file or documents folder.
    const auto sandbox = juce::File::createTempFile ("kwcorvel-tests");
    sandbox.createDirectory();
    PluginSettingState::overrideLocations (sandbox.getChildFile ("config/KW-Plugins/KW-Corvel free.ini"),
                                           sandbox.getChildFile ("Documents"));

    const int result = RUN_ALL_TESTS();
    sandbox.deleteRecursively();
    return result;
}
