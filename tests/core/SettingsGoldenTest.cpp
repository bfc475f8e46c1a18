#include "tests/support/GoldenRig.h"

// What the settings of the filter section and the host parameters are, written down by the
// build before their definitions moved into one table (tests/support/GoldenRig.h).
namespace
{
using namespace GoldenRig;

// Chunks saved by the build before the move: the earlier build's saved-state.chunk loaded and
// saved again, once for each filter type.
juce::String todaysChunkName (int filterType)
{
    return "golden/saved-type" + juce::String (filterType) + ".chunk";
}

constexpr int renderBlocks = 8;
} // namespace

TEST (SettingsGolden, HostParametersShowWhatTheyShowed)
{
    KWCorvelAudioProcessor processor;
    juce::String out;

    for (auto* p : processor.getParameters())
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (parameter, nullptr);
        const auto& range = parameter->getNormalisableRange();
        out << parameter->getParameterID() << " | " << parameter->getName (100) << " | " << parameter->getLabel()
            << " | " << range.start << ".." << range.end << " step " << range.interval << " skew " << range.skew
            << " | default " << juce::String (parameter->getDefaultValue(), 9) << " = "
            << juce::String (parameter->convertFrom0to1 (parameter->getDefaultValue()), 9) << " | steps "
            << parameter->getNumSteps() << (parameter->isDiscrete() ? " discrete" : "")
            << (parameter->isAutomatable() ? " automatable" : "") << "\n";

        // What the host shows at 201 normalised values and a few beside the middle and the ends.
        std::vector<float> points;
        for (int i = 0; i <= 200; ++i)
            points.push_back (static_cast<float> (i) / 200.0f);
        for (float x : { 0.0001f, 0.4999f, 0.5001f, 0.505f, 0.9999f })
            points.push_back (x);

        for (float x : points)
            out << "  " << juce::String (x, 4) << ": " << parameter->getText (x, 1024) << "\n";
    }

    expectSameAsGolden ("host-parameters.txt", out);
}

TEST (SettingsGolden, DefaultStateHoldsWhatItHeld)
{
    KWCorvelAudioProcessor processor;
    expectSameAsGolden ("default-state.txt", describe (processor.createDefaultState()));

    // The tree as the processor built it, which the editor then binds to.
    expectSameAsGolden ("default-filtermain.txt", describe (processor.filtermain));
}

TEST (SettingsGolden, FilterPresetsHoldWhatTheyHeld)
{
    {
        KWCorvelAudioProcessor processor;
        juce::ValueTree preset ("Preset");
        processor.writeFilterPresetTree (preset);
        expectSameAsGolden ("filter-preset-default.txt", describe (preset));
    }

    for (int type = 0; type < 6; ++type)
    {
        LoadedProcessor loaded (loadChunk (todaysChunkName (type)));
        juce::ValueTree preset ("Preset");
        loaded.processor.writeFilterPresetTree (preset);
        expectSameAsGolden ("filter-preset-type" + juce::String (type) + ".txt", describe (preset));
    }
}

TEST (SettingsGolden, SavedStatesLoadToTheSameStateAndSound)
{
    for (int type = 0; type < 6; ++type)
    {
        SCOPED_TRACE ("filter type " + std::to_string (type));
        const auto chunk = loadChunk (todaysChunkName (type));
        ASSERT_GT (chunk.getSize(), 8u);

        LoadedProcessor loaded (chunk);
        EXPECT_EQ (loaded.processor.getParameterValue (1), static_cast<float> (type));

        // Saved again, it is the chunk it came from.
        juce::MemoryBlock saved;
        loaded.processor.getStateInformation (saved);
        EXPECT_TRUE (saved == chunk);

        expectSameRender ("render-type" + juce::String (type) + ".f32", loaded.render (renderBlocks));
    }
}
