// The rack's display values published once per host block (after its last piece) instead of
// after every piece: what the display reads after a block is what it read before.

#include "tests/dsp/modulation/FullModRack.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <gtest/gtest.h>
#include <vector>

namespace
{
/** Every display value of every unit record, in one list; the random units' only when asked
    (two processors seed them apart). */
std::vector<float> displayValues (const ModDataHandler& model, bool random = true)
{
    std::vector<float> values;
    for (const auto& unit : model.lfoUnits)
        values.insert (values.end(), { unit.displayPhase.load(), unit.displayOutput.load() });
    for (const auto& unit : model.rndUnits)
        if (random)
            values.insert (values.end(), { unit.displayPhase.load(), unit.displayOutput.load() });
    for (const auto& unit : model.envfUnits)
        values.push_back (unit.displayEnvelope.load());
    for (const auto& unit : model.xyUnits)
        values.insert (values.end(), { unit.displayX.load(), unit.displayY.load() });
    for (const auto& unit : model.shaperUnits)
        values.push_back (unit.displayOutput.load());
    for (const auto& unit : model.twodLfoUnits)
        values.insert (values.end(), { unit.displayX.load(), unit.displayY.load() });
    for (const auto& unit : model.gateSeqUnits)
        values.push_back (static_cast<float> (unit.displayCell.load()));
    return values;
}

struct FullRackProcessor
{
    explicit FullRackProcessor (int blockSize) : buffer (3, blockSize)
    {
        FullModRack::configure (processor);
        FullModRack::playRoundALoop (processor, playHead);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    /** Runs blocks over 512 samples of a tone with a pulse on the side chain. */
    void run512()
    {
        for (int start = 0; start < 512; start += buffer.getNumSamples())
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, ++sample)
            {
                const auto tone = static_cast<float> (std::sin (0.03 * sample));
                buffer.setSample (0, i, 0.5f * tone);
                buffer.setSample (1, i, 0.4f * tone);
                buffer.setSample (2, i, (sample / 3000) % 2 == 0 ? 0.7f * tone : 0.05f * tone);
            }

            processor.processBlock (buffer, midi);
            playHead.advance (buffer.getNumSamples(), 48000.0);
        }
    }

    KWCorvelAudioProcessor processor;
    FakePlayHead playHead;
    juce::MidiBuffer midi;
    juce::AudioBuffer<float> buffer;
    int sample = 0;
};
} // namespace

// A host block of 512 samples runs in eight pieces; one of 64 is one piece. Both publish after
// the same last piece, so the display reads the same values after each 512 samples.
TEST (ModEngineHandlerPublish, TheDisplayReadsTheSameWhateverTheHostBlock)
{
    FullRackProcessor whole (512), pieces (64);
    const auto before = displayValues (whole.processor.modData, false);
    int moved = 0;

    for (int block = 0; block < 40; ++block)
    {
        whole.run512();
        pieces.run512();
        const auto shown = displayValues (whole.processor.modData, false);
        ASSERT_EQ (shown, displayValues (pieces.processor.modData, false)) << "block " << block;

        for (size_t i = 0; i < shown.size(); ++i)
            moved += shown[i] != before[i] ? 1 : 0;
    }

    EXPECT_GT (moved, 1000);
}

// Through the rack alone: a rack that leaves its display values to publishStates shows, after
// it, what a rack publishing after each piece shows.
TEST (ModEngineHandlerPublish, PublishingOncePerBlockShowsTheLastPiece)
{
    ModRackRig eachPiece, perBlock;
    perBlock.host.publishStatesPerBlock();

    for (auto* rig : { &eachPiece, &perBlock })
    {
        rig->setRack ({ 0, 3, 16, 28, 32, 48 });
        rig->set ("M_A0_k0", 0.7f);
        rig->set ("M_A3_k0", 0.45f);
        rig->play (0.0, 128.0f);
    }

    for (int block = 0; block < 12; ++block)
    {
        for (int piece = 0; piece < 8; ++piece)
        {
            eachPiece.run (64);
            perBlock.run (64);
        }

        perBlock.host.publishStates();
        EXPECT_EQ (displayValues (perBlock.modData), displayValues (eachPiece.modData)) << "block " << block;
    }
}
