#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class KwDesktopServices;
class ScopeSampleFifo;

/** What the plug-in's window offers the panels and controls inside it. They find it among their
    parents with findParentComponentOfClass<KwEditorContext>(), so none of them depends on the
    editor or reaches the processor except through what is offered here. */
class KwEditorContext
{
public:
    virtual ~KwEditorContext() = default;

    // The window

    /** The window-sized component: parent and size reference of notices, call-outs and menus
        that belong to the whole window. */
    virtual juce::Component& getWindowComponent() noexcept = 0;

    /** The component behind the main panel, always at the base size whatever the window's
        scale: parent and size reference of the rack menus. */
    virtual juce::Component& getBackground() noexcept = 0;

    /** The container drags run in, so that a drag reaches every target in the window. */
    virtual juce::DragAndDropContainer& getDragAndDropContainer() noexcept = 0;

    /** Dialogs, write permissions and the system's browsers. */
    virtual KwDesktopServices& getDesktopServices() const noexcept = 0;

    // Modulation sources

    /** A source's drag handle under the pointer publishes the source (by name) as highlighted;
        leaving, or a name that is no source, publishes none. */
    virtual void setHoveredModSource (const juce::String& sourceName, bool entered) = 0;

    /** The same for the control-sequencer lanes, by their drag names. */
    virtual void setHoveredLane (const juce::String& laneName, bool entered) = 0;

    /** Whether modulation channel 0..55 carries a bipolar signal. */
    virtual bool isSourceBipolar (int channel) const = 0;

    /** Whether the unit that writes modulation channel 0..55 stands in the rack. */
    virtual bool hasUnitForSource (int channel) const = 0;

    /** The modulation slots' source menu: "Clear", then every output of the units in the rack. */
    virtual juce::PopupMenu createModSourceMenu() const = 0;

    // Values shared with the processor

    /** Toggles whenever modulation data (a source's polarity, a loaded state) changed. */
    virtual juce::Value& getModDataChangedValue() noexcept = 0;

    /** The highlighted modulation source, 0..55, or -1 for none. */
    virtual juce::Value& getHighlightedSourceValue() noexcept = 0;

    /** Toggles whenever the modulation rack's unit list changed. */
    virtual juce::Value& getRackUnitListChangedValue() noexcept = 0;

    /** The highlighted control-sequencer lane, 0-based, or -1 for none. */
    virtual juce::Value& getHighlightedLaneValue() noexcept = 0;

    // Notices

    /** Closes the notice that covers the window, if any. */
    virtual void closePopupWindow() = 0;
    virtual void showFolderPermissionDenied() = 0;
    /** "Preset could not be loaded" with the reason. */
    virtual void showPresetNotLoaded (const juce::String& detail) = 0;
    virtual void showPresetNotSaved() = 0;

    // The processor's state

    /** The host parameters' state, for attachments of controls that drive host parameters. */
    virtual juce::AudioProcessorValueTreeState& getHostParameters() noexcept = 0;

    /** The stream the scope units show; null when there is none. */
    virtual ScopeSampleFifo* getScopeFifo() const noexcept = 0;

    /** Copies one control-sequencer pattern (0-based) onto another. */
    virtual void copyTrigPattern (int sourcePattern, int destinationPattern) = 0;

    /** Writes the filter section's current values into a unit preset tree. */
    virtual void writeFilterPresetTree (juce::ValueTree preset) = 0;

    /** Loads a filter unit preset into the filter section. */
    virtual void loadFilterPreset (juce::ValueTree preset) = 0;

    /** The folder the rack units' presets are browsed in and saved to. */
    virtual juce::String getUnitPresetFolder() const = 0;

    /** Sets that folder and keeps it in the settings. */
    virtual void setUnitPresetFolder (const juce::String& folder) = 0;
};
