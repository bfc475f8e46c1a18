#pragma once

#include "base/FixedList.h"
#include "base/KwDataModelBase.h"
#include "base/TripleBuffer.h"

#include <array>
#include <atomic>
#include <juce_dsp/juce_dsp.h>

/** Steps start..end-1 of a control-sequencer lane (end exclusive). */
struct StepRange
{
    int start = 0;
    int end = 0;

    bool contains (int step) const noexcept { return start <= step && step < end; }
};

/** One lane of the control sequencer in the current block: its gate, and the sample at which
    it was decided anew (-1 when nothing happened on the lane in this block). */
struct LaneState
{
    int eventOffset = 0;
    bool gate = false;
};

/** Settings, patterns and transport of the control sequencer, fed by the "trigseq" tree.

    Twelve stored patterns hold per lane a list of step ranges and a firing probability.
    They are parsed on the message thread (timers, so that a burst of tree changes is read
    once) and handed to the audio thread as one complete fixed-capacity copy; the engine
    takes the newest copy in copyPatternLanes() without waiting or allocating. */
class GateCtrlSeqData : public KwDataModelBase,
                        public juce::MultiTimer
{
public:
    static constexpr int numLanes = 16;
    static constexpr int numPatterns = 12;
    static constexpr int maxSteps = 32;
    /** Ranges of one lane beyond this are dropped; a grid of 32 steps needs at most 16. */
    static constexpr int maxRangesPerLane = 32;

    using LaneRanges = FixedList<StepRange, maxRangesPerLane>;
    using LaneSet = std::array<LaneRanges, numLanes>;
    using ProbabilityRow = std::array<float, numLanes>;
    using LaneStates = std::array<LaneState, numLanes>;

    /** Everything the engine reads of the stored patterns. */
    struct PatternSet
    {
        PatternSet() noexcept;

        std::array<LaneSet, numPatterns> lanes {};
        std::array<ProbabilityRow, numPatterns> probability {};
    };

    /** A model that decodes a state load off the message thread starts no timers: it reads the
        patterns only when asked (rebuildPatterns). */
    explicit GateCtrlSeqData (juce::UndoManager* sharedUndoManager, bool startsTimers = true);
    ~GateCtrlSeqData() override;

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    /** A setting, chosen by the key's character at position 2 (its letter in the settings'
        table, dsp/common/CtrlSeqFields). */
    void setParameter (const juce::String& identifier, float value) override;

    /** Whether a key of the sequencer's tree or of its children is one this reads as a number:
        the settings of the table, the probabilities "A6_l0".."A6_m9" and "prob1".."prob16"
        of the pattern rows, "A6_a0" and "pattern". Lane names and lane ranges are text. */
    static bool isNumberKey (const juce::String& key) noexcept;

    /** 0: re-read the selected pattern's lanes; 1: rebuildPatterns; 2: re-read the selected
        pattern's probabilities. Each is one-shot. */
    void timerCallback (int timerId) override;

    /** Re-reads all twelve patterns from the tree (after a state load or a pattern copy). */
    void rebuildPatterns();

    /** Message thread: the stored patterns as last parsed. */
    const PatternSet& getStoredPatterns() const noexcept { return storedPatterns; }

    /** A model that decodes a state load: starts from another model's stored patterns and
        selected pattern, as the model it loads into holds them (a pattern without
        probabilities of its own in the state keeps those it has). */
    void startFromPatternsOf (const GateCtrlSeqData& other);

    /** Message thread: the stored patterns of a model that decoded a state load. */
    void adoptPatternsFrom (const GateCtrlSeqData& other);

    /** Reads the attached tree as a load writes it: the settings it lacks at their defaults
        (a key a load removes means its default), then every key in the tree's order. */
    void replayLoadedTree();

    using Sequence = TripleBuffer<PatternSet>::Sequence;

    /** The number under which a state load hands its patterns over with the rest of the state
        (installPatterns); patterns handed over later are newer. Any thread but the audio thread. */
    Sequence reservePatternSequence();

    /** Audio thread: takes every setting of another model (a state load decoded elsewhere);
        the transport, the lanes' states and the patterns stay. */
    void copySettingsFrom (const GateCtrlSeqData& other) noexcept;

    /** Audio thread, after copySettingsFrom: takes a state load's patterns and the lanes of its
        selected pattern. */
    void installPatterns (const PatternSet& patterns, Sequence sequence) noexcept;

    // Audio thread, in the control-sequencer step ------------------------------------

    /** Takes the newest patterns handed over; when the pattern changed (and is not 12,
        which keeps the lanes in use), copies its lanes into the lanes in use. */
    void copyPatternLanes() noexcept;

    /** The lanes in use, as taken by the last copyPatternLanes(). */
    const LaneSet& getActiveLanes() const noexcept { return activeLanes; }

    /** The probabilities of the pattern whose lanes are in use (all 1.0 before any). */
    const ProbabilityRow& getActiveProbabilities() const noexcept;

    void setLaneStates (const LaneStates& states) noexcept { laneStates = states; }

    /** The state of lane 1..16; any other number gives an idle lane {-1, false}. */
    LaneState getLaneState (int laneNumber) const noexcept
    {
        // Inline: every unit asks it every block, mostly with a lane number already known to be in range.
        if (laneNumber < 1 || laneNumber > numLanes)
            return { -1, false };

        return laneStates[static_cast<size_t> (laneNumber - 1)];
    }

    // Transport, written by the main engine on the audio thread, read by displays.
    RelaxedAtomic<double> hostPosition { 0.0 };
    RelaxedAtomic<float> hostTempo { 120.0f };
    RelaxedAtomic<float> inverseTempo { 1.0f / 120.0f };
    RelaxedAtomic<bool> hostPlaying { false };

    /** Pattern in use, 0..11; 12 keeps the lanes in use. */
    RelaxedAtomic<int> selectedPattern { 0 };

    /** The lanes of the selected pattern must be taken over before the next step. Set with
        release after the patterns are handed over; taken by copyPatternLanes with acquire. */
    std::atomic<bool> patternChanged { true };

    /** The control sequencer runs; when off every unit ignores its lane. */
    RelaxedAtomic<bool> ctrlSeqPower { false };
    RelaxedAtomic<bool> syncToHost { true };
    RelaxedAtomic<int> clockType { 0 };          // 0 straight, 1 triplet, 2 dotted
    RelaxedAtomic<int> syncRateIndex { 11 };     // 0..14
    RelaxedAtomic<float> freeRate { 0.5f };
    RelaxedAtomic<float> swing { 0.0f };         // -1..1
    RelaxedAtomic<int> lastStepIndex { 15 };     // steps minus 1

    /** Position in the sequence at the last step change, written by the engine. */
    RelaxedAtomic<int> currentStep { -1 };

    /** Written by the engine every block, read by the units later in the same block. */
    LaneStates laneStates {};

    /** View of the mono side-chain block that the envelope followers read. */
    juce::dsp::AudioBlock<float> sideChainBlock;

    static constexpr const char* gridTypePrefix = "gridptrn";
    static constexpr const char* probabilityRootType = "probptrn";

private:
    void applySetting (char letter, float value);
    void startTimerIfAllowed (int timerId, int milliseconds);
    void readPatternLanes (int pattern);
    void readProbabilityRow (int pattern, const juce::ValueTree& row);
    void publishPatterns();

    const bool timersAllowed;
    PatternSet storedPatterns;
    TripleBuffer<PatternSet> patternHandover;
    juce::CriticalSection writerLock;

    LaneSet activeLanes {};
    int activePattern = -1;

    void takeLanesOf (int pattern) noexcept;
};
