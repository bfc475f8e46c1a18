#pragma once

#include "gui/filter/FilterTypeButton.h"
#include "gui/filter/Filter_MainBgPanel.h"
#include "gui/filter/Filter_PanLevPanel.h"
#include "gui/filter/Filter_ResoPanel.h"
#include "gui/filter/Filter_SvfPanel.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/DelayedCall.h"

#include <juce_audio_processors/juce_audio_processors.h>

class FilterEngineData;
struct StateBinder;

/** The editor's filter section: power, filter type, the engine pages (switched by the type, with
    no visible tabs), and output Pan, Level and Mix, all on the filter master's host parameters. */
class Filter_MainPanel : public KwGuiBase
{
public:
    Filter_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree, StateBinder* binder,
                      FilterEngineData* displayData);
    ~Filter_MainPanel() override;

    /** Shows the page of the selected type and refreshes it; types without a page show an empty body. */
    void showFilterType();

    /** Enables or disables everything but the power button itself from its state. */
    void powerChanged();

    /** Applies a filter preset tree: the type from "A0_e0", then the pages from their "svf" and
        "bp3" children when present. An invalid tree does nothing. */
    void loadFromState (const juce::ValueTree& presetTree);

    /** The main menu's reset: power on, the first type, Pan, Level and both pages to their
        starting values, modulation cleared. Mix keeps its value. */
    void resetToDefaults();

    void resized() override;

    // Layout results, for tests.
    float getBorder() const noexcept { return border; }
    juce::Rectangle<float> getFrame() const noexcept { return frame; }
    juce::Rectangle<int> getInnerArea() const noexcept { return inner; }

    juce::SharedResourcePointer<KwCLAF_SvgButton> powerLook;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    Filter_MainBgPanel background;
    juce::TextButton powerButton;
    FilterTypeButton typeSelector { false };
    juce::TabbedComponent tabs { juce::TabbedButtonBar::TabsAtTop };
    Filter_SvfPanel svfPage;
    Filter_ResoPanel resoPage;
    Filter_PanLevPanel panLevel;
    juce::Label mixLabel;
    KwModulatableKnob mixKnob;

private:
    std::unique_ptr<juce::ButtonParameterAttachment> powerAttachment;
    DelayedCall firstShow;

    float border = 0.0f;
    juce::Rectangle<float> frame;
    juce::Rectangle<int> inner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_MainPanel)
};
