#include "gui/effects/units/time/FX_ReversePnl.h"

FX_ReversePnl::FX_ReversePnl (int effectType, FxDataHandler* data)
    : FX_RepeatPnl (effectType, data, "REVERSE", ".fxrvrs",
                    { "Reverse", "reverse",
                      "Activates the effect, records the input signal and playback it reversely" })
{
    // Unlike the repeat unit's, these boxes fill with a faint thumb, so their text stays
    // readable near the top of the range.
    for (auto* box : { &lpBox, &hpBox })
        box->setColour (juce::Slider::thumbColourId,
                        box->findColour (juce::Slider::thumbColourId).withAlpha (static_cast<juce::uint8> (0x1a)));
}
