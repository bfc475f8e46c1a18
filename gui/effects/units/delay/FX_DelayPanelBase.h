#pragma once

#include "gui/effects/parts/ClockTypeButton2.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/look/labels/KwCLAF_SvgLabel.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** What the delay unit panels share: a free or tempo-synced time, the left/right offset,
    feedback with its two toggles, the high- and low-pass filters, input gain and mix, the
    ping-pong, swap, reverse and sync toggles, the note-value kind, and ducking.

    A delay panel builds on it in one way: its constructor sets the preset extension, prefix,
    unit tree, title and width; its resized insets the content area and hands it to
    layoutDelayControls, or lets layoutDelayPart place the shared controls on the left and lays
    its own section out beside them; its resetToDefaults, attachToState and updatePowerState
    start with resetDelayDefaults, attachDelayControls and updateDelayPowerState. */
class FX_DelayPanelBase : public FX_UnitPanelBase,
                          public juce::Value::Listener,
                          public juce::MultiTimer
{
public:
    FX_DelayPanelBase (int effectType, FxDataHandler* engineData);
    ~FX_DelayPanelBase() override;

    void handleCommandMessage (int commandId) override;
    void valueChanged (juce::Value& value) override;
    void timerCallback (int timerId) override;

    enum Column
    {
        timeColumn,
        offsetColumn,
        feedbackColumn,
        highPassColumn,
        lowPassColumn,
        inputColumn,
        mixColumn,
        numColumns
    };

    /** Places the shared controls inside area; nothing while the unit is minimised. */
    void layoutDelayControls (juce::Rectangle<int> area);
    /** Writes the shared keys' reset values straight into the unit tree, without undo. */
    void resetDelayDefaults();
    /** Binds the shared controls (the unit tree passed is the panel's own) and posts the
        deferred power update. */
    void attachDelayControls (juce::ValueTree tree, StateBinder* binder);
    void updateDelayPowerState();

    /** The synced knob and the note-value kind show while sync is on, the Time knob otherwise. */
    void updateSyncControls();
    /** Swap shows exactly while PingPong is on. */
    void updateSwapVisibility();

    /** The synced time's note value with the selector's kind: "1/8D" for entry 4, dotted. */
    juce::String syncNoteText() const;

    /** The content area less the margin every delay panel keeps around it. */
    static juce::Rectangle<int> insetContent (juce::Rectangle<int> content);

    /** The margin of a content area of the given height: 3 %, at least 1 and at most 12. */
    static int contentMargin (int contentHeight);

    // The looks beyond those the unit base holds.
    juce::SharedResourcePointer<KwCLAF_CircleArrowButton> circleArrowLook;
    juce::SharedResourcePointer<KwCLAF_DirButton> dirButtonLook;
    juce::SharedResourcePointer<KwCLAF_SvgLabel> svgLabelLook;

    /** The multi-tap arrangement; set by the constructor, before attaching. */
    bool multiTapLayout = false;

    std::array<juce::Label, numColumns> delayLabels;
    std::array<KwModulatableKnob, numColumns> delayKnobs;
    KwModulatableKnob syncNoteKnob;
    std::array<juce::TextButton, 2> feedbackToggles; // "xfb", "inv"
    ClockTypeButton2 clockTypeButton;
    juce::TextButton syncToggle, reverseToggle, pingPongToggle, swapToggle;
    /** Set up, bound and powered by the multi-tap panel; placed by the multi-tap layout. */
    juce::Label extraColumnLabel;
    KwModulatableKnob extraColumnKnob;
    juce::Label duckLabel;
    std::array<juce::Label, 2> duckParamLabels;  // "Sens", "Rel"
    std::array<juce::Slider, 2> duckNumberBoxes; // Sens, Rel
    juce::DrawablePath boxBackground;

protected:
    /** Lays the shared controls out in the left part of the inset content area, at most
        1.26455 x its height wide, and puts separator, a line 0.5 px wide, in the middle of a
        gap of 9 % of the width left over. Returns the area after the gap, the panel's own
        section. */
    juce::Rectangle<int> layoutDelayPart (juce::DrawablePath& separator);

    /** Adds the line beside the shared controls and the section's header strip, filled and
        not clickable, so that every control added after them lies on top. */
    void addSectionShapes (juce::DrawablePath& separator, juce::DrawablePath& headerShape, juce::Colour headerColour);

    /** The rounded strip at the top of a section: 24 % of its height less a small gap under
        it. Gives shape that path and returns the strip. */
    static juce::Rectangle<int> layoutHeaderStrip (juce::Rectangle<int> section, juce::DrawablePath& shape);

    /** A caption over its knob: the caption takes the top 28 % of the cell, less a small gap
        when trimCaption, the knob the rest. Returns the caption's bounds. */
    static juce::Rectangle<int> placeLabelAndKnob (juce::Label& caption, KwModulatableKnob& knob,
                                                   juce::Rectangle<int> cell, bool trimCaption);

    /** captions[0..1] over knobs[0..1] side by side in the row from top of the given height:
        columns of 45 % of the section's width with 5 % between them, centred. */
    static void placeKnobPair (juce::Rectangle<int> section, int top, int height, juce::Label* captions,
                               KwModulatableKnob* knobs, bool trimCaptions);

    /** captions[0..3] over knobs[0..3], two by two under the section's header strip: the upper
        row 49.2 % of the height left, at the top, the lower one no taller, at the bottom. */
    static void placeKnobGrid (juce::Rectangle<int> section, juce::Label* captions, KwModulatableKnob* knobs);

private:
    /** PingPong's place: its own while Swap is hidden, shared with Swap while it shows. */
    void placePingPongAndSwap();

    juce::Rectangle<int> pingPongPlace;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_DelayPanelBase)
};
