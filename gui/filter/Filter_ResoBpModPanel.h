#pragma once

#include "gui/controls/FxModKnob.h"
#include "gui/controls/KwGuiBase.h"

#include <array>

struct StateBinder;

/** The two modulation slots of the band frequencies, in a box that lines from under the three
    band knobs run into. */
class Filter_ResoBpModPanel : public KwGuiBase
{
public:
    Filter_ResoBpModPanel();
    ~Filter_ResoBpModPanel() override;

    /** Slot i on prefix + "b" + (2i + 1) (source) and prefix + "b" + (2i + 2) (amount). */
    void bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& prefix);

    /** Empties both slots; the bound properties follow. */
    void resetSlots();

    void refreshModSlots();

    void resized() override;

    FxModKnob& getSlot (int index) { return slots[static_cast<size_t> (juce::jlimit (0, 1, index))]; }
    const juce::Path& getDiagramPath() const { return diagram.getPath(); }

private:
    juce::DrawablePath diagram;
    std::array<FxModKnob, 2> slots;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_ResoBpModPanel)
};
