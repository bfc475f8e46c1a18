/*
 * Draws the corner button with the look handed in and, on a click, sets the attached unit's open
 * property to false; a click before attachToUnit does nothing.
 */
#include "gui/rack/UnitEditorCloseButton.h"

UnitEditorCloseButton::UnitEditorCloseButton (juce::LookAndFeel& look)
    : juce::TextButton ("Close")
{
    setTooltip ("Closes the editor");
    setLookAndFeel (&look);
    getProperties().set ("outlinecolor", "0");
    setColour (buttonOnColourId, juce::Colour (0x00101010));
    setColour (buttonColourId, palette->colours[5]);
    setColour (textColourOffId, juce::Colour (0xffdddddd));
    setColour (textColourOnId, juce::Colour (0xff101010));
}

UnitEditorCloseButton::~UnitEditorCloseButton()
{
    setLookAndFeel (nullptr);
}

void UnitEditorCloseButton::attachToUnit (juce::ValueTree unitTree, const juce::String& unitPrefix,
                                          juce::UndoManager* undoManager)
{
    unit = unitTree;
    openKey = unitPrefix + "w0";
    undo = undoManager;
}

void UnitEditorCloseButton::clicked()
{
    if (! unit.isValid())
        return;

    // Starts a transaction of its own, so one undo takes back this change without the edit before
    // it.
    if (undo != nullptr)
        undo->beginNewTransaction();
    unit.setProperty (openKey, false, undo);
}
