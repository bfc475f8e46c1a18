#include "gui/modulation/ShapeDispPanel.h"

#include "dsp/filter/TensionCurve.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "dsp/modulation/ModDataHandler.h"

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

ShaperUnitData* ShapeDispPanel::record() const
{
    if (engineData == nullptr || shaperIndex < 0 || shaperIndex >= 4)
        return nullptr;

    return &engineData->shaperUnits[static_cast<size_t> (shaperIndex)];
}

void ShapeDispPanel::attachToState (juce::ValueTree tree, const juce::String& unitPrefix)
{
    prefix = unitPrefix;
    xStem = prefix + "s_x";
    levelStem = prefix + "s_y";
    curvatureStem = prefix + "s_c";
    curveTree = tree;
    rebuildFromState();
}

void ShapeDispPanel::rebuildFromState()
{
    if (curveTree.isValid() && curveTree.getNumProperties() < 6)
        initialiseCurve();

    points = ShaperUnitData::readCurve (curveTree, prefix);
    if (points.size() < 2)
        points = ShaperUnitData::defaultPoints();

    buildCurvePath();

    if (auto* shaper = record())
    {
        auto handed = points;
        shaper->setPoints (handed); // handed now holds the previous list, released here
    }
}

void ShapeDispPanel::writePoint (int number, double x, double level, double curvature)
{
    const auto n = juce::String (number);
    curveTree.setProperty (xStem + n, x, nullptr);
    curveTree.setProperty (levelStem + n, level, nullptr);
    curveTree.setProperty (curvatureStem + n, curvature, nullptr);
}

void ShapeDispPanel::initialiseCurve()
{
    if (! curveTree.isValid())
        return;

    curveTree.removeAllProperties (nullptr);
    writePoint (1, 0.0, 0.0, 0.0);
    writePoint (2, 0.5, 1.0, 0.0);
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

void ShapeDispPanel::randomiseCurve (juce::Random& r)
{
    if (! curveTree.isValid())
        return;

    curveTree.removeAllProperties (nullptr);

    const int kind = r.nextInt (3);
    const int size = r.nextInt (kind == 1 ? 4 : 8);

    if (kind == 0)
    {
        // Scattered points, evenly spaced, each with its own level and bend.
        const int n = 4 * size + 4;
        const float step = 1.0f / static_cast<float> (n);
        float x = 0.0f;

        for (int j = 1; j <= n; ++j)
        {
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

        const bool randomCurvature = r.nextFloat() > 0.3f;
        const bool randomLevel = r.nextFloat() > 0.3f;
        const int sub = r.nextInt (3);
        const auto curvature = [&] { return randomCurvature ? (r.nextFloat() - 0.5f) * 1.9f : 0.0f; };
        const auto level = [&] { return randomLevel ? 0.1f + 0.9f * r.nextFloat() : 1.0f; };
        float p = 0.0f;

        for (int t = 0; t < m; ++t)
        {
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
        const int steps = n / 2 - 1;
        const float first = r.nextFloat();
        float p = 0.0f;

        for (int t = 0; t < steps; ++t)
        {
            const float level = (t == 0 || t == steps - 1) ? first : r.nextFloat();
            writePoint (2 * t + 1, p, level, 0.0);
            p += width;
            writePoint (2 * t + 2, p, level, 0.0);
        }
    }

    rebuildFromState();
}

void ShapeDispPanel::applyDiceClick (int button)
{
    if (button == 0)
        randomiseCurve();
    else if (button == 1)
        resetCurve();
}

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

void ShapeDispPanel::buildFramePath()
{
    juce::Path outline;
    const auto* shaper = record();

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

void ShapeDispPanel::appendSegment (juce::Path& path, const CurvePoint& from, float endX, float endY,
                                    int maxSamples) const
{
    const float w = area.getWidth(), h = area.getHeight();
    const float startX = w * from.x, startY = h * (1.0f - from.level);

    // The engine bends every segment, the closing one included, by the smoothstepped curvature.
    const float tension = signedSmoothstep (juce::jlimit (-1.0f, 1.0f, from.curvature));
    const float d = endX - startX;

    if (tension != 0.0f && d >= 0.5f)
    {
        int n = static_cast<int> (d * samplesPerPixel);
        n = n > 3 ? juce::jmin (n, maxSamples) : 4;
        const float step = d / static_cast<float> (n);

        for (int j = 0; j < n; ++j)
        {
            const float xq = juce::jmin (startX + static_cast<float> (j) * step, endX);
            path.lineTo (xq, juce::jlimit (0.0f, h, tensionCurve (xq, startX, startY, endX, endY, tension)));
        }
    }

    path.lineTo (endX, endY);
}

void ShapeDispPanel::buildCurvePath()
{
    const float w = area.getWidth(), h = area.getHeight();
    if (w <= 10.0f || points.size() < 2)
        return;

    const auto levelY = [h] (const CurvePoint& p) { return h * (1.0f - p.level); };
    const auto& first = points.front();
    juce::Path line;

    // Before the first point the engine holds the first level.
    line.startNewSubPath (0.0f, levelY (first));
    line.lineTo (w * first.x, levelY (first));

    for (size_t i = 0; i + 1 < points.size(); ++i)
        appendSegment (line, points[i], w * points[i + 1].x, levelY (points[i + 1]), 512);

    // The closing segment runs to the right edge at the first level.
    appendSegment (line, points.back(), w, levelY (first), 1024);

    line.applyTransform (juce::AffineTransform::translation (area.getX(), area.getY()));
    centreLine = line;

    juce::Path stroked;
    juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, line);
    curveShape.setPath (stroked.createPathWithRoundedCorners (2.0f));
}
