/*
 * Turns a shaper curve stored as numbered point properties into a drawing and into the point list
 * the engine plays. The state tree is the source: dice, reset and presets write to it first, and
 * rebuildFromState then reads the points, redraws the curve and hands a copy to the engine. The
 * curve's path depends on the points and on the area set in resized; the frame's path depends on
 * that area and on the engine's bipolar flag. The static functions work on trees passed in, so
 * they need no panel.
 */
#include "gui/modulation/shaper/ShapeDispPanel.h"

#include "base/StateXmlReader.h"
#include "base/StateXmlWriter.h"
#include "dsp/common/TensionCurve.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "dsp/modulation/ModDataHandler.h"

#include <map>

namespace
{
// Point 3 is stored under the prefix plus "s_x3", "s_y3" and "s_c3". Passing no undo manager keeps
// curve edits out of the undo history.
void writePoint (juce::ValueTree& curve, const juce::String& unitPrefix, int number, double x, double level,
                 double curvature)
{
    const auto n = juce::String (number);
    curve.setProperty (unitPrefix + "s_x" + n, x, nullptr);
    curve.setProperty (unitPrefix + "s_y" + n, level, nullptr);
    curve.setProperty (unitPrefix + "s_c" + n, curvature, nullptr);
}
} // namespace

ShapeDispPanel::ShapeDispPanel (int shaperIndexToUse, ModDataHandler* data)
    : shaperIndex (shaperIndexToUse), engineData (data)
{
    jassert (shaperIndex >= 0 && shaperIndex < 4);

    frame.setFill (juce::Colour (0xff505050));
    curveShape.setFill (palette->shaperColour.brighter (0.2f));

    for (auto* layer : { &frame, &curveShape })
    {
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (layer);
    }
}

ShapeDispPanel::~ShapeDispPanel() = default;

ShaperUnitData* ShapeDispPanel::findRecord (ModDataHandler* engineData, int shaperIndex)
{
    // Null means there is no engine or no such shaper, so callers test the result. The record
    // stays owned by the engine data.
    if (engineData == nullptr || shaperIndex < 0 || shaperIndex >= 4)
        return nullptr;

    return &engineData->shaperUnits[static_cast<size_t> (shaperIndex)];
}

void ShapeDispPanel::attachToState (juce::ValueTree tree, const juce::String& unitPrefix)
{
    prefix = unitPrefix;
    curveTree = tree;
    rebuildFromState();
}

void ShapeDispPanel::rebuildFromState()
{
    // Two points of three values make six properties; a tree with fewer cannot hold a curve and is
    // filled with the default one.
    if (curveTree.isValid() && curveTree.getNumProperties() < 6)
        initialiseCurve();

    points = ShaperUnitData::readCurve (curveTree, prefix);
    // This fallback also covers an invalid tree. It changes only the list that is drawn and
    // played, not the tree.
    if (points.size() < 2)
        points = ShaperUnitData::defaultPoints();

    buildCurvePath();

    if (auto* shaper = findRecord (engineData, shaperIndex))
    {
        // The engine gets a copy, because points is needed again whenever a resize redraws the
        // curve.
        auto handed = points;
        shaper->setPoints (handed); // handed now holds the previous list, released here
    }
}

void ShapeDispPanel::initialiseCurve()
{
    ShaperUnitData::writeDefaultCurve (curveTree, prefix);
}

void ShapeDispPanel::resetCurve()
{
    initialiseCurve();
    rebuildFromState();
}

void ShapeDispPanel::randomiseCurve()
{
    random.setSeedRandomly();
    randomiseCurve (random);
}

// With a generator seeded by the caller the result is repeatable; the overload above seeds its own
// afresh.
void ShapeDispPanel::randomiseCurve (juce::Random& r)
{
    if (! curveTree.isValid())
        return;

    writeRandomCurve (curveTree, prefix, r);
    rebuildFromState();
}

void ShapeDispPanel::writeRandomCurve (juce::ValueTree curve, const juce::String& unitPrefix, juce::Random& r)
{
    if (! curve.isValid())
        return;

    // Old properties go first: a shorter new curve would otherwise keep the tail of a longer old
    // one.
    curve.removeAllProperties (nullptr);
    // The lambda hides the file's function of the same name, hence the :: in the call.
    const auto writePoint = [&curve, &unitPrefix] (int number, double x, double level, double curvature)
    { ::writePoint (curve, unitPrefix, number, x, level, curvature); };

    const int kind = r.nextInt (3);
    // The ranges bound the point count: 4 to 32 scattered points, 8 to 32 for teeth and 6 to 62
    // for steps.
    const int size = r.nextInt (kind == 1 ? 4 : 8);

    if (kind == 0)
    {
        // Scattered points, evenly spaced, each with its own level and bend.
        const int n = 4 * size + 4;
        // With n = 4 the points lie at 0, 0.25, 0.5 and 0.75; the closing segment covers the last
        // quarter back to the first level.
        const float step = 1.0f / static_cast<float> (n);
        float x = 0.0f;

        for (int j = 1; j <= n; ++j)
        {
            // Drawing into locals fixes the order of the random numbers; as call arguments their
            // order would be unspecified.
            const float level = r.nextFloat();
            const float curvature = (r.nextFloat() - 0.5f) * 2.0f;
            writePoint (j, x, level, curvature);
            x += step;
        }
    }
    else if (kind == 1)
    {
        // Teeth: falling (sub 0), rising (sub 1) or triangles (sub 2), M of them.
        const int m = 4 * size + 4;
        const float b = 1.0f / static_cast<float> (m);
        writePoint (1, 0.0, 0.0, 0.0);

        // Both choices hold for the whole curve, each true about 70% of the time. Bends then vary
        // within ±0.95 and peaks from 0.1 to 1; otherwise teeth are straight or of full height.
        const bool randomCurvature = r.nextFloat() > 0.3f;
        const bool randomLevel = r.nextFloat() > 0.3f;
        const int sub = r.nextInt (3);
        const auto curvature = [&] { return randomCurvature ? (r.nextFloat() - 0.5f) * 1.9f : 0.0f; };
        const auto level = [&] { return randomLevel ? 0.1f + 0.9f * r.nextFloat() : 1.0f; };
        float p = 0.0f;

        for (int t = 0; t < m; ++t)
        {
            // A point's curvature bends the segment that follows it, so it stays 0 where that
            // segment is vertical. With m = 4, rising teeth have peak and valley both at 0.25,
            // falling ones start with a peak at 0 and reach the valley at 0.25, and triangles peak
            // at 0.125.
            float peakCurvature = 0.0f;
            if (sub == 1)
                p += b;
            else if (sub == 2)
            {
                peakCurvature = curvature();
                p += b / 2.0f;
            }
            else
                peakCurvature = curvature();

            writePoint (2 * t + 2, p, level(), peakCurvature);

            float valleyCurvature = 0.0f;
            if (sub == 0)
                p += b;
            else if (sub == 2)
            {
                p += b / 2.0f;
                valleyCurvature = curvature();
            }
            else
                valleyCurvature = curvature();

            // The last tooth ends through the closing segment.
            if (t < m - 1)
                writePoint (2 * t + 3, p, 0.0, valleyCurvature);
        }
    }
    else
    {
        // Steps; the first and last share one level, so the cycle joins without a jump.
        const int n = 8 * size + 8;
        const float width = 2.0f / static_cast<float> (n);
        // One step fewer than fits, since the closing segment fills the last width. With n = 8
        // three steps cover 0 to 0.75, and the rest runs flat at the first level.
        const int steps = n / 2 - 1;
        const float first = r.nextFloat();
        float p = 0.0f;

        for (int t = 0; t < steps; ++t)
        {
            const float level = (t == 0 || t == steps - 1) ? first : r.nextFloat();
            writePoint (2 * t + 1, p, level, 0.0);
            p += width;
            // The next step starts at this same x with its own level, which makes the jump
            // vertical.
            writePoint (2 * t + 2, p, level, 0.0);
        }
    }
}

void ShapeDispPanel::applyDiceClick (int button)
{
    if (button == 0)
        randomiseCurve();
    else if (button == 1)
        resetCurve();
}

// Both paths depend on the area, so they are rebuilt last. An area 64 pixels wide gets 4 samples a
// pixel; one of 400 works out at 0.64 and is raised to 2.
void ShapeDispPanel::resized()
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float m = 0.07f * h;
    area = { m, m, juce::jmax (w - 2.0f * m, 0.0f), juce::jmax (h - 2.0f * m, 0.0f) };

    // A segment as wide as the whole area gets 256 samples, and never fewer than two a pixel:
    // steep bends drawn more coarsely stray more than a pixel from what plays.
    samplesPerPixel = juce::jmax (2.0f, 1.0f / juce::jmax (area.getWidth() / 256.0f, 0.00001f));
    strokeThickness = juce::jlimit (1.0f, 10.0f, area.getHeight() * 0.02f);

    buildFramePath();
    buildCurvePath();
}

void ShapeDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void ShapeDispPanel::enablementChanged()
{
    // isEnabled already answers for the parents.
    curveShape.setVisible (isEnabled());
}

// Nothing here watches the bipolar flag, so the owner has to call this again when it changes.
// Without an engine record only the rectangle is drawn.
void ShapeDispPanel::buildFramePath()
{
    juce::Path outline;
    const auto* shaper = findRecord (engineData, shaperIndex);

    if (shaper != nullptr && shaper->bipolar.load())
    {
        const float y = area.getY() + 0.5f * area.getHeight() - 0.25f;
        outline.addLineSegment ({ area.getX(), y, area.getRight(), y }, 0.5f);
    }

    outline.addRectangle (area);

    juce::Path stroked;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, outline);
    frame.setPath (stroked);
}

void ShapeDispPanel::buildCurvePath()
{
    // Before the first layout the area is empty, so a curve attached early is drawn once resized
    // calls this again. An early return leaves the previous path in place.
    if (area.getWidth() <= 10.0f || points.size() < 2)
        return;

    centreLine = buildCentreLine (points, area, samplesPerPixel, 512, 1024);

    juce::Path stroked;
    juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, centreLine);
    curveShape.setPath (stroked.createPathWithRoundedCorners (2.0f));
}

namespace
{
/** One segment from a point to (endX, endY), in coordinates relative to an area of height h. */
void appendSegment (juce::Path& path, const CurvePoint& from, float w, float h, float endX, float endY,
                    float samplesPerPixel, int maxSamples)
{
    // y grows downwards: level 1 is at 0, the top, and level 0 at h.
    const float startX = w * from.x, startY = h * (1.0f - from.level);

    // The engine bends every segment, the closing one included, by the smoothstepped curvature.
    const float tension = signedSmoothstep (juce::jlimit (-1.0f, 1.0f, from.curvature));
    const float d = endX - startX;

    // A segment without bend, narrower than half a pixel or running backwards needs only the
    // straight line to its end.
    if (tension != 0.0f && d >= 0.5f)
    {
        int n = static_cast<int> (d * samplesPerPixel);
        // At 2 samples a pixel, 20 pixels give 40 samples and 1 pixel gives the minimum of 4. A
        // segment of 400 pixels would give 800, which a limit of 512 cuts.
        n = n > 3 ? juce::jmin (n, maxSamples) : 4;
        const float step = d / static_cast<float> (n);

        for (int j = 0; j < n; ++j)
        {
            // Rounding in the steps must not carry a sample past the end point, which the last
            // lineTo then meets exactly.
            const float xq = juce::jmin (startX + static_cast<float> (j) * step, endX);
            path.lineTo (xq, juce::jlimit (0.0f, h, tensionCurve (xq, startX, startY, endX, endY, tension)));
        }
    }

    path.lineTo (endX, endY);
}

/** A preset attribute that is a point value: "x", "y" or "c" and a point number 1..256. */
struct CurveValue
{
    juce::String name;
    int point = 0;
    double value = 0.0;
};

std::optional<CurveValue> curveValueOf (const juce::String& name, const juce::var& value)
{
    const auto letter = name[0];
    const auto digits = name.substring (1);

    // "x12" passes; "x0", "x07" and "x1000" do not. Refusing leading zeros leaves one spelling per
    // value, which the count of letters per point in copyPresetCurve relies on.
    if ((letter != 'x' && letter != 'y' && letter != 'c') || digits.isEmpty() || digits.length() > 3
        || ! digits.containsOnly ("0123456789") || digits[0] == '0')
        return std::nullopt;

    const int point = digits.getIntValue();
    const auto number = StateXmlReader::numberFromVar (value);
    if (point < 1 || point > ShaperUnitData::maxPoints || ! number.has_value())
        return std::nullopt;

    const double low = letter == 'c' ? -1.0 : 0.0;
    return CurveValue { name, point, juce::jlimit (low, 1.0, *number) };
}
} // namespace

juce::Path ShapeDispPanel::buildCentreLine (const std::vector<CurvePoint>& curve, juce::Rectangle<float> area,
                                            float samplesPerPixel, int maxSegmentSamples, int maxClosingSamples)
{
    juce::Path line;
    if (curve.size() < 2)
        return line;

    const float w = area.getWidth(), h = area.getHeight();
    const auto levelY = [h] (const CurvePoint& p) { return h * (1.0f - p.level); };
    const auto& first = curve.front();

    // Before the first point the engine holds the first level.
    line.startNewSubPath (0.0f, levelY (first));
    line.lineTo (w * first.x, levelY (first));

    for (size_t i = 0; i + 1 < curve.size(); ++i)
        appendSegment (line, curve[i], w, h, w * curve[i + 1].x, levelY (curve[i + 1]), samplesPerPixel,
                       maxSegmentSamples);

    // The closing segment runs to the right edge at the first level.
    appendSegment (line, curve.back(), w, h, w, levelY (first), samplesPerPixel, maxClosingSamples);

    // The segments are clamped to 0..h, so the line is built at the origin and moved into the area
    // only at the end.
    line.applyTransform (juce::AffineTransform::translation (area.getX(), area.getY()));
    return line;
}

juce::String ShapeDispPanel::curveShortName (const juce::String& key)
{
    // Takes the trailing digits and the one character before them: a key ending in "s_x12" gives
    // "x12". Digits in the unit prefix don't matter, since the letter ends the search.
    int length = juce::jmin (2, key.length());
    while (length < key.length() && key.getLastCharacters (length).containsOnly ("0123456789"))
        ++length;

    return key.getLastCharacters (length);
}

// Short names drop the unit prefix, so a curve saved from one shaper can be loaded into another;
// copyPresetCurve puts the target's prefix back.
std::unique_ptr<juce::XmlElement> ShapeDispPanel::createCurveXml (const juce::ValueTree& curve)
{
    auto element = std::make_unique<juce::XmlElement> ("editorvt");
    for (int i = 0; i < curve.getNumProperties(); ++i)
    {
        const auto key = curve.getPropertyName (i);
        element->setAttribute (curveShortName (key.toString()), StateXmlWriter::textOf (curve.getProperty (key)));
    }

    return element;
}

bool ShapeDispPanel::copyPresetCurve (const juce::ValueTree& source, juce::ValueTree target,
                                      const juce::String& unitPrefix)
{
    if (! source.isValid() || ! target.isValid())
        return false;

    // Only point values count; a preset without its curve must not wipe the unit's.
    std::vector<CurveValue> values;
    std::map<int, int> lettersPerPoint;

    for (int i = 0; i < source.getNumProperties(); ++i)
    {
        const auto name = source.getPropertyName (i);
        if (const auto value = curveValueOf (name.toString(), source.getProperty (name)))
        {
            values.push_back (*value);
            ++lettersPerPoint[value->point];
        }
    }

    // Points 1, 2, ... as long as each has all three values.
    int completePoints = 0;
    // The count is tested first because operator[] would insert a missing point. If points 1, 2
    // and 4 are complete, the result is 2 and point 4 is dropped.
    while (lettersPerPoint.count (completePoints + 1) != 0 && lettersPerPoint[completePoints + 1] == 3)
        ++completePoints;

    if (completePoints < 2)
        return false;

    // The target is cleared only now, when the values are already collected and enough points are
    // known to be complete.
    target.removeAllProperties (nullptr);
    for (const auto& v : values)
        if (v.point <= completePoints)
            target.setProperty (unitPrefix + "s_" + v.name, v.value, nullptr);

    return true;
}
