#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/look/buttons/KwCLAF_ModSelButton.h"
#include "gui/look/KwGuiPalette.h"

#include <array>

class AddComp;

/** The one item of the modulation rack's add menu: a column of numbered buttons per unit kind
    under the kind's caption. Only LFO, 2DLFO, RND, ENVF and XY are offered; a button is enabled
    while its unit is not in the rack, and a click inserts the unit at the slot that opened the
    menu and closes the menu. */
class ModAddMenuContent2 : public juce::PopupMenu::CustomComponent
{
public:
    ModAddMenuContent2 (int idealWidth, int idealHeight, juce::Colour colour, AddComp* slot,
                        const std::array<bool, 56>& available);
    ~ModAddMenuContent2() override;

    void getIdealSize (int& width, int& height) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    static constexpr int numKinds = 10;
    static constexpr int numButtons = 56;

    /** The offered kinds: caption, colour, first unit index and number of buttons (0: none). */
    struct Kind
    {
        const char* caption;
        juce::uint32 colour;
        int firstUnit;
        int numUnits;
    };
    static const Kind kinds[numKinds];

    std::array<juce::TextButton, numButtons> buttons;
    std::array<juce::Label, numKinds> labels;

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    juce::SharedResourcePointer<KwCLAF_Base> baseLook;
    juce::SharedResourcePointer<KwCLAF_ModSelButton> buttonLook;
    int idealWidth, idealHeight;
    juce::Colour colour;
    juce::Component::SafePointer<AddComp> slot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModAddMenuContent2)
};
