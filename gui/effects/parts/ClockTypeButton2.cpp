/*
 * Offers the note clock choice of an effect as a row of mode buttons, built on the selector base
 * with a recoloured copy of another selector's table. A change of index reaches the parent as a
 * posted command, while the state binding is handed to the base. The colour methods write to the
 * buttons directly, so the last one called decides the outline.
 */
#include "gui/effects/parts/ClockTypeButton2.h"

#include "gui/look/DerivedColours.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/controls/ClockTypeButton.h"

ClockTypeButton2::ClockTypeButton2()
    : KwModeSelectorBase (makeTable(), sharedLook<KwCLAF_DirButton>(), false)
{
    onIndexChange = [this]
    {
        // The parent is looked up at each change, so the button may be created before it is added
        // to a panel. Posting returns at once and the parent handles the command later, from the
        // message loop.
        if (auto* parent = getParentComponent())
            parent->postCommandMessage (clockChangedCommand);
    };
}

KwModeSelectorBase::Table ClockTypeButton2::makeTable()
{
    // The modulation units' clock selector, on the effect panels' dark strip.
    auto t = ClockTypeButton::makeTable();
    // The order matters: the background copies the off colour just set, so both become the same
    // dark grey. This method is static because its result is an argument to the base constructor,
    // before this object exists.
    t.off = juce::Colour (0xff222222);
    t.background = t.off;
    t.bindSelectsFirstBelowRange = true;
    return t;
}

void ClockTypeButton2::bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key,
                                    int defaultIndex)
{
    attachToState (unitTree, binder, key, defaultIndex);
}

void ClockTypeButton2::setOutlineColour (juce::Colour colour)
{
    for (int i = 0; i < getNumPositions(); ++i)
        getButton (i).getProperties().set ("outlinecolor", colour.toString());
}

void ClockTypeButton2::setColourProperties()
{
    const juce::Colour light (0xffd0d0d0), grey (0xff4e4e4e);

    for (int i = 0; i < getNumPositions(); ++i)
    {
        auto& button = getButton (i);
        button.getProperties().set ("bgcolor", grey.toString());
        button.getProperties().set ("outlinecolor", juce::Colour (0xff222222).toString());
        button.setColour (juce::TextButton::buttonOnColourId, DerivedColours::towardWhite (light, 0.9090909f));
        button.setColour (juce::TextButton::buttonColourId, DerivedColours::scaled (grey, 0.8333333f));
        button.setColour (juce::TextButton::textColourOffId, DerivedColours::scaled (light, 0.8333333f));
        button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff121212));
    }
}
