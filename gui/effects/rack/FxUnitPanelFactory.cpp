/*
 * Turns an effect type number into its unit panel by looking it up in a fixed table of construct
 * functions. All of these functions share one signature, so create can call any row the same way,
 * although only the scope's row uses the sample fifo. A null result is a normal outcome: the rack
 * then keeps an empty place for the type instead of a panel.
 */
#include "gui/effects/rack/FxUnitPanelFactory.h"

#include "gui/effects/units/filter/FX_3BandEqPnl.h"
#include "gui/effects/units/utility/FC_UtilityPanl.h"
#include "gui/effects/units/utility/FX_BassMonoPanl.h"
#include "gui/effects/units/modulation/FX_BBPFlangerPnl.h"
#include "gui/effects/units/filter/FX_BiquadPnl.h"
#include "gui/effects/units/modulation/FX_ChorusPnl.h"
#include "gui/effects/units/modulation/FX_DualCombPnl.h"
#include "gui/effects/units/delay/FX_FilterDLPnl.h"
#include "gui/effects/units/modulation/FX_FlangerPnl.h"
#include "gui/effects/units/pitch/FX_FreqShifterPnl.h"
#include "gui/effects/units/delay/FX_GrnDLPnl.h"
#include "gui/effects/units/utility/FX_HaasPanl.h"
#include "gui/effects/units/filter/FX_LadderPnl.h"
#include "gui/effects/units/filter/FX_MainFilterPanel.h"
#include "gui/effects/units/delay/FX_ModDLPnl.h"
#include "gui/effects/units/delay/FX_MTapDLPnl.h"
#include "gui/effects/units/pitch/FX_PchShifterPnl.h"
#include "gui/effects/units/reverb/FX_ModVerbPnl.h"
#include "gui/effects/units/modulation/FX_PhaserPnl.h"
#include "gui/effects/units/distortion/FX_PulseModPnl.h"
#include "gui/effects/units/time/FX_RepeatPnl.h"
#include "gui/effects/units/time/FX_ReversePnl.h"
#include "gui/effects/units/delay/FX_ResoDLPnl.h"
#include "gui/effects/units/utility/FX_ScopePanl.h"
#include "gui/effects/units/delay/FX_SmpDLPnl.h"
#include "gui/effects/units/time/FX_TapeStopPnl.h"
#include "gui/effects/units/reverb/FX_ReverbPnl.h"
#include "gui/effects/units/reverb/FX_TremVerbPnl.h"
#include "gui/effects/units/modulation/FX_TrePanPnl.h"
#include "gui/effects/units/filter/FX_TiltEqPnl.h"
#include "gui/effects/units/modulation/FX_TriChorusPnl.h"
#include "gui/effects/units/modulation/FX_VibratoPnl.h"
#include "gui/effects/units/filter/FX_VowelPnl.h"
#include "gui/effects/units/distortion/FX_ClipperPnl.h"
#include "gui/effects/units/distortion/FX_OdDistPnl.h"
#include "gui/effects/units/distortion/FX_WavefolderPnl.h"
#include "gui/effects/units/distortion/FX_LofiPnl.h"
#include "gui/effects/units/dynamics/FX_EnvShaperPnl.h"
#include "gui/effects/units/dynamics/FX_LimiterPnl.h"
#include "gui/effects/units/dynamics/FX_CompPnl.h"
#include "gui/effects/units/dynamics/FX_GatePnl.h"

namespace
{
// The fifo parameter is unnamed because these panels don't use it; it is there so that each
// instantiation fits the same table field as makeScopePanel. A Panel class must derive from
// FX_UnitPanelBase and be constructible from the type and the engine data. The result is deleted
// through the base class, which therefore needs a virtual destructor.
template <typename Panel>
std::unique_ptr<FX_UnitPanelBase> makePanel (int type, FxDataHandler* engineData, ScopeSampleFifo*)
{
    return std::make_unique<Panel> (type, engineData);
}

std::unique_ptr<FX_UnitPanelBase> makeScopePanel (int type, FxDataHandler* engineData, ScopeSampleFifo* scopeFifo)
{
    // Without a fifo the scope gets no panel, yet its type stays in the rack: addUnit keeps 37 in
    // the empty place, and the chain still carries (37 + 1) * 10 = 380 for it, or 381 when
    // minimised.
    if (scopeFifo == nullptr)
        return nullptr;
    return std::make_unique<FX_ScopePanl> (type, engineData, scopeFifo);
}
} // namespace

// The table is built on the first call and shared by all later ones, so the returned reference
// stays valid until the program shuts down. Numbers here must agree with
// FX_CenterContent::numTypes, which is 41 for the rows 0 to 40: addUnit rejects a higher type
// before it asks the factory, so a new row 41 would also need that constant raised.
const std::vector<FxUnitPanelFactory::Entry>& FxUnitPanelFactory::entries()
{
    // One row per effect type that has its panel, in type order.
    static const std::vector<Entry> table {
        { 0, makePanel<FX_MainFilterPanel> },
        { 1, makePanel<FX_SmpDLPnl> },
        { 2, makePanel<FX_GrnDLPnl> },
        { 3, makePanel<FX_ResoDLPnl> },
        { 4, makePanel<FX_ModDLPnl> },
        { 5, makePanel<FX_MTapDLPnl> },
        { 6, makePanel<FX_FilterDLPnl> },
        { 7, makePanel<FX_ChorusPnl> },
        { 8, makePanel<FX_TriChorusPnl> },
        { 9, makePanel<FX_VibratoPnl> },
        { 10, makePanel<FX_FlangerPnl> },
        { 11, makePanel<FX_BBPFlangerPnl> },
        { 12, makePanel<FX_PhaserPnl> },
        { 13, makePanel<FX_DualCombPnl> },
        { 14, makePanel<FX_TrePanPnl> },
        { 15, makePanel<FX_BiquadPnl> },
        { 16, makePanel<FX_LadderPnl> },
        { 17, makePanel<FX_3BandEqPnl> },
        { 18, makePanel<FX_VowelPnl> },
        { 19, makePanel<FX_TiltEqPnl> },
        { 20, makePanel<FX_LofiPnl> },
        { 21, makePanel<FX_ClipperPnl> },
        { 22, makePanel<FX_OdDistPnl> },
        { 23, makePanel<FX_WavefolderPnl> },
        { 24, makePanel<FX_PulseModPnl> },
        { 25, makePanel<FX_PchShifterPnl> },
        { 26, makePanel<FX_FreqShifterPnl> },
        { 27, makePanel<FX_CompPnl> },
        { 28, makePanel<FX_GatePnl> },
        { 29, makePanel<FX_EnvShaperPnl> },
        { 30, makePanel<FX_LimiterPnl> },
        { 31, makePanel<FX_ReverbPnl> },
        { 32, makePanel<FX_ModVerbPnl> },
        { 33, makePanel<FX_TremVerbPnl> },
        { 34, makePanel<FC_UtilityPanl> },
        { 35, makePanel<FX_HaasPanl> },
        { 36, makePanel<FX_BassMonoPanl> },
        { 37, makeScopePanel },
        { 38, makePanel<FX_TapeStopPnl> },
        { 39, makePanel<FX_ReversePnl> },
        { 40, makePanel<FX_RepeatPnl> },
    };

    return table;
}

std::unique_ptr<FX_UnitPanelBase> FxUnitPanelFactory::create (int type, FxDataHandler* engineData,
                                                              ScopeSampleFifo* scopeFifo)
{
    // Rows are matched by their type field and not by their index, so a missing row would leave
    // just its own type without a panel and wouldn't shift the others. If two rows had the same
    // type, the first would win.
    for (const auto& entry : entries())
        if (entry.type == type)
            return entry.construct (type, engineData, scopeFifo);

    // Reached for a number that has no row, such as -1 or 41; callers have to check for null
    // before they use the panel.
    return nullptr;
}
