#pragma once

#include "base/LoadSerials.h"
#include "core/HostParameterTable.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/rack/KwCorvel_FxEngineHandler.h"
#include "dsp/filter/FilterEngineData.h"
#include "dsp/modulation/KwCorvel_ModEngineHandler.h"
#include "dsp/modulation/ModDataHandler.h"

#include <array>
#include <cstdint>
#include <functional>

/** A state load decoded, on the thread the host loaded on, into everything the engines read:
    the four handlers' records, the shaper curves, the control sequencer's patterns and both
    racks. The audio thread takes it whole at the start of a block; the message thread writes
    the same state into its trees later, and replays them into the same values.

    Built and freed off the audio thread; once handed over, only read. */
class DecodedState
{
public:
    /** The four handlers a state feeds, attached to their trees. */
    struct Handlers
    {
        FilterEngineData& filter;
        ModDataHandler& mod;
        FxDataHandler& fx;
        GateCtrlSeqData& gate;
    };

    /** The plain value of host parameter i (table order), as the parameter holds it. */
    using ParameterValue = std::function<float (int index)>;

    /** Decodes a whole state element (as fillStateXml writes it: parameters and the five
        trees) through private handlers, each starting from its defaults, as a load leaves
        every key the state lacks. The control sequencer's patterns start from those the given
        model holds, as a load into it would.

        A load merges its filter tree into the one before, key by key, and the filter's reading
        writes back into the tree as it goes (the crossover bands' switches keep apart): given
        the tree before and the loaded one, the filter reads them so, and its tree ends as the
        trees will. */
    DecodedState (const juce::XmlElement& state, const GateCtrlSeqData& patternsBefore,
                  const juce::StringArray& parameterIds, const ParameterValue& parameterValue,
                  const juce::XmlElement* filterBefore = nullptr, const juce::XmlElement* loadedFilter = nullptr);

    /** The audio thread's part: every record, curve, pattern and rack of the state into the
        processor's handlers and racks, at once, without allocating. */
    void install (Handlers handlers, KwCorvel_ModEngineHandler& modHost, KwCorvel_FxEngineHandler& fxHost) const noexcept;

    /** The message thread's part, once its trees hold the state: the same records into the
        processor's handlers (the values the audio thread has or is about to take), with what
        the message thread keeps of them: the rack orders, the curves and patterns as the editor
        shows them, and the effect records, which only the editor reads, from their trees. */
    void adopt (Handlers handlers) const;

    FilterEngineData filter { nullptr };
    ModDataHandler mod { nullptr };
    FxDataHandler fx { nullptr };
    GateCtrlSeqData gate { nullptr, false };
    std::array<ShaperUnitData::PointList, 4> curves;

    // What the loader fills in: the load's number, the numbers under which the curves and the
    // patterns travel, both racks, and how often each host parameter had been set outside a
    // load when the state was decoded (a later setting is the host's and goes on top).
    LoadSerials::Serial serial = 0;
    std::array<ShaperUnitData::Sequence, 4> curveSequences {};
    GateCtrlSeqData::Sequence patternSequence = 0;
    KwCorvel_ModEngineHandler::StagedEngines modRack;
    KwCorvel_FxEngineHandler::StagedUnits fxRack;
    std::array<std::uint32_t, HostParameterTable::numParameters> parameterEdits {};

private:
    JUCE_DECLARE_NON_COPYABLE (DecodedState)
};
