#pragma once

#include "dsp/effects/parts/ModulationFxEngine.h"

#include <type_traits>

/** A rack unit built around one processor: it holds the processor and prepares, resets and
    runs it in place, so an engine adds only its constructor and readRecord. An engine that
    does more around the processor overrides a hook and calls this class's version for the
    processor's part. Base is ModulationFxEngine or an engine base derived from it. */
template <typename Unit, typename Base = ModulationFxEngine>
class SingleUnitFxEngine : public Base
{
    // The hooks this class fills in are ModulationFxEngine's.
    static_assert (std::is_base_of_v<ModulationFxEngine, Base>);

public:
    using Base::Base;

    const Unit& getProcessor() const noexcept { return unit; }

protected:
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override { unit.prepare (unitSpec); }
    void resetUnit() noexcept override { unit.reset(); }

    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override
    {
        auto view = block;
        unit.process (juce::dsp::ProcessContextReplacing<float> (view));
    }

    Unit unit;
};
