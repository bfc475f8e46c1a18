#include "dsp/modulation/KwShaperEngine.h"

#include "dsp/common/TensionCurve.h"
#include "dsp/common/TensionSegment.h"
#include "dsp/modulation/ModDataHandler.h"

#include <algorithm>

namespace
{
// The tension curve works on positions scaled to 0..1000.
constexpr float curveScale = 1000.0f;
} // namespace

float signedSmoothstep (float x) noexcept
{
    const float a = std::abs (x);
    const float y = 3.0f * x * x - 2.0f * a * a * a;
    return x < 0.0f ? -y : y;
}

KwShaperEngine::KwShaperEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, slowNoteClock),
      record (recordOf (model->shaperUnits, instanceToUse))
{
}

KwShaperEngine::~KwShaperEngine() = default;

void KwShaperEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareClock();
    smoother.prepare (spec);
    reset();
}

void KwShaperEngine::reset()
{
    phaseRamp.reset();
    smoother.reset();
    snapRamps();
}

void KwShaperEngine::updateParameters (int numSamples) noexcept
{
    setSmoothing (smoother, juce::jlimit (1.0e-7f, almostOne, modulated (record.smoothing, numSamples, 2)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.outputLevel, numSamples, 2)));
}

KwShaperEngine::Segment KwShaperEngine::segmentAt (const ShaperUnitData::PointList& points, float x) noexcept
{
    // The segment starts at the last point at or before x (the list is sorted by x).
    const auto* next = std::upper_bound (points.begin(), points.end(), x,
                                         [] (float phase, const CurvePoint& p) { return phase < p.x; });
    const auto& first = points[0];
    Segment segment;

    if (next == points.begin())
    {
        // Before the first point the curve stays at its level, where the last segment ended.
        segment = { 0.0f, first.level, first.x, first.level, 0.0f };
    }
    else
    {
        const auto& start = *(next - 1);
        const bool last = next == points.end();
        segment.startX = start.x;
        segment.startLevel = start.level;
        segment.endX = last ? 1.0f : next->x;
        segment.endLevel = last ? first.level : next->level;

        // Curvature beyond +-1 would divide by zero in the tension curve.
        segment.tension = signedSmoothstep (juce::jlimit (-1.0f, 1.0f, start.curvature));
    }

    return segment;
}

void KwShaperEngine::renderCurve (float* samples, int numSamples) noexcept
{
    record.updateWorkingPoints();
    const auto& points = record.getWorkingPoints();

    if (points.size() < 2)
        return;

    const auto curveOf = [] (const Segment& s)
    {
        return TensionSegment (curveScale * s.startX, s.startLevel, curveScale * s.endX, s.endLevel, s.tension);
    };

    auto segment = segmentAt (points, samples[0]);
    auto curve = curveOf (segment);
    float previous = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];

        // Past the segment's end, or wrapped round to the start of the cycle: find the new one.
        if (x > segment.endX || previous > x)
        {
            segment = segmentAt (points, x);
            curve = curveOf (segment);
        }

        previous = x;

        // A segment found for x ends at or after it; one that would not is stretched to x.
        const float value = x <= segment.endX
                                ? curve.at (curveScale * x)
                                : tensionCurve (curveScale * x, curveScale * segment.startX, segment.startLevel,
                                                curveScale * x, segment.endLevel, segment.tension);
        samples[i] = juce::jlimit (0.0f, 1.0f, value);
    }
}

void KwShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channel = startBlock (record, static_cast<int> (context.getOutputBlock().getNumSamples()));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    updateParameters (n);
    followHost (record.freeRate);

    phaseRamp.process (channel, n);
    displayPosition = samples[n - 1];
    renderCurve (samples, n);

    finishOutput (smoother, channel, record.bipolar);

    finishBlock (channel, record.lane);
}

void KwShaperEngine::publishState()
{
    record.displayOutput = displayPosition;
}
