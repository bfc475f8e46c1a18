#include "core/FxPrefixTable.h"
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
            << " | default " << GoldenFiles::decimalsText (parameter->getDefaultValue(), 9) << " = "
            << GoldenFiles::decimalsText (parameter->convertFrom0to1 (parameter->getDefaultValue()), 9) << " | steps "
            << parameter->getNumSteps() << (parameter->isDiscrete() ? " discrete" : "")
            << (parameter->isAutomatable() ? " automatable" : "") << "\n";

        // What the host shows at 201 normalised values and a few beside the middle and the ends.
        std::vector<float> points;
        for (int i = 0; i <= 200; ++i)
            points.push_back (static_cast<float> (i) / 200.0f);
        for (float x : { 0.0001f, 0.4999f, 0.5001f, 0.505f, 0.9999f })
            points.push_back (x);

        for (float x : points)
            out << "  " << GoldenFiles::decimalsText (x, 4) << ": " << parameter->getText (x, 1024) << "\n";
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

// The control sequencer and the effect rack, written down the same way before their settings
// moved into tables: states with the sequencer's settings, lanes and patterns varied, and with
// every field of every effect record set.
namespace
{
/** A host parameter set as the host sets it (all 25 run from 0). */
void setHostValue (KWCorvelAudioProcessor& processor, int index, float value)
{
    processor.getParameters()[index]->setValueNotifyingHost (value);
}

/** The sequencer switches the main filter (lane 2) in one of two ways: synced with swing and
    twelve steps on pattern 1, or free-running with negative swing and 32 steps on pattern 2;
    pattern 2's lane 2 fires always and lane 3 never. The filter's cutoff is low, so each
    gate is heard. */
void setControlSequencer (KWCorvelAudioProcessor& processor, int variant, bool power)
{
    setHostValue (processor, 7, 0.25f);
    processor.fxmain.setProperty ("A0_0", 2.0, nullptr);

    auto& seq = processor.trigseq;
    const bool synced = variant == 0;
    const auto grid = [&] (int pattern, std::initializer_list<const char*> ranges)
    {
        juce::ValueTree child (GateCtrlSeqData::gridTypePrefix + juce::String (pattern));
        int i = 0;
        for (auto* range : ranges)
            child.setProperty ("G" + juce::String (i++), range, nullptr);
        seq.appendChild (child, nullptr);
    };
    grid (1, { "1_0_4", "1_8_2" });
    grid (2, { "1_0_3", "1_5_5", "0_0_16", "2_0_32" });
    grid (3, { "1_2_6", "1_20_4" });

    auto probabilities = seq.getChildWithName (GateCtrlSeqData::probabilityRootType);
    juce::ValueTree row ("ptrn2");
    row.setProperty ("prob2", 1.0, nullptr);
    row.setProperty ("prob3", 0.0, nullptr);
    probabilities.appendChild (row, nullptr);

    // The settings in the order the view and its table put them.
    seq.setProperty ("A6_b0", synced ? 1.0 : 0.0, nullptr);
    seq.setProperty ("A6_c0", synced ? 1.0 : 2.0, nullptr);
    seq.setProperty ("A6_d0", 13.0, nullptr);
    seq.setProperty ("A6_e0", 0.8, nullptr);
    seq.setProperty ("A6_f0", synced ? 0.3 : -0.5, nullptr);
    seq.setProperty ("A6_g0", power ? 1.0 : 0.0, nullptr);
    seq.setProperty ("A6_h0", synced ? 11.0 : 31.0, nullptr);
    seq.setProperty ("A6_i0", synced ? 1.0 : 2.0, nullptr);
    seq.setProperty ("A6_l1", 0.5, nullptr);
    MessagePump::deliverPending();
}

juce::MemoryBlock savedState (KWCorvelAudioProcessor& processor)
{
    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    return chunk;
}

/** Every field of every effect record with its letter, kind and exact value (a modulated field
    with its slots), then the rack's and the main filter's own. */
juce::String describeRecords (FxDataHandler& fx)
{
    juce::String out;
    for (int type = 1; type <= 40; ++type)
    {
        out << "type " << type << "\n";
        fx.visitRecord (type, [&] (auto& record)
        {
            record.visitFields ([&] (char letter, auto& field)
            {
                using Field = std::decay_t<decltype (field)>;
                out << "  " << letter << " ";
                if constexpr (std::is_same_v<Field, ModulatedParam>)
                    out << "mod " << GoldenFiles::decimalsText (field.base.load(), 9) << " " << field.source1.load() << " "
                        << GoldenFiles::decimalsText (field.amount1.load(), 9) << " " << field.source2.load() << " "
                        << GoldenFiles::decimalsText (field.amount2.load(), 9) << (field.active ? " active" : "") << "\n";
                else if constexpr (std::is_same_v<Field, RelaxedAtomic<bool>>)
                    out << "flag " << (field.load() ? 1 : 0) << "\n";
                else if constexpr (std::is_same_v<Field, RelaxedAtomic<float>>)
                    out << "real " << GoldenFiles::decimalsText (field.load(), 9) << "\n";
                else
                    out << "whole " << static_cast<int> (field.load()) << "\n";
            });
        });
    }
    out << "rack power " << (fx.rackPower ? 1 : 0) << "\nmain filter lane " << fx.mainFilterLane.load() << "\n";
    return out;
}

/** Each effect type's unit tree in "fxmain", every field given a value of its kind that is not
    its default (modulated ones also both slots), the lane a number per type; the rack off and
    the main filter on lane 5. */
void setEveryEffectField (KWCorvelAudioProcessor& processor)
{
    juce::SharedResourcePointer<FxPrefixTable> prefixes;
    auto& fxmain = processor.fxmain;
    int n = 0;

    for (int type = 1; type <= 40; ++type)
    {
        const auto prefix = prefixes->fxPrefix (type);
        juce::ValueTree unit (prefix);
        processor.fxData.visitRecord (type, [&] (auto& record)
        {
            record.visitFields ([&] (char letter, auto& field)
            {
                using Field = std::decay_t<decltype (field)>;
                const auto key = prefix + juce::String::charToString (letter);
                ++n;
                if (letter == '0')
                    unit.setProperty (key, type % 17, nullptr);
                else if constexpr (std::is_same_v<Field, ModulatedParam>)
                {
                    unit.setProperty (key + "0", 0.05 + 0.0137 * n, nullptr);
                    unit.setProperty (key + "1", 1 + n % 40, nullptr);
                    unit.setProperty (key + "2", 0.3 - 0.011 * n, nullptr);
                    unit.setProperty (key + "3", n % 3 == 0 ? 0 : 2 + n % 30, nullptr);
                    unit.setProperty (key + "4", -0.2 + 0.007 * n, nullptr);
                }
                else if constexpr (std::is_same_v<Field, RelaxedAtomic<bool>>)
                    unit.setProperty (key + "0", field.load() ? 0.0 : 1.0, nullptr);
                else if constexpr (std::is_same_v<Field, RelaxedAtomic<float>>)
                    unit.setProperty (key + "0", 0.9 - 0.0071 * n, nullptr);
                else
                    unit.setProperty (key + "0", 1 + n % 3, nullptr);
            });
        });
        fxmain.appendChild (unit, nullptr);
    }

    fxmain.setProperty ("A0_0", 5.0, nullptr);
    fxmain.setProperty ("F_Z0_a0", 0.0, nullptr);
    MessagePump::deliverPending();
}

/** The state's chunk as the earlier build saved it; missing, this build's lands in the
    artefacts folder. */
juce::MemoryBlock goldenChunk (const juce::String& name, const juce::MemoryBlock& made)
{
    auto golden = GoldenFiles::load (name);
    if (golden.isEmpty())
    {
        TestArtefacts::folder().getChildFile (name).replaceWithData (made.getData(), made.getSize());
        ADD_FAILURE() << name << " is missing";
    }
    return golden;
}

constexpr int sequencerRenderBlocks = 64;
} // namespace

TEST (SettingsGolden, DefaultEffectRecordsHoldWhatTheyHeld)
{
    KWCorvelAudioProcessor processor;
    expectSameAsGolden ("fx-records-default.txt", describeRecords (processor.fxData));
}

TEST (SettingsGolden, ControlSequencerStatesLoadToTheSameStateAndSound)
{
    for (int variant = 0; variant < 2; ++variant)
    {
        SCOPED_TRACE ("variant " + std::to_string (variant));
        const auto name = "saved-ctrlseq" + juce::String (variant);

        juce::MemoryBlock made;
        {
            KWCorvelAudioProcessor processor;
            setControlSequencer (processor, variant, true);
            made = savedState (processor);
        }

        const auto chunk = goldenChunk (name + ".chunk", made);
        if (chunk.isEmpty())
            continue;

        LoadedProcessor loaded (chunk);
        EXPECT_TRUE (loaded.processor.gateData.ctrlSeqPower);
        EXPECT_EQ (loaded.processor.fxData.mainFilterLane.load(), 2);
        EXPECT_EQ (loaded.processor.gateData.selectedPattern.load(), variant + 1);
        EXPECT_TRUE (savedState (loaded.processor) == chunk);
        const auto render = loaded.render (sequencerRenderBlocks);
        GoldenFiles::expectSameRender (name + ".f32", render);

        // The sequencer ran: it stepped and left the selected pattern's lanes in use.
        EXPECT_GE (loaded.processor.gateData.currentStep.load(), 0);
        EXPECT_FALSE (loaded.processor.gateData.getActiveLanes()[1].isEmpty());
    }
}

TEST (SettingsGolden, EffectSettingsLoadIntoTheSameRecords)
{
    juce::MemoryBlock made;
    {
        KWCorvelAudioProcessor processor;
        setEveryEffectField (processor);
        made = savedState (processor);
    }

    const auto chunk = goldenChunk ("saved-effects.chunk", made);
    if (chunk.isEmpty())
        return;

    LoadedProcessor loaded (chunk);
    EXPECT_TRUE (savedState (loaded.processor) == chunk);
    expectSameAsGolden ("fx-records-loaded.txt", describeRecords (loaded.processor.fxData));
    GoldenFiles::expectSameRender ("render-effects.f32", loaded.render (renderBlocks));
}
