/*
 * Shows the effect units as one horizontally scrolling row beside a narrow side panel. Each layout
 * first asks the content how wide the row must be, then sizes the viewport and the content, and
 * last restores the scroll position. That position is kept in the rack tree as a fraction of the
 * content width, so it survives a change of size. A timer polls the viewport and writes the
 * fraction back when it has moved.
 */
#include "gui/effects/FX_MainPanel.h"

#include "gui/effects/FX_UnitPanelBase.h"

#include <cmath>

namespace
{
constexpr int viewPositionTimerId = 0;
} // namespace

FX_MainPanel::FX_MainPanel (juce::ValueTree tree, FxDataHandler* data, StateBinder* stateBinder)
    : binder (stateBinder),
      content (this, tree, data, stateBinder),
      rackTree (tree)
{
    addAndMakeVisible (sidePanel);
    sidePanel.bindPowerToState (rackTree, binder, "F_Z0_a0");

    addAndMakeVisible (viewport);
    // The false flag leaves ownership with this panel, because the content is a member and must
    // not be deleted by the viewport.
    viewport.setViewedComponent (&content, false);

    // The row is never taller than the view: only the horizontal bar, always shown.
    viewport.setScrollBarsShown (false, true);
    auto& bar = viewport.getHorizontalScrollBar();
    bar.setAutoHide (false);
    bar.addListener (this);
    bar.setLookAndFeel (&scrollbarLook.get());
    bar.setColour (juce::ScrollBar::thumbColourId, juce::Colour (0xffaaaaaa));
    bar.setColour (juce::ScrollBar::backgroundColourId, palette->colours[1].brighter (0.12f));
    bar.addMouseListener (this, false);

    // Dragging inside the rack moves units, not the view.
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);

    // Polling then repeats once a second, so a scroll reaches the tree with a short delay.
    viewPollStart.start (2000, [this] { startTimer (viewPositionTimerId, 1000); });
}

// The poll stops first because its callback reads the viewport and the content. The bar then lets
// go of this panel and of the shared look before either is destroyed.
FX_MainPanel::~FX_MainPanel()
{
    stopTimer (viewPositionTimerId);

    auto& bar = viewport.getHorizontalScrollBar();
    bar.removeMouseListener (this);
    bar.removeListener (this);
    bar.setLookAndFeel (nullptr);
    viewport.setViewedComponent (nullptr, false);
}

void FX_MainPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void FX_MainPanel::resized()
{
    const int W = getWidth();
    const int H = getHeight();

    // Leaves a one-pixel border on every side; a panel under 3 pixels wide or high gets an empty
    // area instead of a negative one.
    innerArea = { 1, 1, W < 3 ? 0 : W - 2, H < 3 ? 0 : H - 2 };
    const int innerWidth = innerArea.getWidth();
    const int innerHeight = innerArea.getHeight();

    const int side = juce::jmin (innerWidth, static_cast<int> (0.025f * static_cast<float> (innerWidth)));
    sidePanel.setBounds (1, 1, side, innerHeight);

    const auto viewArea = juce::Rectangle<int> (side + 1, 1, innerWidth - side, innerHeight);
    const int thickness = juce::jmax (2, static_cast<int> (0.045f * static_cast<float> (innerHeight)));

    // The units are laid out in the height above the scroll bar, and the returned width decides
    // the content size below.
    const int needed = content.layoutUnits (
        { side + 1, 1, innerWidth - side, juce::jmax (0, innerHeight - thickness) });

    viewport.setBounds (viewArea);
    viewport.setScrollBarThickness (thickness);

    // A row wider than the view gives up the bar's height, which prevents vertical overflow. For
    // example, a needed width of 1500 in a view 974 by 298 with a bar of 13 makes the content 1500
    // by 285. A shorter row is stretched to fill the view.
    if (viewArea.getWidth() < juce::jmax (0, needed))
        content.setSize (juce::jmax (0, needed), innerHeight - juce::jmin (innerHeight, thickness));
    else
        content.setSize (viewArea.getWidth(), innerHeight);

    // Must follow the resizing, since the fraction maps to another pixel at another width: 0.25 is
    // 300 at width 1200 and 400 at width 1600.
    restoreViewPosition();
}

void FX_MainPanel::timerCallback (int timerId)
{
    if (timerId != viewPositionTimerId || content.getWidth() <= 0)
        return;

    // A missing property reads as 0, so a view still at the start writes nothing.
    const double position = static_cast<double> (viewport.getViewPositionX()) / content.getWidth();
    if (position != static_cast<double> (rackTree.getProperty (viewPositionId)))
        storeViewPosition();
}

void FX_MainPanel::storeViewPosition()
{
    if (! rackTree.isValid() || content.getWidth() <= 0)
        return;

    // A view position is no edit: it stays out of the undo history.
    rackTree.setProperty (viewPositionId, static_cast<double> (viewport.getViewPositionX()) / content.getWidth(),
                          nullptr);
}

void FX_MainPanel::restoreViewPosition()
{
    if (content.getWidth() <= 0)
        return;

    // The factor comes with a state or preset file: a value beyond the row's ends reads as the
    // nearest end, and one that is no number as the start, before it is made a pixel position.
    const double stored = rackTree.getProperty (viewPositionId);
    const double factor = std::isnan (stored) ? 0.0 : juce::jlimit (0.0, 1.0, stored);
    viewport.setViewPosition (static_cast<int> (content.getWidth() * factor), 0);
}

// Scrolls just far enough to reveal a unit, with two insert slots of room beside it. An unknown
// type, or a unit already in view, leaves the position alone.
void FX_MainPanel::scrollToUnit (int type)
{
    auto* unit = content.findUnit (type);
    if (unit == nullptr)
        return;

    const int x = unit->getX();
    const int r = unit->getRight();
    if (x <= 0 || r <= 0)
        return;

    const int v = viewport.getViewPositionX();
    const int a = content.insertSlotWidth;
    int position = 0;

    if (x < v)
        position = x - 2 * a;
    else if (v + viewport.getViewWidth() >= r || content.getWidth() < 1)
        return;
    else
        position = 2 * a + r - static_cast<int> (viewport.getHorizontalScrollBar().getCurrentRangeSize());

    viewport.setViewPosition (juce::jmax (0, position), 0);
}
