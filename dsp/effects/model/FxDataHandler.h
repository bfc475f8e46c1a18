#pragma once

#include "base/FixedList.h"
#include "base/KwDataModelBase.h"
#include "dsp/effects/model/FxDelayRecords.h"
#include "dsp/effects/model/FxDistortionRecords.h"
#include "dsp/effects/model/FxDynamicsRecords.h"
#include "dsp/effects/model/FxFilterRecords.h"
#include "dsp/effects/model/FxModulationRecords.h"
#include "dsp/effects/model/FxReverbRecords.h"
#include "dsp/effects/model/FxUtilityAndTimeRecords.h"

/** The effect rack's chain order: effect types in rack order (0 the main filter). Unknown
    numbers pass through; the rack host skips them. */
using FxRackOrder = FixedList<int, 64>;

/** Parameter records of the effect rack, fed by the "fxmain" tree: one record per effect
    type 1..40, the main filter's control-sequencer lane, the rack power and the decoded
    chain order. Keys are decoded by character position ("F_", family letter, type digit,
    "_", parameter letter, slot digit last); keys outside the tables are ignored.

    Threads: the records are written on the message thread and read by the units at the
    start of a block. The chain string is decoded on the message thread when "F_Z0_b0"
    changes; the rack host builds its units from the order there (onRackOrderChanged) and
    hands them to the audio thread itself. */
class FxDataHandler : public KwDataModelBase
{
public:
    explicit FxDataHandler (juce::UndoManager* sharedUndoManager);
    ~FxDataHandler() override;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    /** The rack's own keys: "a" its power, "b" its chain string (read from the tree). */
    void setRackParameter (const juce::String& key, float value);

    /** Decodes the chain string ("FX:" then tokens of type + 1 and a minimise digit, each
        type once) into the order and tells the rack (onRackOrderChanged). Message thread only. */
    void parseRackString();

    /** Whether the rack reads a key of its tree or of a unit tree as a number: every key of an
        effect unit ("F_", family letter, digit, "_", letter...), of the main filter unit ("A0_")
        and of the rack ("F_Z0_") except the chain string. No effect unit stores text. Any other
        key is not one of the rack's and is not taken for a number. */
    static bool isNumberKey (const juce::String& key) noexcept;

    /** Feeds every property of the tree and of its descendants through the decoder, so the
        records follow a freshly loaded state. */
    void resendTree (juce::ValueTree treeToSend);

    /** The last decoded order and the chain string it came from (message thread). */
    const FxRackOrder& getRackOrder() const noexcept { return rackOrder; }
    const juce::String& getRackString() const noexcept { return rackString; }

    /** Audio thread, at the start of a block: takes the rack power, the main filter's lane and
        every field and lane of the effect types' tables (FxFields) from another model (a state
        load decoded elsewhere). */
    void copySettingsFrom (const FxDataHandler& other) noexcept;

    /** Calls f with the record of an effect type 1..40; false for any other type. */
    template <typename Function>
    bool visitRecord (int type, Function&& f);

    //==============================================================================
    RelaxedAtomic<bool> rackPower { true };        // "F_Z0_a0"

    /** The control sequencer's power, copied in by the main engine every block. */
    RelaxedAtomic<bool> ctrlSeqActive { false };

    /** Control-sequencer lane of the main filter unit ("A0_0"). */
    CtrlSeqLane mainFilterLane { 0 };

    DelayFxRecord simpleDelay;                     // 1  "F_B0_"
    GrainDelayFxRecord grainDelay;                 // 2  "F_B1_"
    ResoDelayFxRecord resoDelay;                   // 3  "F_B2_"
    ModDelayFxRecord modDelay;                     // 4  "F_B3_"
    MultiTapDelayFxRecord multiTapDelay;           // 5  "F_B4_"
    FilterDelayFxRecord filterDelay;               // 6  "F_B5_"
    ChorusFxRecord chorus;                         // 7  "F_C0_"
    TriChorusFxRecord triChorus;                   // 8  "F_C1_"
    VibratoFxRecord vibrato;                       // 9  "F_C2_"
    FlangerFxRecord flanger;                       // 10 "F_C3_"
    BbpFlangerFxRecord bbpFlanger;                 // 11 "F_C4_"
    PhaserFxRecord phaser;                         // 12 "F_C5_"
    TremoloPanFxRecord tremoloPan;                 // 14 "F_C7_"
    DualCombFxRecord dualComb;                     // 13 "F_C6_"
    BiquadFxRecord biquad;                         // 15 "F_D0_"
    LadderFxRecord ladder;                         // 16 "F_D1_"
    ThreeBandEqFxRecord threeBandEq;               // 17 "F_D2_"
    FormantFxRecord formant;                       // 18 "F_D3_"
    TiltEqFxRecord tiltEq;                         // 19 "F_D4_"
    LofiFxRecord lofi;                             // 20 "F_E0_"
    ClipperFxRecord clipper;                       // 21 "F_E1_"
    DriveFxRecord drive;                           // 22 "F_E2_"
    WavefolderFxRecord wavefolder;                 // 23 "F_E3_"
    PulseModFxRecord pulseMod;                     // 24 "F_E4_"
    PitchShifterFxRecord pitchShifter;             // 25 "F_F0_"
    FreqShifterFxRecord freqShifter;               // 26 "F_F1_"
    CompressorFxRecord compressor;                 // 27 "F_G0_"
    GateFxRecord gate;                             // 28 "F_G1_"
    EnvShaperFxRecord envShaper;                   // 29 "F_G2_"
    LimiterFxRecord limiter;                       // 30 "F_G3_"
    ReverbFxRecord reverb;                         // 31 "F_H0_"
    ModVerbFxRecord modVerb;                       // 32 "F_H1_"
    TremVerbFxRecord tremVerb;                     // 33 "F_H2_"
    UtilityFxRecord utility;                       // 34 "F_I0_"
    HaasFxRecord haas;                             // 35 "F_I1_"
    BassMonoFxRecord bassMono;                     // 36 "F_I2_"
    ScopeFxRecord scope;                           // 37 "F_I3_"
    TapeStopFxRecord tapeStop;                     // 38 "F_J0_"
    ReverseFxRecord reverse;                       // 39 "F_J1_"
    ReverseFxRecord repeat;                        // 40 "F_J2_"

    // Written by the main engine on the audio thread.
    RelaxedAtomic<float> hostTempo { 120.0f };
    RelaxedAtomic<float> inverseTempo { 1.0f / 120.0f };

    /** Effect type of a family letter and type digit, or -1 outside the families. */
    static int effectTypeFor (juce::juce_wchar family, juce::juce_wchar digit) noexcept;

private:
    /** Writes the control-sequencer lane of a type's unit (the scope has none). */
    void setLane (int type, float value) noexcept;
    /** The control-sequencer lane of an effect type's record; null for the scope, which has none. */
    CtrlSeqLane* laneOf (int type) noexcept;

    /** Whether a decoded key of the tremolo-pan unit changes what its waveform display draws:
        the display hears of edits, undo and loads through the record's displayChanged. */
    static bool changesTremoloPanPicture (juce::juce_wchar letter, const juce::String& key) noexcept;

    juce::String rackString;
    FxRackOrder rackOrder;
    const juce::Identifier rackStringId { "F_Z0_b0" };
};

template <typename Function>
bool FxDataHandler::visitRecord (int type, Function&& f)
{
    switch (type)
    {
        case 1: f (simpleDelay); return true;
        case 2: f (grainDelay); return true;
        case 3: f (resoDelay); return true;
        case 4: f (modDelay); return true;
        case 5: f (multiTapDelay); return true;
        case 6: f (filterDelay); return true;
        case 7: f (chorus); return true;
        case 8: f (triChorus); return true;
        case 9: f (vibrato); return true;
        case 10: f (flanger); return true;
        case 11: f (bbpFlanger); return true;
        case 12: f (phaser); return true;
        case 13: f (dualComb); return true;
        case 14: f (tremoloPan); return true;
        case 15: f (biquad); return true;
        case 16: f (ladder); return true;
        case 17: f (threeBandEq); return true;
        case 18: f (formant); return true;
        case 19: f (tiltEq); return true;
        case 20: f (lofi); return true;
        case 21: f (clipper); return true;
        case 22: f (drive); return true;
        case 23: f (wavefolder); return true;
        case 24: f (pulseMod); return true;
        case 25: f (pitchShifter); return true;
        case 26: f (freqShifter); return true;
        case 27: f (compressor); return true;
        case 28: f (gate); return true;
        case 29: f (envShaper); return true;
        case 30: f (limiter); return true;
        case 31: f (reverb); return true;
        case 32: f (modVerb); return true;
        case 33: f (tremVerb); return true;
        case 34: f (utility); return true;
        case 35: f (haas); return true;
        case 36: f (bassMono); return true;
        case 37: f (scope); return true;
        case 38: f (tapeStop); return true;
        case 39: f (reverse); return true;
        case 40: f (repeat); return true;
        default: return false;
    }
}
