#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/labels/KwCLAF_MenuLabel.h"
#include "gui/look/buttons/KwCLAF_PresetButton.h"
#include "gui/controls/KwGuiBase.h"

struct StateBinder;

/** The bar at the top of the window: the product title, the version, the main-menu button,
    the preset button showing the current preset's name, previous and next, Save and Save as,
    and the maker's name. Every button forwards to the editor it sits in. Undo, Redo and
    Browser follow the undo state but have no place in the layout. */
class Corvel_MenuPanel : public KwGuiBase,
                         public juce::Value::Listener
{
    // Declared first, so the looks outlive every button drawn with them. The save menu keeps
    // the base look.
    juce::SharedResourcePointer<KwCLAF_PresetButton> buttonLook;
    juce::SharedResourcePointer<KwCLAF_MenuLabel> labelLook;
    juce::SharedResourcePointer<KwCLAF_Base> baseLook;

public:
    Corvel_MenuPanel (juce::ValueTree filterTree, juce::Value canUndo, juce::Value canRedo, StateBinder* binder);
    ~Corvel_MenuPanel() override;

    void resized() override;

    /** An overwrite question's answer: 0 saves over the current preset, 1 saves as new. */
    void overwriteChoiceMade (int choice) override;

    void valueChanged (juce::Value& value) override;

    /** Offers "Overwrite" and "Save as new" under the Save button. */
    void showSaveMenu();
    juce::PopupMenu createSaveMenu() const;

    /** The save menu's result: 1000 and above go to the editor as the choice result - 1000. */
    void saveMenuResult (int result);

    enum ButtonIndex
    {
        versionButton,
        placeholderButton,
        menuButton,
        presetButton,
        previousButton,
        nextButton,
        saveButton,
        saveAsButton,
        titleButton,
        makerButton,
        numBarButtons
    };

    static constexpr const char* versionText = "1.1.1";

    juce::TextButton barButtons[numBarButtons];
    juce::TextButton undoRedoButtons[2];
    juce::TextButton browserButton;

    juce::Rectangle<int> getTitleFrame() const noexcept { return titleFrame; }
    juce::Rectangle<int> getMakerFrame() const noexcept { return makerFrame; }
    juce::Rectangle<int> getMiddleFrame() const noexcept { return middleFrame; }

private:
    void setUpButton (juce::TextButton& button, const juce::String& text, const juce::String& componentId,
                      const juce::String& tooltip);

    StateBinder* binder;
    juce::Array<juce::Rectangle<int>> slots;
    juce::Rectangle<int> titleFrame, makerFrame, middleFrame;
    juce::Colour textColour;
    juce::Label presetNameLabel;
    juce::Value canUndo, canRedo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Corvel_MenuPanel)
};
