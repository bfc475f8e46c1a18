#include "gui/effects/FX_VibratoPnl.h"

#include "core/StateBinder.h"
#include "gui/effects/FxPanelSetup.h"
#include "gui/effects/FxValueTexts.h"

namespace
{
int scaled (int length, float factor) noexcept
{
    return static_cast<int> (static_cast<float> (length) * factor);
}

const FX_KnobRowsPanelBase::Identity vibrato { "VIBRATO", ".fxvib", 0.78f, 0.77f, 0.85f, true };

std::vector<FX_KnobRowsPanelBase::KnobRow> knobRows()
{
    return {
        { "Rate", "c", "Sets the modulation speed", 0.5f, vibratoRateValueText },
        { "Depth", "d", "Sets the modulation depth", 0.35f, percentValueText },
        { "Stereo", "e", "Sets the stereo width", 0.0f, percentValueText },
        { "Gain", "f", "Sets the output gain level", 0.5f, gainTwelveDbSignedValueText, true },
    };
}

// The high-pass starts open at its lowest cutoff, the low-pass at its highest.
constexpr float hpDefault = 0.0f, lpDefault = 1.0f;

/** A filter group: caption, a one-pixel gap, the box. */
void layoutFilterGroup (juce::Rectangle<int> group, juce::Label& label, juce::Slider& box)
{
    label.setBounds (group.removeFromLeft (scaled (group.getWidth(), 0.32f)));
    group.removeFromLeft (1);
    box.setBounds (group);
}
} // namespace

FX_VibratoPnl::FX_VibratoPnl (int effectType, FxDataHandler* data)
    : FX_KnobRowsPanelBase (effectType, data, vibrato, knobRows())
{
    const auto& c = palette->colours;

    for (auto [label, text] : { std::pair { &hpLabel, "HP" }, { &lpLabel, "LP" } })
    {
        FxPanelSetup::setupUnitLabel (*this, *label, text, c[7], c[15], 0.7f);
        label->setJustificationType (juce::Justification::centred);
    }

    FxPanelSetup::effectPanelAddOutlinedChild (*this, hpBox, "HP", "Sets the cutoff frequency of the highpass filter",
                                               0.72f);
    FxPanelSetup::effectPanelAddOutlinedChild (*this, lpBox, "LP", "Sets the cutoff frequency of the lowpass filter",
                                               0.72f);
}

FX_VibratoPnl::~FX_VibratoPnl() = default;

void FX_VibratoPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    if (! beginAttach (rackTree, binder))
        return;

    bindKnobs (binder);

    const juce::NormalisableRange<double> unit (0.0, 1.0);
    binder->bindSlider (unitTree, keyPrefix + "j0", hpDefault, unit, &hpBox);
    hpBox.textFromValueFunction = hpLogFreqValueText;
    hpBox.updateText();
    binder->bindSlider (unitTree, keyPrefix + "k0", lpDefault, unit, &lpBox);
    lpBox.textFromValueFunction = delayLpFreqValueText;
    lpBox.updateText();

    excludeKnobSlotKeys();
    finishAttach (rackTree, binder);
}

void FX_VibratoPnl::resetToDefaults()
{
    if (! resetCommonKeys())
        return;

    writeDefault ("j0", static_cast<double> (hpDefault));
    writeDefault ("k0", static_cast<double> (lpDefault));
    writeKnobDefaults();
}

void FX_VibratoPnl::resized()
{
    layoutTitleBar();

    if (minimiseButton.getToggleState())
        return;

    auto inner = bodyArea.reduced (juce::jlimit (1, 12, scaled (bodyArea.getHeight(), 0.03f)));
    auto rest = inner;

    // The band: the HP group at the left, the LP group as wide at the right.
    auto band = rest.removeFromTop (scaled (inner.getHeight(), 0.24f));
    band.removeFromBottom (juce::jlimit (1, 8, scaled (band.getHeight(), 0.14f)));

    setBandShape (band);

    {
        const int th = band.getHeight();
        auto a = band.reduced (scaled (th, 0.1f), scaled (th, 0.15f));
        const int q = scaled (a.getHeight(), 0.18f);
        auto hp = a.removeFromLeft (scaled (a.getWidth(), 0.48f));
        auto lp = a.removeFromRight (hp.getWidth());
        layoutFilterGroup (hp.reduced (0, q), hpLabel, hpBox);
        layoutFilterGroup (lp.reduced (0, q), lpLabel, lpBox);
    }

    // Two rows of two knobs, each under its caption; any pixels left over lie between the rows.
    rest.removeFromTop (juce::jlimit (1, 12, scaled (band.getHeight(), 0.08f)));
    const int h1 = scaled (rest.getHeight(), 0.492f);
    const int h2 = juce::jmin (h1, rest.getHeight() - h1);
    const int rowTops[] { rest.getY(), rest.getBottom() - h2 };
    const int rowHeights[] { h1, h2 };

    const int iw = inner.getWidth();
    const int cw = scaled (iw, 0.48f);
    const int gap = scaled (iw, 0.05f);
    // Slightly negative when the columns are wider than the area: they then start a little left of it.
    const int x0 = inner.getX() + static_cast<int> ((iw - 2 * cw - gap) * 0.5);

    for (int i = 0; i < knobs.size(); ++i)
    {
        const int row = i / 2;
        const int x = x0 + (i % 2) * (cw + gap);
        const int top = rowTops[row], height = rowHeights[row];

        // The upper row leaves a small gap under its captions.
        const int slot = juce::jmin (scaled (height, 0.28f), height);
        const int captionGap = row == 0 ? juce::jmin (juce::jlimit (1, 8, scaled (slot, 0.1f)), slot) : 0;
        knobLabels[i]->setBounds (x, top, cw, slot - captionGap);
        knobs[i]->setBounds (x, top + slot, cw, height - slot);
    }
}
