/*
 * Fills in the table of a two-button selector and holds the choice in the base class's slider,
 * listening to the slider's value for as long as the object lives.
 */
#include "gui/rack/addDelButtonOption.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

addDelButtonOption::addDelButtonOption()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
    // The slider stays unbound: the option is the editor's own, not part of the unit's state.
    auto& slider = getValueSlider();
    // A step of 1 from 0 to 1 leaves just two values, one for each caption in makeTable.
    slider.setRange (0.0, 1.0, 1.0);
    slider.setValue (0.0, juce::dontSendNotification);
    slider.getValueObject().addListener (this);
    // The value 0 was set without a notification, so the button of index 0 is turned on by hand to
    // match.
    getButton (0).setToggleState (true, juce::dontSendNotification);
}

addDelButtonOption::~addDelButtonOption()
{
    getValueSlider().getValueObject().removeListener (this);
}

KwModeSelectorBase::Table addDelButtonOption::makeTable()
{
    Table t;
    t.captions = { "Dbl-click", "Right-click" };
    t.tooltips = { "Double click adds and deletes points", "Right click adds and deletes points" };
    t.sliderName = "Add delete mode";
    t.rowCell = 0.49f;
    t.fontSizes = { 0.7 };
    t.cornerBackground = juce::Colour (0xff222222);
    t.on = juce::Colour (0xffd0d0d0);
    t.off = juce::Colour (0xff222222);
    t.textOn = juce::Colour (0xff4e4e4e);
    t.textOff = juce::Colour (0xffa0a0a0);
    t.background = juce::Colour (0xff222222);
    t.followMilliseconds = 100;
    t.tellOwnerOnClick = true;
    return t;
}
