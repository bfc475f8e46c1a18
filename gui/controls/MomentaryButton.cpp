#include "gui/controls/MomentaryButton.h"

#include "gui/controls/KwEditorContext.h"

MomentaryButton::MomentaryButton()
{
    currentModifiers = [] { return juce::ModifierKeys::getCurrentModifiersRealtime(); };
    modeValue.addListener (this);
}

MomentaryButton::~MomentaryButton()
{
    modeValue.removeListener (this);
}

void MomentaryButton::referModeTo (const juce::Value& storedMode)
{
    modeValue.referTo (storedMode);
    momentary = static_cast<bool> (modeValue.getValue());
}

void MomentaryButton::valueChanged (juce::Value&)
{
    // Undo, redo and resets of the stored mode change how the next press acts.
    momentary = static_cast<bool> (modeValue.getValue());
}

void MomentaryButton::switchTo (bool on)
{
    setToggleState (on, juce::sendNotificationSync);
}

void MomentaryButton::mouseDown (const juce::MouseEvent&)
{
    // A disabled component still gets mouse events: a control switched off must not move its
    // output or its mode. The release is not guarded, so a held press still lets go.
    if (! isEnabled())
    {
        setState (juce::Button::buttonNormal);
        return;
    }

    if (currentModifiers().isRightButtonDown())
    {
        if (menuEnabled)
        {
            if (auto* context = findParentComponentOfClass<KwEditorContext>())
            {
                auto& window = context->getWindowComponent();
                juce::PopupMenu menu;
                menu.addItem (1, "Momentary", true, momentary);
                menu.addItem (2, "Toggle", true, ! momentary);
                const int width = window.getWidth();
                menu.showMenuAsync (juce::PopupMenu::Options()
                                        .withMinimumWidth (static_cast<int> (static_cast<float> (width) * 0.075f))
                                        .withStandardItemHeight (static_cast<int> (static_cast<float> (width) * 0.026f))
                                        .withTargetComponent (this)
                                        .withParentComponent (&window),
                                    [safe = juce::Component::SafePointer<MomentaryButton> (this)] (int result)
                                    {
                                        if (safe != nullptr)
                                            safe->modeMenuItemChosen (result);
                                    });
            }
        }

        setState (juce::Button::buttonNormal);
        return;
    }

    if (momentary && ! getToggleState())
        switchTo (true);
    else
        switchTo (! getToggleState());
}

void MomentaryButton::mouseUp (const juce::MouseEvent& e)
{
    if (! e.mods.isRightButtonDown() && momentary && getToggleState())
        switchTo (false);

    setState (juce::Button::buttonNormal);
    repaint();
}

void MomentaryButton::modeMenuItemChosen (int result)
{
    if (result != 1 && result != 2)
        return;

    momentary = result == 1;
    // A held-on button would stay on in momentary mode: nothing would release it.
    if (momentary && getToggleState())
        switchTo (false);

    modeValue = momentary;
}
