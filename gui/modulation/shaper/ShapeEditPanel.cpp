/*
 * Turns a stored curve into draggable markers and turns mouse edits back into stored values. Two
 * parallel arrays hold the state: point i carries x and level, and handle i the curvature of the
 * segment that starts there. A drag moves a marker's pixel bounds, updateFromPosition converts
 * them to values between 0 and 1 (-1 to 1 for curvature), and buildCurvePath redraws and restarts
 * the write timer, which later updates tree and engine. Tree changes from elsewhere start the
 * reload timer instead; writingCurve tells the two apart. rebuildFromState creates markers without
 * bounds, so resized() has to follow it.
 */
#include "gui/modulation/shaper/ShapeEditPanel.h"

#include "gui/modulation/shaper/ShapeDispPanel.h"

ShapeEditPanel::ShapeEditPanel (int shaperIndexToUse, ModDataHandler* data)
    : shaperIndex (shaperIndexToUse), engineData (data)
{
    jassert (shaperIndex >= 0 && shaperIndex < 4);

    fineGrid.setFill (juce::Colour (0xff2c2c2c));
    minorGrid.setFill (juce::Colour (0xff393939));
    majorGrid.setFill (juce::Colour (0xff4e4e4e));
    curveShape.setFill (juce::Colour (0xff93d6f5)); // the rack display's curve colour

    // Under the markers, the grid under the curve.
    for (auto* layer : { &fineGrid, &minorGrid, &majorGrid, &curveShape, &overlay })
    {
        // The layers cover the canvas, so they let clicks through; otherwise a press on the grid
        // or curve would not reach mouseDown here.
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (layer);
    }

    // Registered while the member still refers to no tree: a ValueTree object keeps its listeners
    // when another tree is assigned to it, so attachToState need not register again.
    curveTree.addListener (this);
}

ShapeEditPanel::~ShapeEditPanel()
{
    curveTree.removeListener (this);
    stopTimer (redrawTimerId);
    stopTimer (reloadTimerId);
    stopTimer (writeTimerId);
    dragTarget = nullptr;
}

// The markers must exist before resized() can place them. On a canvas large enough to draw,
// resized() also starts the write timer, which is how the engine receives the newly attached
// curve.
void ShapeEditPanel::attachToState (juce::ValueTree tree, const juce::String& unitPrefix)
{
    prefix = unitPrefix;
    curveTree = tree;
    rebuildFromState();
    resized();
}

// dragTarget points into the arrays, which own and delete their components, so it is dropped
// before they are emptied.
void ShapeEditPanel::clearComponents()
{
    dragTarget = nullptr;
    targetJustSet = false;
    handleList.clear();
    pointList.clear();
}

void ShapeEditPanel::rebuildFromState()
{
    // Two points of three properties each make 6, the smallest curve that can be edited.
    if (curveTree.isValid() && curveTree.getNumProperties() < 6)
        initialiseCurve();

    clearComponents();

    // The one reading of a curve that the rack display and the engine use.
    const auto points = ShaperUnitData::readCurve (curveTree, prefix);

    for (size_t i = 0; i < points.size(); ++i)
    {
        const auto& p = points[i];
        const int index = static_cast<int> (i);
        pointList.add (new ShaperPathPoint (*this, index, p.x, p.level, ShaperPathPoint::Kind::point, 0.0f));
        // A handle's x and level stay 0 and unused: placeHandles derives its position from the two
        // neighbouring points and this curvature.
        handleList.add (new ShaperPathPoint (*this, index, 0.0f, 0.0f, ShaperPathPoint::Kind::handle, p.curvature));
    }

    // Handles lie above points.
    for (auto* list : { &pointList, &handleList })
        for (auto* c : *list)
            addAndMakeVisible (c);
}

void ShapeEditPanel::initialiseCurve()
{
    // The tree calls its listeners while the properties are being set. The flag makes
    // valueTreePropertyChanged ignore these calls, which would otherwise schedule a reload; it
    // returns to its former value at the end of the scope.
    const juce::ScopedValueSetter<bool> ownWrite (writingCurve, true);
    ShaperUnitData::writeDefaultCurve (curveTree, prefix);
}

// initialiseCurve changes the tree alone. The engine follows through resized(), buildCurvePath and
// the write timer.
void ShapeEditPanel::resetCurve()
{
    clearComponents();
    initialiseCurve();
    rebuildFromState();
    resized();
}

void ShapeEditPanel::randomiseCurve()
{
    random.setSeedRandomly();
    randomiseCurve (random);
}

void ShapeEditPanel::randomiseCurve (juce::Random& source)
{
    clearComponents();
    {
        const juce::ScopedValueSetter<bool> ownWrite (writingCurve, true);
        ShapeDispPanel::writeRandomCurve (curveTree, prefix, source);
    }
    rebuildFromState();
    resized();
}

bool ShapeEditPanel::applyPresetCurve (const juce::ValueTree& presetCurve)
{
    {
        const juce::ScopedValueSetter<bool> ownWrite (writingCurve, true);
        // On failure the markers and a waiting write-back stay as they were. On success the
        // rebuild replaces the markers, so an edit not yet written is dropped in favour of the
        // preset.
        if (! ShapeDispPanel::copyPresetCurve (presetCurve, curveTree, prefix))
            return false;
    }

    rebuildFromState();
    resized();
    return true;
}

std::unique_ptr<juce::XmlElement> ShapeEditPanel::createPresetXml (const juce::String& presetName)
{
    // A preset saved right after a drag holds what is shown, not the tree of 100 ms before.
    flushPendingWrite();

    auto element = ShapeDispPanel::createCurveXml (curveTree);
    element->setAttribute ("presetname", presetName);
    return element;
}

// Joins the two arrays by position, so both must have the same length; addPoint, deletePoint and
// rebuildFromState change them in pairs.
std::vector<CurvePoint> ShapeEditPanel::getCurvePoints() const
{
    std::vector<CurvePoint> points;
    points.reserve (static_cast<size_t> (pointList.size()));

    for (int i = 0; i < pointList.size(); ++i)
        points.push_back ({ handleList[i]->curvature, pointList[i]->level, pointList[i]->x });

    return points;
}

// Both timers can be waiting at once: an outside change stops the write timer, but a drag before
// the reload starts it again.
void ShapeEditPanel::flushPendingWrite()
{
    // While a curve written elsewhere waits to be read in, the tree is the newer one.
    if (isTimerRunning (writeTimerId) && ! isTimerRunning (reloadTimerId))
    {
        stopTimer (writeTimerId);
        writeCurveToState();
    }
}

void ShapeEditPanel::writeCurveToState()
{
    const juce::ScopedLock lock (writeLock);
    auto points = getCurvePoints();

    // A curve only drawn (the editor opening or resized) is the tree's own: rewriting it would
    // round its stored values to what the engine plays and change the saved state.
    if (curveTree.isValid() && points != ShaperUnitData::readCurve (curveTree, prefix))
    {
        const juce::ScopedValueSetter<bool> ownWrite (writingCurve, true);
        // Clearing first removes the keys of deleted points: going from 5 points to 4 would
        // otherwise leave c5, x5 and y5 behind. Keys count from 1, so with prefix "M_F0_" point 0
        // is stored under "M_F0_s_c1", "M_F0_s_x1" and "M_F0_s_y1".
        curveTree.removeAllProperties (nullptr);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto n = juce::String (static_cast<int> (i) + 1);
            curveTree.setProperty (prefix + "s_c" + n, points[i].curvature, nullptr);
            curveTree.setProperty (prefix + "s_x" + n, points[i].x, nullptr);
            curveTree.setProperty (prefix + "s_y" + n, points[i].level, nullptr);
        }
    }

    // The engine keeps what it plays rather than take a curve of fewer than two points.
    if (auto* shaper = ShapeDispPanel::findRecord (engineData, shaperIndex); shaper != nullptr && points.size() >= 2)
        shaper->setPoints (points); // points now holds the previous list, released here
}

// Has to run after every insertion or removal, before the next press: deletePoint, setDragLimits
// and updateFromPosition find a marker's neighbours through its index.
void ShapeEditPanel::renumber()
{
    for (auto* list : { &pointList, &handleList })
        for (int i = 0; i < list->size(); ++i)
            (*list)[i]->index = i;
}

void ShapeEditPanel::addPoint (juce::Point<int> position, const juce::MouseEvent* press)
{
    // The engine plays at most maxPoints: a further point would be drawn but never heard.
    if (pointList.isEmpty() || pointList.size() >= ShaperUnitData::maxPoints)
        return;

    int index = pointList.size();
    for (int i = 0; i < pointList.size(); ++i)
    {
        // The new point goes before the first one that lies further right, which keeps the list in
        // x order. At an equal x it goes after the existing point, and with none further right it
        // is appended.
        if (centreOf (*pointList[i]).x > position.x)
        {
            index = i;
            break;
        }
    }

    if (index == 0)
        return;

    const float w = area.getWidth(), h = area.getHeight(), m = static_cast<float> (margin);
    // The inverse of placePoint: with a margin of 31 and an area 500 wide, a click at 156 gives
    // (156 - 31) / 500 = 0.25. The floor of 10 avoids a division by zero.
    const float x = juce::jlimit (0.0f, 1.0f, (static_cast<float> (position.x) - m) / juce::jmax (w, 10.0f));
    const float level = 1.0f - juce::jlimit (0.0f, 1.0f, (static_cast<float> (position.y) - m) / juce::jmax (h, 10.0f));

    auto* point = pointList.insert (index, new ShaperPathPoint (*this, index, x, level, ShaperPathPoint::Kind::point, 0.0f));
    // The handle before it keeps its curvature for the now shorter segment; the new segment starts
    // unbent.
    auto* handle = handleList.insert (index, new ShaperPathPoint (*this, index, 0.0f, 0.0f, ShaperPathPoint::Kind::handle, 0.0f));
    // Inserted at the first handle's place in the child order, so the point stays below the
    // handles. index is at least 1 here, so handleList[0] is an older handle that is already a
    // child.
    addAndMakeVisible (point, getIndexOfChildComponent (handleList[0]));
    addAndMakeVisible (handle);

    renumber();
    resized();

    // The limits come from the neighbours' bounds, hence after resized(). targetJustSet stays
    // false because the drag starts right here; the next press on the bare canvas then clears the
    // target.
    dragTarget = point;
    targetJustSet = false;
    setDragLimits (*point);
    if (press != nullptr && press->mods.isAnyMouseButtonDown())
        dragger.startDraggingComponent (point, *press);
}

void ShapeEditPanel::deletePoint (int index)
{
    if (index <= 0 || index >= pointList.size() || pointList.size() <= 2)
        return;

    // Removing deletes the components, so a drag target among them must be forgotten first. The
    // preceding handle keeps its curvature and now bends the segment to the following point, or
    // the closing one.
    if (dragTarget == pointList[index] || dragTarget == handleList[index])
        dragTarget = nullptr;

    handleList.remove (index);
    pointList.remove (index);
    renumber();
    resized();
}

void ShapeEditPanel::placePoint (ShaperPathPoint& point) const
{
    // An even size puts the integer centre exactly on cx and cy, which centreOf reads back.
    // Rounding affects the bounds only; x and level keep their exact values.
    const int size = 2 * margin;
    const int cx = juce::roundToInt (area.getX() + area.getWidth() * point.x);
    const int cy = juce::roundToInt (area.getY() + area.getHeight() * (1.0f - point.level));
    point.setBounds (cx - margin, cy - margin, size, size);
}

void ShapeEditPanel::placeHandles()
{
    const float w = area.getWidth(), h = area.getHeight();
    const int n = pointList.size();

    for (int i = 0; i < n; ++i)
    {
        const auto& from = *pointList[i];
        const bool closing = i + 1 >= n;
        // The last point's segment closes the curve: it runs to the right edge at point 0's level.
        const auto& to = *pointList[closing ? 0 : i + 1];
        const float toX = closing ? 1.0f : to.x;

        const float span = std::abs (from.level - to.level) * h;
        // With h = 400, levels 1 to 0.5 give a span of 200. Curvature 0.5 gives an offset of (1 -
        // 0.75) * 200 = 50, so a falling segment has its handle 50 px below the upper end. A
        // rising one uses 200 - 50 = 150, again 50 px from its starting point.
        const float offset = (1.0f - (handleList[i]->curvature * 0.5f + 0.5f)) * span;
        const float shift = from.level >= to.level ? offset : juce::jmax (span - offset, 0.0f);
        const float top = (1.0f - juce::jmax (from.level, to.level)) * h + static_cast<float> (static_cast<int> (shift));

        // At the middle of its segment: at point i's height for curvature 1, the next one's for -1.
        const int cx = juce::roundToInt (area.getX() + w * (from.x + std::abs (toX - from.x) * 0.5f));
        const int cy = juce::roundToInt (area.getY() + top);
        handleList[i]->setBounds (cx - margin, cy - margin, 2 * margin, 2 * margin);
    }
}

void ShapeEditPanel::setDragLimits (ShaperPathPoint& target) const
{
    const auto curveArea = area.toNearestInt();
    const int i = target.index;
    const int n = pointList.size();

    if (i < 0 || i >= n)
        return;

    if (target.isHandle())
    {
        const auto a = centreOf (*pointList[i]);
        const auto b = centreOf (*pointList[i + 1 < n ? i + 1 : 0]);
        // No width, and the height between both ends of the segment: a handle moves vertically
        // from one end's level to the other's.
        target.constrainer.setCentreLimits ({ a.x, juce::jmin (a.y, b.y), 0, std::abs (a.y - b.y) });
    }
    else if (i == 0)
    {
        target.constrainer.setCentreLimits (curveArea);
    }
    else
    {
        // One pixel clear of both neighbours, so a drag cannot change the order: neighbours at 100
        // and 200 give 101 to 199. Neighbours too close for that still leave a width of 1.
        const int left = centreOf (*pointList[i - 1]).x + 1;
        const int right = (i + 1 < n ? centreOf (*pointList[i + 1]).x : curveArea.getRight()) - 1;
        target.constrainer.setCentreLimits ({ left, curveArea.getY(), juce::jmax (right - left, 1), curveArea.getHeight() });
    }
}

void ShapeEditPanel::updateFromPosition (ShaperPathPoint& target) const
{
    const auto centre = centreOf (target).toFloat();

    if (! target.isHandle())
    {
        const float m = static_cast<float> (margin);
        target.x = juce::jlimit (0.0f, 1.0f, (centre.x - m) / juce::jmax (area.getWidth(), 10.0f));
        target.level = 1.0f - juce::jlimit (0.0f, 1.0f, (centre.y - m) / juce::jmax (area.getHeight(), 10.0f));
        return;
    }

    const int n = pointList.size();
    if (target.index < 0 || target.index >= n)
        return;

    // A flat segment cannot be bent from the canvas.
    const auto a = centreOf (*pointList[target.index]).toFloat();
    const auto b = centreOf (*pointList[target.index + 1 < n ? target.index + 1 : 0]).toFloat();
    const float span = std::abs (a.y - b.y);
    // The inverse of placeHandles: ends at y 100 and 300 with the handle at 150 give 1 - 2 * 50 /
    // 200 = 0.5. The distance counts from the segment's start, so it works for rising and falling
    // segments alike.
    target.curvature = span == 0.0f ? 0.0f : juce::jlimit (-1.0f, 1.0f, 1.0f - 2.0f * std::abs (centre.y - a.y) / span);
}

void ShapeEditPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    // In double: in float a 1000 px canvas would get 30 rather than 31.
    margin = juce::jmax (static_cast<int> (static_cast<double> (H) * 0.031), 2);
    area = juce::Rectangle<int> (margin, margin, juce::jmax (W - 2 * margin, 0), juce::jmax (H - 2 * margin, 0)).toFloat();
    // A width of 512 gives about 2 samples per pixel; the lower bound keeps a zero width from
    // dividing by zero.
    samplesPerPixel = 1.0f / juce::jmax (area.getWidth() * 0.00097656f, 0.00001f); // 1024 over the full width
    strokeThickness = juce::jmax (static_cast<float> (margin) * 0.333333f, 1.0f);

    for (auto* point : pointList)
        placePoint (*point);

    // Wide limits for now; setDragLimits narrows them when a marker is pressed.
    for (auto* list : { &pointList, &handleList })
        for (auto* c : *list)
            c->constrainer.setCentreLimits (area.toNearestInt());

    // In a smaller area grid, handles and curve stay as they were, and no write-back is started.
    if (area.getWidth() > 10.0f && area.getHeight() > 10.0f)
    {
        buildGrid();
        placeHandles();
        buildCurvePath();
    }
}

void ShapeEditPanel::buildGrid()
{
    juce::Path lines[3]; // major, minor, fine
    const auto addVertical = [this] (juce::Path& p, float f)
    { p.addRectangle (area.getX() + area.getWidth() * f - 0.25f, area.getY(), 0.5f, area.getHeight()); };
    const auto addHorizontal = [this] (juce::Path& p, float f)
    { p.addRectangle (area.getX(), area.getY() + area.getHeight() * f - 0.25f, area.getWidth(), 0.5f); };

    // 65 positions: every 16th is a major line (5), the other multiples of 4 are minor (12), and
    // the remaining 48 are fine lines, drawn vertically only. Lines are filled rectangles half a
    // pixel thick, centred by the 0.25 shift.
    for (int j = 0; j <= 64; ++j)
    {
        const float f = static_cast<float> (j) / 64.0f;
        if (j % 16 == 0)
        {
            addVertical (lines[0], f);
            addHorizontal (lines[0], f);
        }
        else if (j % 4 == 0)
        {
            addVertical (lines[1], f);
            addHorizontal (lines[1], f);
        }
        else
        {
            addVertical (lines[2], f);
        }
    }

    majorGrid.setPath (lines[0]);
    minorGrid.setPath (lines[1]);
    fineGrid.setPath (lines[2]);
}

void ShapeEditPanel::buildCurvePath()
{
    // Otherwise the previous drawing stays, though the write timer still starts.
    if (pointList.size() >= 2 && area.getWidth() > 20.0f)
    {
        // The rack display's drawing, so both show what the engine plays.
        centreLine = ShapeDispPanel::buildCentreLine (getCurvePoints(), area, samplesPerPixel, 1024, 1024);

        juce::Path stroked;
        juce::PathStrokeType (strokeThickness, juce::PathStrokeType::curved, juce::PathStrokeType::square)
            .createStrokedPath (stroked, centreLine);
        curveShape.setPath (stroked);
    }

    // Every change ends here: the tree and the engine follow once, after the last one.
    startTimer (writeTimerId, writeDelayMilliseconds);
}

void ShapeEditPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void ShapeEditPanel::timerCallback (int timerId)
{
    // Timers repeat until stopped, so this makes each start fire once.
    stopTimer (timerId);

    if (timerId == redrawTimerId)
    {
        buildCurvePath();
    }
    else if (timerId == reloadTimerId)
    {
        // resized() starts the write timer again. That write finds the tree equal to the markers,
        // leaves it alone and just hands the points to the engine.
        rebuildFromState();
        resized();
    }
    else if (timerId == writeTimerId)
    {
        writeCurveToState();
    }
}

void ShapeEditPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier&)
{
    // Listeners also hear about changes in child trees, hence the comparison. A writer setting 5
    // points key by key can come through here 15 times; each call restarts the reload timer.
    if (writingCurve || tree != curveTree)
        return;

    // Someone else wrote the curve: it wins over an edit still waiting to be written. The tree
    // is read once that writer is done, since it may be half written now.
    stopTimer (writeTimerId);
    startTimer (reloadTimerId, 1);
}

void ShapeEditPanel::beginDrag (ShaperPathPoint& target, const juce::MouseEvent& pressOnCanvas)
{
    setDragLimits (target);
    dragTarget = &target;
    // Tells mouseDown that a marker was pressed; without it the target would be cleared as for a
    // press on the bare canvas.
    targetJustSet = true;
    mouseDown (pressOnCanvas);
}

void ShapeEditPanel::mouseDown (const juce::MouseEvent& e)
{
    if (dragTarget != nullptr && targetJustSet)
    {
        targetJustSet = false;
        dragger.startDraggingComponent (dragTarget, e);
        return;
    }

    dragTarget = nullptr;
    if (e.mods.isRightButtonDown() && addDelMode == 1)
        addPoint (e.getPosition(), &e);
}

void ShapeEditPanel::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (addDelMode == 0)
        addPoint (e.getPosition(), &e);
}

void ShapeEditPanel::mouseDrag (const juce::MouseEvent& e)
{
    // Markers forward their drags even after a right press, which sets no target.
    if (dragTarget == nullptr)
        return;

    dragger.dragComponent (dragTarget, e, &dragTarget->constrainer);
    updateFromPosition (*dragTarget);

    // Moving a point changes the height and middle of the segments it touches. A dragged handle is
    // left where the mouse put it.
    if (! dragTarget->isHandle())
        placeHandles();

    buildCurvePath();
}

void ShapeEditPanel::mouseUp (const juce::MouseEvent&)
{
    if (dragTarget == nullptr)
        return;

    updateFromPosition (*dragTarget);
    dragTarget = nullptr;
}
