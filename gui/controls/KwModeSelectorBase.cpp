/*
 * Keeps a row, column or grid of radio buttons in step with a hidden slider that holds the
 * selected index. A click goes from buttonClicked into the slider; a change of the slider's value,
 * whatever its source, comes back through valueChanged, waits for a timer or an async update, and
 * ends in follow, which sets the buttons and tells the owner. Listening to the slider's value
 * starts in the two attach methods, so before either is called a click moves the slider but no
 * follow comes after it.
 */
#include "gui/controls/KwModeSelectorBase.h"

#include "base/StateXmlReader.h"
#include "gui/controls/LayoutShare.h"
#include "gui/controls/StateBinder.h"

#include <cmath>

namespace
{
int cellOf (int extent, float share)
{
    return juce::jmax (0, LayoutShare::inFloat (extent, share));
}
} // namespace

KwModeSelectorBase::KwModeSelectorBase (Table t, std::shared_ptr<juce::LookAndFeel> buttonLook, bool isVertical)
    : table (std::move (t)), vertical (isVertical), look (std::move (buttonLook))
{
    // At least one caption is needed: clampedIndex uses the number of positions less one as its
    // upper limit.
    jassert (look != nullptr && table.captions.size() > 0);

    for (int i = 0; i < table.captions.size(); ++i)
        setUpButton (i);

    valueSlider.setName (table.sliderName);
    valueSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    valueSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
}

KwModeSelectorBase::~KwModeSelectorBase()
{
    // The timer and async bases outlive the members, so everything that could still call back is
    // cut off before the slider and buttons go.
    stopTimer (followTimer);
    stopTimer (tellTimer);
    cancelPendingUpdate();
    valueSlider.getValueObject().removeListener (this);
}

void KwModeSelectorBase::setUpButton (int position)
{
    auto& button = *buttons.emplace_back (std::make_unique<juce::TextButton> (table.captions[position]));
    addAndMakeVisible (button);
    // Radio groups work among the children of one parent, so several selectors can share this
    // number. A click on the button that is on leaves it on.
    button.setRadioGroupId (1000);
    button.setLookAndFeel (look.get());
    button.setClickingTogglesState (true);

    auto& props = button.getProperties();
    // Positions past the end reuse the last size: two sizes for four buttons give the first, then
    // the second three times.
    if (! table.fontSizes.empty())
        props.set ("fontsize", table.fontSizes[juce::jmin (static_cast<size_t> (position), table.fontSizes.size() - 1)]);
    if (table.cornerFactor)
        props.set ("cornerfactor", *table.cornerFactor);
    if (table.cornerBackground)
        props.set ("bgcolor", table.cornerBackground->toString());
    if (table.outline)
        props.set ("outlinecolor", table.outline->toString());

    button.setColour (juce::TextButton::buttonOnColourId, table.on);
    button.setColour (juce::TextButton::buttonColourId, table.off);
    button.setColour (juce::TextButton::textColourOffId, table.textOff);
    button.setColour (juce::TextButton::textColourOnId, table.textOn);
    props.set ("index", position);

    // A vertical selector without column edges falls back to the row edges; positions past the end
    // of the list keep the button's default.
    const auto& edges = vertical && ! table.columnEdges.empty() ? table.columnEdges : table.rowEdges;
    if (static_cast<size_t> (position) < edges.size())
        button.setConnectedEdges (edges[static_cast<size_t> (position)]);

    // An index past the end of a StringArray yields an empty string, so a table without tooltips
    // is fine here.
    if (table.tooltips.size() == 1)
        button.setTooltip (table.tooltips[0]);
    else
        button.setTooltip (table.tooltips[position]);

    button.addListener (this);
}

void KwModeSelectorBase::attachToState (juce::ValueTree tree, StateBinder* binder, const juce::String& key,
                                        int defaultIndex)
{
    jassert (binder != nullptr);
    if (binder == nullptr)
        return;

    binder->bindSlider (tree, key, static_cast<float> (defaultIndex), { 0.0, static_cast<double> (getNumPositions() - 1), 1.0 }, &valueSlider);
    valueSlider.getValueObject().addListener (this);

    // Referring the slider writes a stored value above its range back as the last position; one
    // below it clamps to the slider's initial 0, so nothing is written and the tree keeps it.
    const auto index = clampedIndex (valueSlider.getValue());
    // When the table clamps to positions the index is never negative, so the branch for values
    // below the range matters only to tables that do not.
    if (index >= 0)
        showIndex (index);
    else if (table.bindSelectsFirstBelowRange)
        showIndex (0);
}

void KwModeSelectorBase::attachToParameter (juce::AudioProcessorValueTreeState& parameters,
                                            const juce::String& parameterId)
{
    // The old attachment must release the slider before a new one is built, or both would drive it
    // for a moment.
    parameterAttachment.reset();
    if (parameters.getParameter (parameterId) != nullptr)
        parameterAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (
            parameters, parameterId, valueSlider);

    valueSlider.getValueObject().removeListener (this);
    valueSlider.getValueObject().addListener (this);

    const auto index = clampedIndex (valueSlider.getValue());
    if (index >= 0)
        showIndex (index);
}

void KwModeSelectorBase::selectIndex (float value)
{
    // Loaded values are clamped both ways: one below the first position selects the first.
    if (std::isnan (value))
        return;

    // With four positions, -3 gives 0, 2.7 gives 2 (3 when the table clamps to positions) and 9
    // gives 3.
    const auto index = clampedIndex (juce::jmax (0.0, static_cast<double> (value)));
    // The synchronous notification runs buttonClicked, which moves the slider. A button that is
    // already on sends nothing, so selecting the shown index has no effect.
    buttons[static_cast<size_t> (index)]->setToggleState (true, juce::sendNotificationSync);
}

int KwModeSelectorBase::clampedIndex (double value) const noexcept
{
    // Adding 0.5 and flooring rounds halves up: 0.6 gives 1 and 1.5 gives 2. With four positions 7
    // gives 3, and a NaN counts as 0.
    if (table.clampToPositions)
        return std::isnan (value) ? 0
                                  : static_cast<int> (juce::jlimit (0.0, static_cast<double> (getNumPositions() - 1),
                                                                    std::floor (value + 0.5)));

    // -1 means "ignore this value". Values between -1 and 0 still truncate to 0, so -0.4 selects
    // the first position while -1.0 selects none.
    if (std::isnan (value) || value <= -1.0)
        return -1;

    // Clamped before the conversion, so a huge value selects the last position.
    return static_cast<int> (juce::jlimit (0.0, static_cast<double> (getNumPositions() - 1), value));
}

void KwModeSelectorBase::showIndex (int index)
{
    currentIndex = index;
    // No notification here, or showing a value would run buttonClicked and write it back to the
    // slider.
    for (int i = 0; i < getNumPositions(); ++i)
        buttons[static_cast<size_t> (i)]->setToggleState (i == index, juce::dontSendNotification);
}

void KwModeSelectorBase::setBackgroundColour (juce::Colour colour)
{
    background = colour;
    for (auto& button : buttons)
        button->setColour (juce::TextButton::buttonColourId, colour);
    repaint();
}

void KwModeSelectorBase::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void KwModeSelectorBase::resized()
{
    const int w = juce::jmax (getWidth() - 2, 0), h = juce::jmax (getHeight() - 2, 0);
    const int n = getNumPositions();

    if (table.layout == Layout::grid)
    {
        // Four cells along the long side, two across.
        const int half = n / 2;
        // Positions fill one half before the other: of eight, position 5 is the second cell of the
        // second column, or of the second row when horizontal.
        if (vertical)
        {
            const int c = cellOf (h, table.columnCell), m = cellOf (w, 0.5f);
            const int top = 1 + static_cast<int> (static_cast<float> (h - half * c) * 0.5f);
            for (int k = 0; k < n; ++k)
                buttons[static_cast<size_t> (k)]->setBounds ((k < half ? 1 : m + 1), top + (k % half) * c, m, c);
        }
        else
        {
            const int c = cellOf (w, table.rowCell), r = cellOf (h, 0.5f);
            const int left = 1 + (w - half * c) / 2;
            for (int k = 0; k < n; ++k)
                buttons[static_cast<size_t> (k)]->setBounds (left + (k % half) * c, (k < half ? 1 : r + 1), c, r);
        }
        return;
    }

    const bool column = vertical;
    const int extent = column ? h : w;
    const int cell = cellOf (extent, column ? table.columnCell : table.rowCell);
    // Centres the strip inside a one-pixel border: three cells of 96 in an extent of 300 leave 12,
    // so the first starts at 1 + 6 = 7.
    const int start = 1 + (extent - n * cell) / 2;
    for (int k = 0; k < n; ++k)
    {
        auto& button = *buttons[static_cast<size_t> (k)];
        if (column)
            button.setBounds (1, start + k * cell, w, cell);
        else
            button.setBounds (start + k * cell, 1, cell, h);
    }
}

void KwModeSelectorBase::buttonClicked (juce::Button* button)
{
    // Turning one radio button on can also report the one that went off; only the button now on
    // carries the new index.
    if (button == nullptr || ! button->getToggleState())
        return;

    const int index = StateXmlReader::wholeNumberFromVar (button->getProperties()["index"], 0);
    if (index == currentIndex || index < 0)
        return;

    // Set before the slider moves, because setValue notifies synchronously and its listeners may
    // already read the current index.
    currentIndex = index;
    valueSlider.setValue (static_cast<double> (index), juce::sendNotificationSync);

    if (table.tellOwnerOnClick)
        tellOwner();
}

void KwModeSelectorBase::valueChanged (juce::Value&)
{
    // Each further change restarts the timer, and a pending async update is not queued twice, so a
    // burst of changes ends in one follow.
    if (table.followMilliseconds > 0)
        startTimer (followTimer, table.followMilliseconds);
    else
        triggerAsyncUpdate();
}

void KwModeSelectorBase::timerCallback (int timerId)
{
    if (timerId == tellTimer)
    {
        // These timers repeat until stopped, so each is stopped first and fires once per start.
        stopTimer (tellTimer);
        tellOwner();
        return;
    }

    stopTimer (followTimer);
    follow();
}

void KwModeSelectorBase::handleAsyncUpdate()
{
    follow();
}

void KwModeSelectorBase::follow()
{
    // The value is read now, not when the change came in, so the last of several changes wins. A
    // negative one leaves the buttons and the owner alone.
    const auto index = clampedIndex (valueSlider.getValue());
    if (index < 0)
        return;

    showIndex (index);

    // There is no comparison with the earlier index, so the owner is also told when a follow finds
    // the same one, as after the user's own click.
    if (onIndexChange == nullptr)
        return;

    // A timed follow tells its owner a moment later; one that follows at the next message at once.
    if (table.followMilliseconds > 0)
        startTimer (tellTimer, 10);
    else
        tellOwner();
}

void KwModeSelectorBase::tellOwner()
{
    if (onIndexChange != nullptr)
        onIndexChange();
}
