#pragma once

#include "base/KwDataModelBase.h"
#include "dsp/modulation/EnvfUnitRecord.h"
#include "dsp/modulation/GateSeqUnitRecord.h"
#include "dsp/modulation/LfoUnitRecord.h"
#include "dsp/modulation/MacroControlRecord.h"
#include "dsp/modulation/MathUnitRecord.h"
#include "dsp/modulation/ModFields.h"
#include "dsp/modulation/RndUnitRecord.h"
#include "dsp/modulation/ShaperUnitData.h"
#include "dsp/modulation/StepSeqUnitRecord.h"
#include "dsp/modulation/TwodLfoUnitRecord.h"
#include "dsp/modulation/XyUnitRecord.h"

#include <array>
#include <atomic>
#include <vector>

/** Parameter records of the modulation rack, fed by the "modmain" tree.

    Keys are decoded by character position: "M_", a kind letter (A..J units, Z the rack),
    a unit digit, "_", a parameter letter and a final digit (slot of a modulatable value or
    index of an array entry). Each kind keeps one record more than it has units; keys that
    name no record or no field are ignored without a report.

    Thread use: setters run on the message thread; engines read the records at the start of
    a block. The rack order stays on the message thread: the rack host builds its engines
    from it there (onRackOrderChanged) and hands them to the audio thread itself. */
class ModDataHandler : public KwDataModelBase
{
public:
    static constexpr int numModChannels = 56;
    static constexpr int numRackUnits = 56;

    explicit ModDataHandler (juce::UndoManager* sharedUndoManager);
    ~ModDataHandler() override;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    /** A unit tree that joins the rack (a load, the undo of a deletion) is replayed, so the
        records hold what the tree holds, after it got the defaults it lacks (fillUnitTree; not
        during undo or redo); one that leaves it takes its unit's records back to their
        defaults, so a unit added again later never runs the old unit's settings. */
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;

    /** Sets the records of the unit whose tree type is unitType ("M_A0_", the macro units
        "M_H0_" and "M_H4_" with their four controls) to their defaults; other names do nothing. */
    void resetUnitRecords (const juce::String& unitType);

    // One setter per kind letter; each takes the whole key and the value.
    void setLfoParameter (const juce::String& key, float value);
    void setRndParameter (const juce::String& key, float value);
    void setEnvfParameter (const juce::String& key, float value);
    void setXyParameter (const juce::String& key, float value);
    void setStepSeqParameter (const juce::String& key, float value);
    void setShaperParameter (const juce::String& key, float value);
    void setTwodLfoParameter (const juce::String& key, float value);
    void setMacroParameter (const juce::String& key, float value);
    void setGateSeqParameter (const juce::String& key, float value);
    void setMathParameter (const juce::String& key, float value);
    /** "a": rack power; "b": the chain string, read from the bound tree and decoded. */
    void setRackParameter (const juce::String& key, float value);

    /** Decodes rackString ("MOD:" and tokens of unit index + 1 followed by a flag digit) into
        the rack order and tells the rack (onRackOrderChanged). The units' trees are filled
        (fillUnitTrees) unless undo or redo is under way: it brings the trees back itself. */
    void parseRackString();

    /** The unit indexes a chain string names, in its order. A token that names no unit (text,
        a code outside the rack) is skipped, as is a unit named twice. */
    static std::vector<int> rackOrderOf (const juce::String& chain);

    /** The name of a unit's tree, its key prefix ("M_A3_"; the second macro unit's is that of
        its first control, "M_H4_"), or "" for an index without a unit. */
    static juce::String unitTreeName (int unitIndex);

    /** Gives every unit of the rack tree's chain string whose kind has its defaults in a table
        (ModFields::kindDefaults) its tree, and writes the defaults it lacks, without undo: the
        trees hold every setting from the moment the unit is in the rack, whoever put it there
        (a load, a host, the editor). Returns whether it wrote anything. */
    static bool fillUnitTrees (juce::ValueTree rackTree);

    /** Writes into the tree of a unit whose kind has its defaults in a table the defaults that
        neither it nor the rack tree holds; returns whether it wrote anything. */
    static bool fillUnitTree (const juce::ValueTree& rackTree, juce::ValueTree unitTree);

    /** Whether the rack reads a key of its tree or of a unit tree (a shaper's curve included)
        as a number: every key of a unit kind or of the rack ("M_", A..J or Z, digit, "_",
        letter...) except the macro controls' labels ("M_H0_g0", written as text) and the chain
        string. Any other key is not one of the rack's and is not taken for a number. */
    static bool isNumberKey (const juce::String& key) noexcept;

    /** Replays every property of a tree and its descendants, depth first (after a state load). */
    void resendTree (juce::ValueTree treeToReplay);

    /** Rebuilds the four shaper curves from the "editorvt" children of a loaded tree. */
    void restoreEditorViews (juce::ValueTree loadedTree);

    /** Audio thread, at the start of a block: takes every unit setting and the rack power of
        another model (a state load decoded elsewhere) at once, without allocating; the
        polarities are read anew. Curves travel apart (ShaperUnitData::installPoints), the rack
        order with the rack's engines. */
    void copySettingsFrom (const ModDataHandler& other) noexcept;

    /** Message thread: the rack order, the chain string and the shaper curves of a model that
        decoded a state load (its engines reach the rack with the load). */
    void adoptRackAndCurvesFrom (const ModDataHandler& other);

    /** Passes the count of state loads on to the shaper curves too. */
    void followLoads (const LoadSerials* serials) noexcept override;

    /** Message thread: the unit indexes 0..55 of the rack in rack order. */
    std::vector<int> getRackOrderCopy() const;

    /** Audio thread: when a polarity setting changed, rebuilds sourcePolarity from the unit
        records. Returns true when it rebuilt. */
    bool updateSourcePolarity() noexcept;

    RelaxedAtomic<bool> rackPower { true };

    /** Length of the previous block; the rack holds each channel at its last value through
        it. The main engine sets it to 0 when the host loop is about to wrap. */
    RelaxedAtomic<int> previousBlockLength { 0 };

    std::array<LfoUnitRecord, 9> lfoUnits;
    std::array<TwodLfoUnitRecord, 5> twodLfoUnits;
    std::array<RndUnitRecord, 5> rndUnits;
    std::array<EnvfUnitRecord, 5> envfUnits;
    std::array<XyUnitRecord, 5> xyUnits;
    std::array<StepSeqUnitRecord, 5> stepSeqUnits;
    std::array<ShaperUnitData, 5> shaperUnits;
    std::array<MacroControlRecord, 9> macroControls;
    std::array<GateSeqUnitRecord, 5> gateSeqUnits;
    std::array<MathUnitRecord, 5> mathUnits;

    /** Set with every polarity change; the processor's timer clears it and tells the editor. */
    RelaxedAtomic<bool> polarityChanged { true };

    /** One entry per modulation channel: the channel carries a bipolar signal. Written on the
        audio thread by updateSourcePolarity. */
    std::array<RelaxedAtomic<bool>, numModChannels> sourcePolarity {};

    /** Set by a new rack order and by the shown-macro-control count; the processor's timer
        clears it and refreshes its copy of the rack order. */
    RelaxedAtomic<bool> rackLayoutChanged { false };

    static constexpr const char* chainStringKey = "M_Z0_b0";

    /** The last chain string read from chainStringKey. */
    juce::String rackString;

    /** Host tempo in BPM, written by the main engine. */
    RelaxedAtomic<float> hostTempo { 120.0f };

    static constexpr const char* shaperPrefixes[4] { "M_F0_", "M_F1_", "M_F2_", "M_F3_" };

private:
    /** Writes a unit key of a kind whose fields are in a table into its unit's record, with the
        field's rule; keys that name no record or no field are ignored. */
    template <typename Record, size_t N>
    void decodeUnitKey (std::array<Record, N>& records, const FieldSection<ModField<Record>>& table,
                        const juce::String& key, float value) noexcept;

    /** Whether undo or redo is writing the trees: they come back whole, and may not be written into. */
    bool isReplayingHistory() const noexcept;

    void setPolarity (RelaxedAtomic<bool>& field, float value) noexcept;
    void markPolarityStale (bool notifyEditor) noexcept;

    /** Set after a polarity field is written (release), taken by the audio thread (acquire). */
    std::atomic<bool> polarityStale { true };

    std::vector<int> rackOrder;
    juce::CriticalSection rackOrderLock;
};

/** Whether a modulation source, named as a modulated parameter names it (0 none, c + 1 for
    bus channel c), carries a bipolar signal. Rows outside 1..56 give false. */
bool isSourceBipolar (const ModDataHandler& model, int sourceRow) noexcept;
