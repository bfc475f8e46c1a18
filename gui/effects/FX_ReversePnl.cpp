#include "gui/effects/FX_ReversePnl.h"

FX_ReversePnl::FX_ReversePnl (int effectType, FxDataHandler* data)
    : FX_RepeatPnl (effectType, data, "REVERSE", ".fxrvrs",
                    { "Reverse", "reverse",
                      "Activates the effect, records the input signal and playback it reversely" })
{
}
