#include "core/PluginSettingState.h"
#include "tests/support/HostHomeFolder.h"
#include "tests/support/ScopedCppGlobalLocale.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <juce_events/juce_events.h>

namespace
{
/** Skips every test: the locale the run was asked for is not on this machine. */
class MissingLocale : public testing::Environment
{
public:
    explicit MissingLocale (std::string localeName) : name (std::move (localeName)) {}

    void SetUp() override { GTEST_SKIP() << "the C++ locale " << name << " is not installed"; }

private:
    std::string name;
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // $KW_TEST_CPP_LOCALE names a C++ global locale for the whole run, as a host may set one
    // before any plug-in code runs.
    std::optional<ScopedCppGlobalLocale> runLocale;
    if (const char* name = std::getenv ("KW_TEST_CPP_LOCALE"); name != nullptr && *name != '\0')
    {
        if (const auto locale = ScopedCppGlobalLocale::named (name))
        {
            runLocale.emplace (*locale);
        }
        else if (std::getenv ("CI") != nullptr)
        {
            // CI must have it (scripts/ensure-test-locale.sh makes it): a run without it proves nothing.
            std::cerr << "KW_TEST_CPP_LOCALE: cannot make the C++ locale " << name << "\n";
            return 1;
        }
        else
        {
            testing::AddGlobalTestEnvironment (new MissingLocale (name));
        }
    }

    // Before JUCE starts anything that writes under HOME.
    const HostHomeFolder home;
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
