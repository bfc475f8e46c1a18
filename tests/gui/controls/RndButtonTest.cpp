// The dice button tells its click handler which mouse button made the click.

#include "gui/controls/RndButton.h"

#include <gtest/gtest.h>

namespace
{
juce::MouseEvent pressWith (juce::Component& target, juce::ModifierKeys::Flags button)
{
    const auto now = juce::Time::getCurrentTime();
    const juce::Point<float> position (5.0f, 5.0f);
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, juce::ModifierKeys (button),
                             1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &target, &target, now, position, now, 1, false);
}
} // namespace

TEST (RndButton, EachClickReportsItsOwnMouseButton)
{
    RndButton button;
    button.setBounds (0, 0, 20, 20);
    button.setVisible (true);
    button.setTriggeredOnMouseDown (true); // clicks on the press, without a real pointer over it

    std::vector<bool> seenByHandler;
    button.onClick = [&] { seenByHandler.push_back (button.rightClicked); };

    for (auto flag : { juce::ModifierKeys::rightButtonModifier, juce::ModifierKeys::leftButtonModifier,
                       juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        juce::Component& target = button; // the handlers as the framework calls them
        target.mouseDown (pressWith (button, flag));
        target.mouseUp (pressWith (button, flag));
    }

    EXPECT_EQ (seenByHandler, (std::vector<bool> { true, false, false, true }));
}
