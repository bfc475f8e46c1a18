/*
 * Holds what filter panels with a display and three knobs share: creation, binding, defaults and
 * body layout, driven by the rows the subclass passes in. Values coming from the display are
 * written into the knob sliders, so they take the same route as a turn of the knob. layoutBody
 * places the display, captions and knobs and returns the rectangles the subclass needs for its
 * selector and background boxes.
 */
#include "gui/effects/units/filter/FX_FilterUnitPanelBase.h"

#include "gui/controls/LayoutShare.h"
#include "gui/effects/parts/FxPanelSetup.h"

FX_FilterUnitPanelBase::FX_FilterUnitPanelBase (int effectType, FxDataHandler* data, int displayKind,
                                                const juce::String& title, const juce::String& presetExtension,
                                                const std::array<KnobRow, numKnobs>& knobRows)
    : FX_UnitPanelBase (effectType, data), display (displayKind, data), rows (knobRows)
{
    applyEffectIdentity (title, presetExtension, 0.85f, 1.0f);

    background.setFill (juce::Colour (0xff222222));
    background.setInterceptsMouseClicks (false, false);
    // Added first, so the display and the controls lie above the boxes.
    addAndMakeVisible (background);
    addAndMakeVisible (display);

    for (size_t i = 0; i < captions.size(); ++i)
        FxPanelSetup::setupUnitLabel (*this, captions[i], rows[i].caption, juce::Colour (0xff4e4e4e),
                                      juce::Colour (0xffd0d0d0), 0.9f);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        FxPanelSetup::setupUnitKnob (*this, knobs[i], rows[i].caption, 0.55f, FxPanelSetup::smallKnobFont);
        knobs[i].slider.setTooltip (rows[i].tooltip);
    }

    updateTitleColour();
}

// The looks are members of the unit base, so they outlast the controls.
FX_FilterUnitPanelBase::~FX_FilterUnitPanelBase() = default;

void FX_FilterUnitPanelBase::setHorizontalFromDisplay (double value)
{
    // The synchronous notification runs the slider's listeners before this returns.
    knobs[0].slider.setValue (value, juce::sendNotificationSync);
}

void FX_FilterUnitPanelBase::setVerticalFromDisplay (double value)
{
    // The subclass chooses the knob; the limit keeps its answer within the array.
    knobs[static_cast<size_t> (juce::jlimit (0, numKnobs - 1, verticalKnob()))].slider.setValue (
        value, juce::sendNotificationSync);
}

void FX_FilterUnitPanelBase::bindKnobs (StateBinder* binder)
{
    const juce::NormalisableRange<double> unit (0.0, 1.0);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        // Marks knobs whose value runs both ways from the centre, set before the knob is bound.
        if (rows[i].bipolar)
            knobs[i].slider.getProperties().set ("biflag", 1.0);

        bindKnob (knobs[i], binder, FxFields::stemOf (*rows[i].setting), rows[i].setting->defaultValue, unit,
                  rows[i].valueText);
    }

    // Uses the same stems as the bindings above, one for each knob.
    for (const auto& row : rows)
        excludeSlotKeys (FxFields::stemOf (*row.setting));
}

void FX_FilterUnitPanelBase::writeKnobDefaults()
{
    for (const auto& row : rows)
        writeKnobDefault (FxFields::stemOf (*row.setting), static_cast<double> (row.setting->defaultValue));
}

int FX_FilterUnitPanelBase::gapOf (int length, double share) noexcept
{
    // A gap of 1 to 8 pixels that never exceeds the length: 100 at 0.05 gives 5, and a length of 0
    // gives 0 despite the minimum of 1.
    return juce::jmin (length, juce::jlimit (1, 8, LayoutShare::inDouble (length, share)));
}

juce::Rectangle<int> FX_FilterUnitPanelBase::insetBy (juce::Rectangle<int> r, int inset)
{
    // The size stops at zero while the corner still moves: a width of 10 with an inset of 6
    // becomes 0.
    return { r.getX() + inset, r.getY() + inset, juce::jmax (0, r.getWidth() - 2 * inset),
             juce::jmax (0, r.getHeight() - 2 * inset) };
}

FX_FilterUnitPanelBase::Body FX_FilterUnitPanelBase::layoutBody()
{
    const auto inner = insetBy (bodyArea, juce::jlimit (1, 12, LayoutShare::inDouble (bodyArea.getHeight(), 0.03)));
    const int x = inner.getX(), y = inner.getY(), w = inner.getWidth(), h = inner.getHeight();

    // Display band, with a gap under the display's box.
    const int t0 = juce::jmin (h, LayoutShare::inDouble (h, 0.415));
    // t0 is the whole display strip and t1 the box in it. The next band starts from t0, which
    // leaves the gap between them.
    const int t1 = t0 - gapOf (t0, 0.05);
    Body body;
    body.displayBox = { x, y, w, t1 };
    body.displayHeight = t1;
    display.setBounds (insetBy (body.displayBox, 1));

    // Selector band, a gap, then the knob row.
    int rest = h - t0;
    // The band's height follows the display box, limited by rest, which counts down so that the
    // strips together cannot exceed the body.
    const int bandHeight = juce::jmin (rest, LayoutShare::inDouble (t1, 0.43));
    rest -= bandHeight;
    body.band = { x, y + t0, w, bandHeight };

    const int gap = juce::jmin (rest, LayoutShare::inDouble (bandHeight, 0.25));
    rest -= gap;
    const int rowY = y + t0 + bandHeight + gap;
    const int rowHeight = juce::jmin (rest, LayoutShare::inDouble (rest, 0.99));
    const int captionShare = juce::jmin (rowHeight, LayoutShare::inDouble (rowHeight, 0.28));
    // The caption gives up part of its share as a gap, while the knob below starts after the full
    // share.
    const int captionHeight = captionShare - gapOf (captionShare, 0.1);

    // Three knobs and two spaces take about 99.6% of the width: 1000 gives 310 and 33, and the 4
    // left over centre the row.
    const int kw = LayoutShare::inDouble (w, 0.31), spacing = LayoutShare::inDouble (w, 0.033);
    const int firstX = x + LayoutShare::inDouble (w - 3 * kw - 2 * spacing, 0.5);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const int kx = firstX + static_cast<int> (i) * (kw + spacing);
        captions[i].setBounds (kx, rowY, kw, captionHeight);
        // Caption share and knob together fill exactly rowHeight.
        knobs[i].setBounds (kx, rowY + captionShare, kw, rowHeight - captionShare);
    }

    return body;
}

void FX_FilterUnitPanelBase::setBackgroundBoxes (std::initializer_list<juce::Rectangle<int>> boxes)
{
    juce::Path path;
    for (const auto& box : boxes)
        path.addRoundedRectangle (box.toFloat(), 2.0f);
    // Replaces the earlier boxes as a whole, so each layout must pass all of them.
    background.setPath (path);
}
