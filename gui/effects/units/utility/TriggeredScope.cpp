/*
 * Turns a stream of samples into a scrolling, triggered trace in two stages. The timer moves
 * samples from the source into each channel's queue and asks for a repaint; paint then empties the
 * queues into rings of pixel columns and rebuilds the trace path from them. Both stages run on the
 * message thread, so the pending flag and the rings need no lock. Installing a changed path causes
 * one more paint, which ends once the path stays the same.
 */
#include "gui/effects/units/utility/TriggeredScope.h"

#include "base/BufferCache.h"
#include "core/ScopeSampleFifo.h"

#include <cmath>

namespace
{
// The scope stream is mono.
constexpr int sourceChannels = 1;

// A ring index for any offset, negative or past the end.
int wrapToRing (int index) noexcept
{
    // C++ keeps the sign of the dividend in %, hence the second step: -3 gives -3, then 4093,
    // while 4097 gives 1.
    return ((index % TriggeredScope::ringSize) + TriggeredScope::ringSize) % TriggeredScope::ringSize;
}

/** Gives a pooled buffer back however the pass that took it ends. */
struct PooledBuffer
{
    PooledBuffer (BufferCache& c, int numChannels, int numSamples)
        : cache (c), entry (c.getBuffer (numChannels, numSamples))
    {
    }

    // Runs on the early break in timerCallback too, so the entry goes back on each way out.
    ~PooledBuffer() { cache.releaseBuffer (entry); }

    BufferCache& cache;
    CachedBuffer* entry;

    JUCE_DECLARE_NON_COPYABLE (PooledBuffer)
};
} // namespace

TriggeredScope::Channel::Channel()
    : averageRing (ringSize, 0.0f), minimumRing (ringSize, 0.0f), maximumRing (ringSize, 0.0f), scratch (queueSize, 0.0f)
{
    // AudioBuffer does not clear its memory when it allocates.
    queueBuffer.clear();
}

TriggeredScope::TriggeredScope (ScopeSampleFifo* sampleSource) : source (sampleSource)
{
    channels.push_back (std::make_unique<Channel>());

    // Only the alpha of these colours matters to drawTraces: a fully transparent one hides its
    // channel. The colour seen is the trace's fill.
    for (int i = 0; i < maxTraceColours; ++i)
        setColour (traceColourId + i, juce::Colours::white);

    startTimer (timerMs);

    addAndMakeVisible (background);
    background.toBack();
    addAndMakeVisible (trace);
    trace.setFill (juce::Colour (0xfffaca55));
}

TriggeredScope::~TriggeredScope()
{
    stopTimer();
    // The drawables are members, so they are detached here, not deleted.
    background.removeAllChildren();
    removeAllChildren();
    channels.clear();
}

void TriggeredScope::enablementChanged()
{
    trace.setVisible (isEnabled());
}

void TriggeredScope::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);

    if (needsProcessing)
    {
        // Cleared before the work; the next queued block sets it again.
        needsProcessing = false;
        processPendingSamples();
    }

    drawTraces();
}

void TriggeredScope::resized()
{
    buildBackground();
}

void TriggeredScope::timerCallback()
{
    if (source == nullptr)
        return;

    auto& cache = *BufferCache::getInstance();

    // The count is read afresh on each pass, so samples that arrive meanwhile are taken too. With
    // 1200 waiting and none arriving, the passes take 512, 512 and 176.
    for (int ready = source->getNumReady(); ready > 0; ready = source->getNumReady())
    {
        const int n = juce::jmin (ready, maxBlock);
        const PooledBuffer pooled (cache, sourceChannels, n);
        // Wraps the pooled memory without copying, so that the block has exactly n samples
        // whatever the size of the entry.
        juce::AudioBuffer<float> view (pooled.entry->buffer.getArrayOfWritePointers(), sourceChannels, n);
        view.clear();

        // Nothing read (the stream is being resized): the next tick tries again, rather than
        // spinning on samples that cannot be read now.
        if (! source->readBlock (view, n))
            break;

        queueBlock (view);
        repaint();
    }
}

void TriggeredScope::queueBlock (const juce::AudioBuffer<float>& block)
{
    const int n = block.getNumSamples();
    const int count = juce::jmin (block.getNumChannels(), static_cast<int> (channels.size()));

    for (int i = 0; i < count; ++i)
    {
        auto& channel = *channels[static_cast<size_t> (i)];

        // A block that does not fit whole is dropped whole.
        if (n > channel.sampleQueue.getFreeSpace())
            continue;

        // The write may wrap past the end of the queue, hence two parts. AbstractFifo keeps one
        // slot free, so at most 32767 samples wait. While nothing is painted the queue fills and
        // later blocks are dropped, so the oldest samples are the ones kept.
        const auto scope = channel.sampleQueue.write (n);
        if (scope.blockSize1 > 0)
            channel.queueBuffer.copyFrom (0, scope.startIndex1, block, i, 0, scope.blockSize1);
        if (scope.blockSize2 > 0)
            channel.queueBuffer.copyFrom (0, scope.startIndex2, block, i, scope.blockSize1, scope.blockSize2);
    }

    needsProcessing = true;
}

void TriggeredScope::processPendingSamples()
{
    const int samplesPerColumn = static_cast<int> (juce::jmax (samplesPerPixel, 1.0f));

    for (auto& owned : channels)
    {
        auto& channel = *owned;
        const int ready = channel.sampleQueue.getNumReady();
        if (ready <= 0)
            continue;

        {
            // The scoped read frees the queue space when this block closes, after both parts are
            // in scratch. Scratch is as long as the queue, so any ready count fits.
            const auto scope = channel.sampleQueue.read (ready);
            const float* queued = channel.queueBuffer.getReadPointer (0);
            std::copy_n (queued + scope.startIndex1, scope.blockSize1, channel.scratch.begin());
            std::copy_n (queued + scope.startIndex2, scope.blockSize2, channel.scratch.begin() + scope.blockSize1);
        }

        for (int s = 0; s < ready; ++s)
        {
            const float x = channel.scratch[static_cast<size_t> (s)];
            if (x < channel.pixelMin)
                channel.pixelMin = x;
            if (x > channel.pixelMax)
                channel.pixelMax = x;
            channel.pixelSum += x;
            ++channel.pixelCount;

            // Counts down to the end of the column. The first column takes the initial 32 samples,
            // later ones 4; a column left unfinished carries over to the next call. Samples 0,
            // 0.4, 0.8 and 0.4 give average 0.4, minimum 0 and maximum 0.8.
            if (--channel.samplesLeft > 0)
                continue;

            const auto column = static_cast<size_t> (channel.writeIndex);
            channel.averageRing[column] = channel.pixelSum / static_cast<float> (channel.pixelCount);
            channel.minimumRing[column] = channel.pixelMin;
            channel.maximumRing[column] = channel.pixelMax;
            // Extremes far outside the audio range, so that the next column's first sample
            // replaces both.
            channel.pixelMax = -999999.0f;
            channel.pixelMin = 999999.0f;
            channel.pixelSum = 0.0f;
            // The index names the next column to write, so the newest finished one lies just
            // before it.
            channel.writeIndex = (channel.writeIndex + 1) % ringSize;
            channel.samplesLeft += samplesPerColumn;
            channel.pixelCount = 0;
        }
    }
}

int TriggeredScope::findTrigger() const
{
    // Leaves a full width of columns up to the newest one. With writeIndex 100 and width 300 the
    // search starts at -200, which wraps to 3896.
    const int start = wrapToRing (channels.front()->writeIndex - getWidth());
    const auto count = static_cast<float> (channels.size());

    int idx = start;
    // Visits each ring column at most once, so the search ends even on silence.
    for (int n = 0; n < ringSize; ++n)
    {
        const int prev = idx == 0 ? ringSize - 1 : idx - 1;
        float before = 0.0f, after = 0.0f;
        for (const auto& channel : channels)
        {
            before += channel->minimumRing[static_cast<size_t> (prev)];
            after += channel->maximumRing[static_cast<size_t> (idx)];
        }

        // A crossing needs the earlier column's minimum at or below the level and the later
        // column's maximum above it, both averaged over the channels. With level 0, -0.2 followed
        // by 0.1 triggers; an all-zero ring does not, as 0 is not above 0.
        if (triggerLevel >= before / count && after / count > triggerLevel)
            return idx;

        idx = prev;
    }

    return start;
}

void TriggeredScope::drawTraces()
{
    // One point per ring column at most: a wider display repeats no column.
    const int points = juce::jmin (juce::jmax (getWidth() - 2, 0), ringSize);
    const auto span = static_cast<float> (juce::jmax (getHeight() - 2, 0));
    const int column =
        wrapToRing (findTrigger() - juce::roundToInt (static_cast<float> (points) * triggerPosition));
    const float scale = verticalZoom * 0.5f;

    juce::Path path;
    for (size_t i = 0; i < channels.size(); ++i)
    {
        if (findColour (traceColourId + static_cast<int> (i)).getAlpha() == 0)
            continue;

        const auto& ring = channels[i]->averageRing;
        for (int k = 0; k < points; ++k)
        {
            // Maps +1 to the top and -1 to the bottom: at zoom 1 and span 100, the values 1, 0 and
            // -1 give 0, 50 and 100. Larger zooms may run past the edges, as nothing is clamped.
            float y = (1.0f - (ring[static_cast<size_t> ((column + 1 + k) % ringSize)] * scale + 0.5f)) * span;
            // Keeps a NaN sample from putting an invalid coordinate into the path.
            if (std::isnan (y))
                y = 0.0f;

            if (k == 0)
                path.startNewSubPath (static_cast<float> (k), y);
            else
                path.lineTo (static_cast<float> (k), y);
        }
    }

    // The line is turned into an outline because the drawable shows it through its fill.
    juce::Path stroked;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, path);

    // Installing the same outline again would ask for another paint, and so on forever.
    if (stroked != trace.getPath())
        trace.setPath (std::move (stroked));
}

void TriggeredScope::buildBackground()
{
    background.removeAllChildren();

    const auto w2 = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto h2 = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    juce::Path facePath;
    facePath.addRoundedRectangle (1.0f, 1.0f, w2, h2, 4.0f, 4.0f, true, true, true, true);
    face.setPath (facePath);
    face.setFill (juce::Colour (0xff161616));

    juce::Path lines;
    // Nine lines each way cut the face into tenths: a height of 200 puts them at 20, 40 and so on
    // up to 180.
    for (int i = 1; i <= 9; ++i)
    {
        const float y = static_cast<float> (i) * h2 * 0.1f;
        const float x = static_cast<float> (i) * w2 * 0.1f;
        lines.addLineSegment ({ 1.0f, y, w2 + 1.0f, y }, 0.5f);
        lines.addLineSegment ({ x, 1.0f, x, h2 + 1.0f }, 0.5f);
    }
    grid.setPath (lines);
    grid.setFill (juce::Colour (0xff3f3f3f));

    juce::Path outline;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, facePath);
    rim.setPath (outline);
    rim.setFill (juce::Colour (0xff000000));

    // Later children lie on top: the grid over the face, the rim over both.
    background.addAndMakeVisible (face);
    background.addAndMakeVisible (grid);
    background.addAndMakeVisible (rim);
}
