/*
 * Fills in the two style tables for effect mode selectors and passes binding on to the base class.
 * The table builders are static, so a derived class can call one in its own initialiser list,
 * before the base exists, and the constructor then moves the result into the base.
 */
#include "gui/effects/parts/FxEffectModeSelector.h"

FxEffectModeSelector::FxEffectModeSelector (Table selectorTable, std::shared_ptr<juce::LookAndFeel> buttonLook, bool column)
    : KwModeSelectorBase (std::move (selectorTable), std::move (buttonLook), column)
{
}

void FxEffectModeSelector::bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key,
                                        int defaultIndex)
{
    attachToState (unitTree, binder, key, defaultIndex);
}

KwModeSelectorBase::Table FxEffectModeSelector::darkTable (juce::StringArray captions, juce::StringArray tooltips,
                                                           float rowShare)
{
    Table t;
    t.captions = std::move (captions);
    t.tooltips = std::move (tooltips);
    t.sliderName = "Waveform";
    t.rowCell = rowShare;
    t.cornerBackground = juce::Colour (0xff222222);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff222222);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.textOn = juce::Colour (0xff4e4e4e);
    t.background = juce::Colour (0xff222222);
    t.followMilliseconds = 0;
    t.clampToPositions = true;
    return t;
}

KwModeSelectorBase::Table FxEffectModeSelector::greyTable (juce::StringArray captions, juce::StringArray tooltips,
                                                           double fontSize, float share, bool column)
{
    Table t;
    // Counted before captions is moved from just below; after the move its size no longer tells
    // how many buttons there are.
    const int count = captions.size();
    t.captions = std::move (captions);
    t.tooltips = std::move (tooltips);
    t.sliderName = "ClockType";
    t.rowCell = share;
    // Row and column cells get the same share, so only the edge list depends on the direction.
    t.columnCell = share;
    (column ? t.columnEdges : t.rowEdges) = joinedEdges (count, column);
    t.fontSizes = { fontSize };
    t.cornerFactor = 2.0;
    t.cornerBackground = juce::Colour (0xff4e4e4e);
    t.outline = juce::Colour (0xff222222);
    // The unit grey darkened and the caption grey lightened by the palette's steps.
    t.on = juce::Colour (0xffd4d4d4);
    t.off = juce::Colour (0xff414141);
    t.textOff = juce::Colour (0xffadadad);
    t.textOn = juce::Colour (0xff121212);
    t.background = juce::Colour (0xff4e4e4e);
    t.followMilliseconds = 100;
    t.clampToPositions = true;
    return t;
}

std::vector<int> FxEffectModeSelector::joinedEdges (int count, bool column)
{
    const int before = column ? juce::Button::ConnectedOnTop : juce::Button::ConnectedOnLeft;
    const int after = column ? juce::Button::ConnectedOnBottom : juce::Button::ConnectedOnRight;

    // Each button starts joined on both sides, then the two ends lose their outer flag: three in a
    // row give right, left and right, left. A single button is both front and back, so it ends
    // with no joined edge. The count check is needed because front() and back() on an empty vector
    // are undefined.
    std::vector<int> edges (static_cast<size_t> (count), before | after);
    if (count > 0)
    {
        edges.front() &= ~before;
        edges.back() &= ~after;
    }
    return edges;
}
