#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DdItem.h"

#include <array>

/** The 2-D LFO's two output handles, "X" and "Y", each a caption beside a drag handle. */
class TwodLfoDdPanel : public KwGuiBase
{
public:
    TwodLfoDdPanel();
    ~TwodLfoDdPanel() override;

    /** The X handle offers xName, the Y handle yName. */
    void setSourceNames (const juce::String& xName, const juce::String& yName);

    DdItem& getHandle (int axis) { return handles[static_cast<size_t> (axis)]; }
    juce::Label& getLabel (int axis) { return labels[static_cast<size_t> (axis)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, 2> labels;
    std::array<DdItem, 2> handles;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoDdPanel)
};
