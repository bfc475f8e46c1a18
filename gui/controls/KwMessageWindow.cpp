/*
 * Draws a notice over its whole area and asks the enclosing KwEditorContext to close it on a mouse
 * press. The texts are set at construction and stay, so the layout depends on the size alone:
 * resized derives the box and the text areas from it and may replace the font factor, and paint
 * only reads the results.
 */
#include "gui/controls/KwMessageWindow.h"

#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/KwEditorContext.h"

KwMessageWindow::KwMessageWindow (const juce::String& titleText, const juce::String& messageText, float factor,
                                  juce::Colour boxFill, juce::Colour text, juce::Colour c3, juce::Colour c4,
                                  juce::Colour c5, juce::Colour c6)
    : fontFactor (factor),
      title (titleText),
      message (messageText),
      boxColour (boxFill),
      textColour (text),
      colour3 (c3),
      colour4 (c4),
      colour5 (c5),
      colour6 (c6)
{
}

KwMessageWindow::~KwMessageWindow() = default;

void KwMessageWindow::mouseDown (const juce::MouseEvent&)
{
    // Closing deletes this window, so nothing may follow the call.
    if (auto* context = findParentComponentOfClass<KwEditorContext>())
        context->closePopupWindow();
}

void KwMessageWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));

    g.setColour (boxColour);
    g.fillRoundedRectangle (box.toFloat(), 1.0f);

    g.setColour (textColour);
    // The message is drawn in this same font, so its size follows the title's area and not its
    // own.
    g.setFont (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Medium"))
                   .withPointHeight (static_cast<float> (titleArea.getHeight()) * fontFactor));
    g.drawFittedText (title, titleArea, juce::Justification::centred, 10, 0.1f);

    if (message.isNotEmpty())
        g.drawFittedText (message, messageArea, juce::Justification::centred, 10, 0.1f);
}

void KwMessageWindow::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The inset comes from the height on all four sides.
    const int inset = static_cast<int> (static_cast<float> (h) * 0.35f);
    // A height of 400 gives an inset of 140 and a box 120 high; a window narrower than 280 then
    // gets a box of width 0, not a negative one.
    box = { inset, inset, juce::jmax (0, w - 2 * inset), juce::jmax (0, h - 2 * inset) };

    const int boxInset = static_cast<int> (static_cast<float> (box.getHeight()) * 0.15f);
    titleArea = box.reduced (boxInset);
    titleArea.removeFromBottom (juce::jmin (titleArea.getHeight(),
                                            static_cast<int> (static_cast<float> (titleArea.getHeight()) * 0.1f)));

    // With a message the title keeps just the upper half of its area, and the caller's font factor
    // is overwritten; that factor lasts only in a notice without a message.
    if (message.isNotEmpty())
    {
        const int messageHeight = juce::jmin (titleArea.getHeight(),
                                              static_cast<int> (static_cast<float> (titleArea.getHeight()) * 0.5f));
        messageArea = titleArea.removeFromBottom (messageHeight);
        fontFactor = 0.33f;
    }
}
