/*
 * Asks a one-line question and passes the index of the pressed button to the owner panel. The
 * constructor copies the text and colours and wires both buttons to choose, which tells the owner
 * first and then dismisses the enclosing call-out box. resized works out the message and button
 * rectangles, and paint draws into the message rectangle that resized left behind, so a layout has
 * to come before the message can show.
 */
#include "gui/controls/KwOverWritePresetWndw.h"

namespace
{
int truncated (float value) noexcept
{
    return static_cast<int> (value);
}
} // namespace

KwOverWritePresetWndw::KwOverWritePresetWndw (KwGuiBase* ownerPanel, const juce::String& text, juce::Colour background,
                                              juce::Colour textFill, juce::Colour buttonFill, juce::Colour buttonOnFill,
                                              juce::Colour buttonText, juce::Colour buttonTextOn)
    : message (text),
      backgroundColour (background),
      textColour (textFill),
      buttonColour (buttonFill),
      buttonOnColour (buttonOnFill),
      buttonTextColour (buttonText),
      buttonTextOnColour (buttonTextOn),
      owner (ownerPanel)
{
    // The order here fixes the answer numbers: the loop index picks the caption and is captured by
    // value as the argument of choose.
    const char* texts[] = { "Overwrite", "Save as new" };

    for (int choice = 0; choice < 2; ++choice)
    {
        auto& button = buttons[choice];
        addAndMakeVisible (button);
        button.setButtonText (texts[choice]);
        button.setLookAndFeel (&*look);
        button.setColour (juce::TextButton::buttonOnColourId, buttonOnColour);
        button.setColour (juce::TextButton::buttonColourId, buttonColour);
        button.setColour (juce::TextButton::textColourOffId, buttonTextColour);
        button.setColour (juce::TextButton::textColourOnId, buttonTextOnColour);
        button.setEnabled (true);
        button.onClick = [this, choice] { choose (choice); };
    }
}

KwOverWritePresetWndw::~KwOverWritePresetWndw() = default;

void KwOverWritePresetWndw::choose (int choice)
{
    // The safe pointer turns null when the panel is deleted while the question is open; the answer
    // is then dropped, but the box still closes.
    if (owner != nullptr)
        owner->overwriteChoiceMade (choice);

    // Dismissing is asynchronous: the box deletes this window after the click has returned.
    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

void KwOverWritePresetWndw::mouseDown (const juce::MouseEvent&) {}

void KwOverWritePresetWndw::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Medium"))
                   .withPointHeight (static_cast<float> (messageArea.getHeight()) * 0.91f));
    // Keeps to one line and may squeeze the glyphs to a tenth of their width before the text is
    // shortened.
    g.drawFittedText (message, messageArea, juce::Justification::centred, 1, 0.1f);
}

void KwOverWritePresetWndw::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    localArea = { 0, 0, w, h };
    buttonAreas.clearQuick();

    // The horizontal inset comes from the height.
    const int inset = truncated (static_cast<float> (h) * 0.15f);
    // At 400 x 200 the inset is 30 and the message area is (30, 42) with size 340 x 31, so its
    // bottom edge at 73 is where the button part starts.
    messageArea = { inset, truncated (static_cast<float> (h) * 0.21f), juce::jmax (0, w - 2 * inset),
                    juce::jmax (0, truncated (static_cast<float> (h) * 0.155f)) };

    const int top = messageArea.getBottom();
    const int rest = juce::jmax (0, h - top);
    const int mx = truncated (static_cast<float> (w) * 0.1f);
    const int my = truncated (static_cast<float> (rest) * 0.26f);

    // The limits keep sizes from going negative in a tiny window. At 400 x 200 the row starts as
    // (40, 106) with size 320 x 61 and then loses 6 pixels at its top.
    juce::Rectangle<int> row (mx, juce::jmin (top, h) + my, juce::jmax (0, w - 2 * mx), juce::jmax (0, rest - 2 * my));
    row.removeFromTop (juce::jmin (row.getHeight(), truncated (static_cast<float> (row.getHeight()) * 0.1f)));

    // Continuing the example, each button is 139 wide, at x = 40 and x = 221, which leaves a gap
    // of 42.
    const int buttonWidth = juce::jmax (0, truncated (static_cast<float> (row.getWidth()) * 0.435f));
    buttonAreas.add ({ row.getX(), row.getY(), buttonWidth, row.getHeight() });
    buttonAreas.add ({ row.getRight() - buttonWidth, row.getY(), buttonWidth, row.getHeight() });

    for (int i = 0; i < 2; ++i)
        buttons[i].setBounds (buttonAreas[i]);
}
