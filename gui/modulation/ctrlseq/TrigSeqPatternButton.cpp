#include "gui/modulation/ctrlseq/TrigSeqPatternButton.h"

#include "base/StateXmlReader.h"

TrigSeqPatternButton::TrigSeqPatternButton()
{
    // 12 is the sequencer's "keep the lanes in use"; it lights no button.
    patternSlider.setRange (0.0, static_cast<double> (numPatterns), 1.0);
    patternSlider.addListener (this);
    patternSlider.getValueObject().addListener (this);

    const auto& c = palette->colours;
    for (int i = 0; i < numPatterns; ++i)
    {
        auto button = std::make_unique<SnapButtonBase> (i);
        button->setButtonText (juce::String (i + 1));
        button->setLookAndFeel (&*dirLook);
        button->setClickingTogglesState (true);
        button->setRadioGroupId (radioGroup, juce::dontSendNotification);
        button->getProperties().set ("index", i);
        button->getProperties().set ("fontsize", 0.5);
        button->getProperties().set ("outlinecolor", "ff121212");
        button->setColour (juce::TextButton::buttonColourId, c[5]);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff3a8dfb));
        button->setColour (juce::TextButton::textColourOffId, c[3]);
        button->setColour (juce::TextButton::textColourOnId, c[12]);
        button->addListener (this);
        addAndMakeVisible (*button);
        patternButtons[static_cast<size_t> (i)] = std::move (button);
    }
}

TrigSeqPatternButton::~TrigSeqPatternButton()
{
    stopTimer (applyTimerId);
    patternSlider.getValueObject().removeListener (this);
    for (auto& button : patternButtons)
        button->setLookAndFeel (nullptr);
}

void TrigSeqPatternButton::resized()
{
    const int p = getWidth() < 3 ? 0 : getWidth() - 2;
    const int q = getHeight() < 3 ? 0 : getHeight() - 2;
    const int b = static_cast<int> (static_cast<float> (p) * 0.16f);
    const int firstX = static_cast<int> (static_cast<float> (p - 6 * b) * 0.5f) + 1;
    const int r = q - juce::jmin (q, static_cast<int> (static_cast<float> (q) * 0.5f));

    for (int i = 0; i < numPatterns; ++i)
        patternButtons[static_cast<size_t> (i)]->setBounds (firstX + (i % 6) * b, i < 6 ? 1 : r + 1, b, r);
}

void TrigSeqPatternButton::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void TrigSeqPatternButton::buttonClicked (juce::Button* button)
{
    if (button == nullptr || ! button->getToggleState())
        return;

    const int n = StateXmlReader::wholeNumberFromVar (button->getProperties()["index"], 0);
    if (n >= 0 && n != currentPattern)
    {
        currentPattern = n;
        patternSlider.setValue (n, juce::sendNotificationSync);
    }
}

void TrigSeqPatternButton::sliderValueChanged (juce::Slider*)
{
    startTimer (applyTimerId, applyDelayMs);
}

void TrigSeqPatternButton::valueChanged (juce::Value&)
{
    startTimer (applyTimerId, applyDelayMs);
}

void TrigSeqPatternButton::timerCallback (int timerId)
{
    stopTimer (timerId);
    if (timerId != applyTimerId)
        return;

    const int p = static_cast<int> (patternSlider.getValue());
    if (p >= 0 && p != currentPattern)
    {
        currentPattern = p;
        if (p < numPatterns)
            patternButtons[static_cast<size_t> (p)]->setToggleState (true, juce::dontSendNotification);
        else
            for (auto& button : patternButtons)
                button->setToggleState (false, juce::dontSendNotification);
    }
}
