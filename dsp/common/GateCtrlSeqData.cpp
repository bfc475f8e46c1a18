/*
 * Keeps a gate sequencer's patterns, lane ranges and lane probabilities in step with a value tree,
 * and hands them to the audio thread. Tree changes either write a setting at once or update
 * storedPatterns under writerLock, directly or from a short timer that reparses the tree.
 * Publishing then offers the whole set through patternHandover, and the patternChanged flag tells
 * the reader to take new lanes. On the reading side copyPatternLanes or installPatterns copies the
 * selected pattern's lanes into activeLanes, while probabilities are read from the handed-over set
 * itself.
 */
#include "dsp/common/GateCtrlSeqData.h"

#include "dsp/common/CtrlSeqFields.h"

#include <cmath>
#include <memory>

namespace
{
enum TimerIds
{
    selectedLanesTimer = 0,
    allPatternsTimer = 1,
    selectedProbabilitiesTimer = 2
};

// Starting a running timer again restarts its countdown, so a burst of property changes ends in
// one reparse.
constexpr int reparseDelayMs = 5;

constexpr GateCtrlSeqData::ProbabilityRow allLanesFire { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f,
                                                         1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f };

/** Range of a "lane_start_length" value, or false when the text is no such value or names
    a lane outside the table. */
bool parseRange (const juce::String& text, int& lane, juce::int64& start, juce::int64& end)
{
    // "3_16_8" gives lane 3, start 16 and end 24; the minus of a negative start stays with its
    // token.
    juce::StringArray tokens;
    tokens.addTokens (text, "_", "\"");

    if (tokens.size() != 3)
        return false;

    lane = tokens[0].getIntValue();
    if (! juce::isPositiveAndBelow (lane, GateCtrlSeqData::numLanes))
        return false;

    // Both numbers are limited before they are added, so the sum stays within two billion either
    // way. A negative length gives end = start, an empty range that readPatternLanes drops:
    // "4_10_-3" becomes 10 to 10.
    constexpr juce::int64 limit = 1000000000;
    start = juce::jlimit (-limit, limit, tokens[1].getLargeIntValue());
    const auto length = juce::jlimit (-limit, limit, tokens[2].getLargeIntValue());
    end = juce::jmax (start, start + length);
    return true;
}
} // namespace

GateCtrlSeqData::PatternSet::PatternSet() noexcept
{
    probability.fill (allLanesFire);
}

GateCtrlSeqData::GateCtrlSeqData (juce::UndoManager* sharedUndoManager, bool startsTimers)
    : KwDataModelBase (sharedUndoManager), timersAllowed (startsTimers)
{
}

void GateCtrlSeqData::startTimerIfAllowed (int timerId, int milliseconds)
{
    // Without timers a changed tree schedules no reparse; rebuildPatterns and adoptPatternsFrom
    // still bring lanes in.
    if (timersAllowed)
        startTimer (timerId, milliseconds);
}

GateCtrlSeqData::~GateCtrlSeqData()
{
    // Stopped here, while the members timerCallback works on still exist.
    for (int id : { selectedLanesTimer, allPatternsTimer, selectedProbabilitiesTimer })
        stopTimer (id);
}

void GateCtrlSeqData::valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property)
{
    const auto name = property.toString();

    if (name.startsWith ("G"))
    {
        // Only the pattern selected when the timer fires is reparsed, not the one selected now.
        startTimerIfAllowed (selectedLanesTimer, reparseDelayMs);
        return;
    }

    // The settings the editor's control-sequencer view writes. A key that is gone, as after
    // loading a state saved without it, means its default.
    if (changedTree == tree)
        if (const auto* field = CtrlSeqFields::fieldOfKey (name))
        {
            const auto& stored = changedTree.getProperty (property);
            applySetting (field->letter, stored.isVoid() ? field->defaultValue : static_cast<float> (static_cast<double> (stored)));
            return;
        }

    // "A6_l0".."A6_l9", "A6_m0".."A6_m5": probabilities of lanes 0..15 of the selected pattern.
    if (name.length() < 5 || (name[3] != 'l' && name[3] != 'm'))
        return;

    const auto last = name.getLastCharacter();
    // "A6_l7" is lane 7 and "A6_m3" is lane 13. A last character that is no digit gives -1, which
    // the range check below turns away.
    const int lane = (last >= '0' && last <= '9') ? static_cast<int> (last - '0') + (name[3] == 'm' ? 10 : 0) : -1;
    // Read once, so the value that is range-checked is also the one that indexes the table.
    const int pattern = selectedPattern;
    const auto probability = static_cast<double> (changedTree.getProperty (property));

    if (! juce::isPositiveAndBelow (lane, numLanes) || ! juce::isPositiveAndBelow (pattern, numPatterns)
        || ! std::isfinite (probability))
        return;

    // The lock spans the write and the publish, so no other writer's change comes between them.
    const juce::ScopedLock lock (writerLock);
    storedPatterns.probability[static_cast<size_t> (pattern)][static_cast<size_t> (lane)]
        = static_cast<float> (juce::jlimit (0.0, 1.0, probability));
    publishPatterns();
}

void GateCtrlSeqData::setParameter (const juce::String& identifier, float value)
{
    // A letter past ASCII names no setting.
    if (identifier.length() >= 3 && static_cast<uint32_t> (identifier[2]) < 0x80)
        applySetting (static_cast<char> (identifier[2]), value);
}

bool GateCtrlSeqData::isNumberKey (const juce::String& key) noexcept
{
    if (CtrlSeqFields::fieldOfKey (key) != nullptr)
        return true;

    if (key == "pattern" || key == "A6_a0")
        return true;

    // "prob12" counts; "prob" alone and "probX" do not.
    if (key.startsWith ("prob"))
        return key.length() > 4 && key.substring (4).containsOnly ("0123456789");

    // The lane probabilities of the selected pattern.
    return key.length() == 5 && key.startsWith ("A6_") && (key[3] == 'l' || key[3] == 'm') && key[4] >= '0' && key[4] <= '9';
}

void GateCtrlSeqData::applySetting (char letter, float value)
{
    // An unknown letter or a value that is not finite leaves the setting as it was.
    const auto* field = CtrlSeqFields::section.find (letter, 0);
    if (field == nullptr || ! std::isfinite (value))
        return;

    FieldTrees::write (field->kind, field->clampToRange, field->minimum, field->maximum, field->locate (*this), {}, value);

    if (field->rule == CtrlSeqFieldRule::selectsPattern)
    {
        // The lanes of all patterns are already in the set, so a new selection needs only its
        // probabilities read again. The flag goes up after the selection is written: a reader that
        // sees it also sees the new pattern number.
        startTimerIfAllowed (selectedProbabilitiesTimer, reparseDelayMs);
        patternChanged.store (true, std::memory_order_release);
    }
}

void GateCtrlSeqData::timerCallback (int timerId)
{
    // These timers repeat until stopped; stopping first makes each start fire once.
    stopTimer (timerId);
    const int pattern = selectedPattern;

    switch (timerId)
    {
        case selectedLanesTimer:
        {
            if (! juce::isPositiveAndBelow (pattern, numPatterns))
                return;

            const juce::ScopedLock lock (writerLock);
            readPatternLanes (pattern);
            publishPatterns();
            // Raised only after the publish. The reader clears the flag before it fetches the set,
            // so raising it earlier could use it up on the old lanes.
            patternChanged.store (true, std::memory_order_release);
            break;
        }

        case allPatternsTimer:
            rebuildPatterns();
            break;

        case selectedProbabilitiesTimer:
        {
            const auto root = tree.getChildWithName (probabilityRootType);

            // With no probability root the row keeps its values; with a root but no child for this
            // pattern, every lane goes to 1. rebuildPatterns differs there: it skips patterns
            // without a child.
            if (! juce::isPositiveAndBelow (pattern, numPatterns) || ! root.isValid())
                return;

            const juce::ScopedLock lock (writerLock);
            readProbabilityRow (pattern, root.getChildWithName ("ptrn" + juce::String (pattern + 1)));
            // No flag is needed, as getActiveProbabilities reads the published set without a copy.
            publishPatterns();
            break;
        }

        default:
            break;
    }
}

void GateCtrlSeqData::rebuildPatterns()
{
    // Held throughout, so readers get all patterns in a single publish.
    const juce::ScopedLock lock (writerLock);

    for (int pattern = 0; pattern < numPatterns; ++pattern)
        readPatternLanes (pattern);

    if (const auto root = tree.getChildWithName (probabilityRootType); root.isValid())
    {
        for (int pattern = 0; pattern < numPatterns; ++pattern)
        {
            // Patterns without probabilities of their own keep the ones they have.
            const auto row = root.getChildWithName ("ptrn" + juce::String (pattern + 1));
            if (row.isValid())
                readProbabilityRow (pattern, row);
        }
    }

    publishPatterns();
    patternChanged.store (true, std::memory_order_release);
}

// Call with writerLock held. The lanes are emptied before the grid is looked up, so a pattern
// without a grid ends up with none.
void GateCtrlSeqData::readPatternLanes (int pattern)
{
    auto& lanes = storedPatterns.lanes[static_cast<size_t> (pattern)];
    for (auto& lane : lanes)
        lane.clear();

    const auto grid = tree.getChildWithName (gridTypePrefix + juce::String (pattern + 1));
    if (! grid.isValid())
        return;

    for (int i = 0; i < grid.getNumProperties(); ++i)
    {
        int lane = 0;
        juce::int64 start = 0, end = 0;

        if (! parseRange (grid.getProperty (grid.getPropertyName (i)).toString(), lane, start, end))
            continue;

        // The sequence position runs 0..maxSteps-1: a range it can never enter changes
        // nothing, and clipping a range to that span changes nothing either, so the
        // lane lists stay short and of fixed size.
        if (end <= start || end <= 0 || start >= maxSteps)
            continue;

        // A start below 0 is kept as -1, distinct from a range that begins on step 0: start -20
        // with length 30 is stored as -1 to 10.
        lanes[static_cast<size_t> (lane)].add ({ static_cast<int> (juce::jmax (start, juce::int64 { -1 })),
                                                 static_cast<int> (juce::jmin (end, juce::int64 { maxSteps })) });
    }
}

// Call with writerLock held. An absent property counts as 1, and a value that is not finite leaves
// its lane unchanged.
void GateCtrlSeqData::readProbabilityRow (int pattern, const juce::ValueTree& row)
{
    auto& probabilities = storedPatterns.probability[static_cast<size_t> (pattern)];

    for (int lane = 0; lane < numLanes; ++lane)
    {
        const juce::Identifier name ("prob" + juce::String (lane + 1));
        const auto value = row.isValid() && row.hasProperty (name) ? static_cast<double> (row.getProperty (name)) : 1.0;

        if (std::isfinite (value))
            probabilities[static_cast<size_t> (lane)] = static_cast<float> (juce::jlimit (0.0, 1.0, value));
    }
}

void GateCtrlSeqData::publishPatterns()
{
    // Patterns read from trees that a state load is about to replace would reach the audio
    // thread after the load's own: the load brings them, and the trees' follow once there.
    if (! isBehindALoad())
        patternHandover.publish (storedPatterns);
}

void GateCtrlSeqData::startFromPatternsOf (const GateCtrlSeqData& other)
{
    selectedPattern = other.selectedPattern.load();
    adoptPatternsFrom (other);
}

// Changes storedPatterns alone: the reader keeps its set until a later publish or install.
void GateCtrlSeqData::adoptPatternsFrom (const GateCtrlSeqData& other)
{
    // One lock at a time: models copy from each other both ways.
    auto patterns = std::make_unique<PatternSet>();
    {
        const juce::ScopedLock otherLock (other.writerLock);
        *patterns = other.storedPatterns;
    }

    const juce::ScopedLock lock (writerLock);
    storedPatterns = *patterns;
}

void GateCtrlSeqData::replayLoadedTree()
{
    // As a load brings them: the settings it lacks go to their defaults, then its keys in order.
    for (const auto& field : CtrlSeqFields::settings)
        if (! tree.hasProperty (FieldTrees::keyOf (CtrlSeqFields::section.prefix, field.letter, field.valueDigit())))
            applySetting (field.letter, field.defaultValue);

    replayTree();
}

GateCtrlSeqData::Sequence GateCtrlSeqData::reservePatternSequence()
{
    // Publishers hold the same lock, so the number falls wholly before or after each of their
    // publishes.
    const juce::ScopedLock lock (writerLock);
    return patternHandover.reserveSequence();
}

void GateCtrlSeqData::copySettingsFrom (const GateCtrlSeqData& other) noexcept
{
    // The cast is there because locate is called on a mutable model. The selection is copied
    // without raising patternChanged, so activeLanes stay as they are until installPatterns or the
    // next flag.
    auto& source = const_cast<GateCtrlSeqData&> (other);
    for (const auto& field : CtrlSeqFields::settings)
        field.locate (*this).copyFrom (field.locate (source));
}

void GateCtrlSeqData::installPatterns (const PatternSet& patterns, Sequence sequence) noexcept
{
    // When the hand-over declines the set, the lanes in use stay.
    if (patternHandover.install (patterns, sequence))
        takeLanesOf (selectedPattern);
}

void GateCtrlSeqData::takeLanesOf (int pattern) noexcept
{
    if (juce::isPositiveAndBelow (pattern, numPatterns))
    {
        // Lanes and pattern number change together, so the probabilities looked up belong to the
        // lanes in use. A pattern out of range leaves both as they were.
        activeLanes = patternHandover.read().lanes[static_cast<size_t> (pattern)];
        activePattern = pattern;
    }
}

void GateCtrlSeqData::copyPatternLanes() noexcept
{
    // The flag first: its acquire makes the hand-over that preceded it visible to update().
    const bool changed = patternChanged.exchange (false, std::memory_order_acquire);
    // Runs even without the flag, since probability changes are published without one.
    patternHandover.update();

    if (changed)
        takeLanesOf (selectedPattern);
}

const GateCtrlSeqData::ProbabilityRow& GateCtrlSeqData::getActiveProbabilities() const noexcept
{
    // Until a pattern's lanes have been taken, every lane has probability 1. Later the reference
    // points into the set being read, so fetch it again after copyPatternLanes or installPatterns.
    if (activePattern < 0)
        return allLanesFire;

    return patternHandover.read().probability[static_cast<size_t> (activePattern)];
}
