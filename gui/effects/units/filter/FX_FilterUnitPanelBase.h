#pragma once

#include "dsp/effects/model/FxFields.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/effects/parts/FxFilterDispPanel.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>
#include <initializer_list>

/** The common part of the biquad and ladder panels: a response display on a dark box at the
    top, a band for the panel's mode selector under it, and a row of three knobs (Cutoff
    first) at the bottom. The display's handle drives Cutoff across and the knob the panel
    names up and down. */
class FX_FilterUnitPanelBase : public FX_UnitPanelBase,
                               public FxFilterDispOwner
{
public:
    /** One of the three knobs: caption and slider name, the setting it binds (key stem, default),
        tooltip, value text. */
    struct KnobRow
    {
        const char* caption;
        const FxField* setting;
        const char* tooltip;
        juce::String (*valueText) (double);
        bool bipolar = false;
    };

    ~FX_FilterUnitPanelBase() override;

    void setHorizontalFromDisplay (double value) override;
    void setVerticalFromDisplay (double value) override;

    static constexpr int numKnobs = 3;

    /** Lowest, behind the display and the selector: their dark boxes. */
    juce::DrawablePath background;
    FxFilterDispPanel display;
    std::array<juce::Label, numKnobs> captions;
    std::array<KwModulatableKnob, numKnobs> knobs;

protected:
    FX_FilterUnitPanelBase (int effectType, FxDataHandler* engineData, int displayKind, const juce::String& title,
                            const juce::String& presetExtension, const std::array<KnobRow, numKnobs>& rows);

    /** The knob that the display's handle moves up and down. */
    virtual int verticalKnob() const = 0;

    /** Binds the three knobs with their defaults and texts, and keeps their slot keys out of presets. */
    void bindKnobs (StateBinder* binder);
    /** Writes the three knobs' defaults and clears their slots. */
    void writeKnobDefaults();

    /** Lays out the display and the knob row inside the content area and returns the band
        between them, for the panel's selector. */
    struct Body
    {
        juce::Rectangle<int> displayBox, band;
        int displayHeight = 0; // the display box's height, which sizes the gaps beside the band
    };
    Body layoutBody();

    /** The background's rounded boxes. */
    void setBackgroundBoxes (std::initializer_list<juce::Rectangle<int>> boxes);

    /** A gap of a share of a length, 1 to 8 pixels, never more than the length. */
    static int gapOf (int length, double share) noexcept;

    /** A rectangle shrunk by the inset on every side, never to a negative size. */
    static juce::Rectangle<int> insetBy (juce::Rectangle<int> r, int inset);

private:
    const std::array<KnobRow, numKnobs> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_FilterUnitPanelBase)
};
