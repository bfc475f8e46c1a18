/*
 * Turns mouse gestures into cell toggles and frames the cell that the engine reports as playing.
 * The cells ignore the mouse, so the panel receives each event and finds the cell itself;
 * hoverCell serves both as the highlighted cell and as the last one painted in a drag. Two timers
 * work together: a slow one keeps checking visibility, and a fast one polls the engine only while
 * the grid is showing and enabled.
 */
#include "gui/modulation/gateseq/GateSeqGridPanel.h"

#include "gui/controls/StateBinder.h"
#include "dsp/modulation/ModDataHandler.h"
#include "dsp/modulation/ModFields.h"
#include "gui/look/DerivedColours.h"
#include "gui/controls/Mslider.h"

GateSeqGridPanel::GateSeqGridPanel (int slot, ModDataHandler* data)
    : unitSlot (juce::jlimit (0, 3, slot)), modData (data)
{
    jassert (slot >= 0 && slot <= 3);
    const auto gateColour = palette->gateSeqColour;

    for (auto& cell : cells)
    {
        addAndMakeVisible (cell);
        cell.setLookAndFeel (&gridLook.get());
        cell.setTooltip ({});
        // The panel flips the cells itself; a button that handled its own clicks would keep the
        // whole drag to itself.
        cell.setClickingTogglesState (false);
        cell.setInterceptsMouseClicks (false, false);
        cell.setColour (juce::TextButton::buttonColourId, palette->colours[7]);
        cell.setColour (juce::TextButton::buttonOnColourId, palette->colours[7]);
        cell.setColour (juce::TextButton::textColourOnId, DerivedColours::towardWhite (gateColour, 0.9090909f));
        cell.setColour (juce::TextButton::textColourOffId, DerivedColours::scaled (gateColour, 0.34482756f));
    }

    playhead.setFill (juce::Colour (playheadColour));
    playhead.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (playhead);

    random.setSeedRandomly();
    // Hiding a parent does not call this component's visibilityChanged(), so a check once a second
    // catches that case.
    startTimer (visibilityTimerId, 1000);
}

GateSeqGridPanel::~GateSeqGridPanel()
{
    stopTimer (playingCellTimerId);
    stopTimer (visibilityTimerId);

    for (auto& cell : cells)
        cell.setLookAndFeel (nullptr);
}

void GateSeqGridPanel::attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix)
{
    if (binder == nullptr || ! unitTree.isValid())
        return;

    // Every cell is one entry of the same field.
    const bool cleared = ModFields::defaultOf (ModFields::gateseq::table, 'l') > 0.5f;
    for (int i = 0; i < cellCount; ++i)
        binder->bindToggle (unitTree, prefix + Mslider::stepKeySuffix ('l', i), cleared, &cells[static_cast<size_t> (i)]);
}

// A draw lies in 0 to 1, so a cell comes on about 45 times in 100. Clearing skips the draw, so it
// does not advance the random sequence.
void GateSeqGridPanel::randomizeCells (bool clear)
{
    // Through the bound values, so every key is written as one undoable edit per cell.
    for (auto& cell : cells)
        cell.setToggleState (! clear && random.nextFloat() > 0.55f, juce::dontSendNotification);
}

int GateSeqGridPanel::cellAt (juce::Point<int> point) const
{
    for (int i = 0; i < cellCount; ++i)
    {
        const auto& cell = cells[static_cast<size_t> (i)];
        // A rectangle excludes its right and bottom edges, so a point on a shared border belongs
        // to one cell only.
        if (cell.getBounds().contains (point) && cell.isVisible() && cell.isEnabled())
            return i;
    }

    return -1;
}

void GateSeqGridPanel::setHover (int cell)
{
    if (cell == hoverCell)
        return;

    if (hoverCell >= 0)
        cells[static_cast<size_t> (hoverCell)].setState (juce::Button::buttonNormal);

    hoverCell = cell;

    if (hoverCell >= 0)
    {
        auto& c = cells[static_cast<size_t> (hoverCell)];
        c.setState (juce::Button::buttonOver);
        c.repaint();
    }
}

void GateSeqGridPanel::mouseMove (const juce::MouseEvent& e)
{
    // A miss leaves the last highlight standing; leaving the panel clears it.
    const int hit = cellAt (e.getPosition());
    if (hit >= 0)
        setHover (hit);
}

void GateSeqGridPanel::mouseEnter (const juce::MouseEvent& e)
{
    setHover (cellAt (e.getPosition()));
}

void GateSeqGridPanel::mouseExit (const juce::MouseEvent&)
{
    setHover (-1);
}

void GateSeqGridPanel::mouseDown (const juce::MouseEvent& e)
{
    const int hit = cellAt (e.getPosition());
    if (hit < 0)
        return;

    auto& cell = cells[static_cast<size_t> (hit)];
    cell.setToggleState (! cell.getToggleState(), juce::sendNotification);
    // Read after the flip: pressing an unlit cell makes the drag light cells, pressing a lit one
    // makes it clear them.
    dragValue = cell.getToggleState();
    hoverCell = hit;
}

void GateSeqGridPanel::mouseDrag (const juce::MouseEvent& e)
{
    const int hit = cellAt (e.getPosition());

    if (hoverCell >= 0)
        cells[static_cast<size_t> (hoverCell)].setState (juce::Button::buttonNormal);

    // Comparing with hoverCell writes a cell once on entry, not on each movement within it, and
    // keeps the pressed cell from being set again.
    if (hit >= 0 && hit != hoverCell)
    {
        cells[static_cast<size_t> (hit)].setToggleState (dragValue, juce::sendNotification);
        hoverCell = hit;
    }
}

void GateSeqGridPanel::mouseUp (const juce::MouseEvent&)
{
    // With no cell remembered, the next move highlights the cell under the mouse, even if it is
    // the one just painted.
    hoverCell = -1;
}

void GateSeqGridPanel::enablementChanged()
{
    playhead.setVisible (isEnabled());
    updateTimerState();
}

void GateSeqGridPanel::visibilityChanged()
{
    updateTimerState();
}

void GateSeqGridPanel::parentHierarchyChanged()
{
    updateTimerState();
}

void GateSeqGridPanel::updateTimerState()
{
    if (isShowing() && isEnabled())
    {
        // Starting a running timer would restart its interval, so it is left alone.
        if (! isTimerRunning (playingCellTimerId))
            startTimer (playingCellTimerId, 55);
    }
    else
    {
        stopTimer (playingCellTimerId);
    }
}

void GateSeqGridPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void GateSeqGridPanel::resized()
{
    // Cells are squares sized from the width alone. A width of 203 gives q 50 and o 1, so cell 6,
    // in column 2 of row 1, starts at (101, 51).
    const int q = static_cast<int> (static_cast<float> (getWidth()) * 0.25f);
    const int o = static_cast<int> (static_cast<float> (getWidth() - 4 * q) * 0.5f);

    for (int i = 0; i < cellCount; ++i)
        cells[static_cast<size_t> (i)].setBounds (o + (i % 4) * q, o + (i / 4) * q, q, q);

    shownCell = -2; // no cell and not the engine's -1: the next poll rebuilds the frame
}

void GateSeqGridPanel::timerCallback (int timerId)
{
    if (timerId == visibilityTimerId)
    {
        updateTimerState();
        return;
    }

    if (timerId != playingCellTimerId || modData == nullptr)
        return;

    const int cell = modData->gateSeqUnits[static_cast<size_t> (unitSlot)].displayCell.load();
    if (cell == shownCell)
        return;

    // Clamping keeps the index valid when the engine reports -1; the frame then lies on cell 0.
    const auto b = cells[static_cast<size_t> (juce::jlimit (0, cellCount - 1, cell))].getBounds();
    juce::Path mark;
    // The frame is inset by one pixel on each side: a cell of 50 gets a mark of 48.
    mark.addRectangle (juce::Rectangle<int> (b.getX() + 1, b.getY() + 1, juce::jmax (b.getWidth() - 2, 0),
                                             juce::jmax (b.getHeight() - 2, 0))
                           .toFloat());
    playhead.setPath (mark);
    shownCell = cell;
}
