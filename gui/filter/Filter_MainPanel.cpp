/*
 * Joins the filter's type selector, power button, mix knob, pan and level column and editor pages
 * into one section. The controls are attached to parameters, and two handlers carry their changes
 * on: one shows the page for the type, the other enables or disables the rest. Loading and
 * resetting go through the same controls, so the handlers follow. The layout is computed from the
 * outside in, frame first, and each step hands its remaining space to the next.
 */
#include "gui/filter/Filter_MainPanel.h"

#include "gui/controls/LayoutShare.h"

namespace
{
juce::Path roundedFrame (juce::Rectangle<float> r)
{
    juce::Path path;
    path.addRoundedRectangle (r, 2.0f);
    return path;
}
} // namespace

Filter_MainPanel::Filter_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree,
                                    StateBinder* binder, FilterEngineData* displayData)
    : background (juce::Colour (0xff202020)),
      svfPage (parameters, filterTree, binder, displayData),
      resoPage (parameters, filterTree, binder, displayData),
      panLevel (filterTree)
{
    addAndMakeVisible (typeSelector);
    // Set before attaching, so that an index change during the attachment already finds its
    // handler.
    typeSelector.onIndexChange = [this] { showFilterType(); };
    typeSelector.attachToParameter (parameters, "A0_e0");
    addAndMakeVisible (panLevel);
    panLevel.attachToParameters (parameters, binder);

    addAndMakeVisible (powerButton);
    powerButton.setButtonText ("power");
    powerButton.setLookAndFeel (&powerLook.get());
    powerButton.setClickingTogglesState (true);
    powerButton.setTooltip ("Toggle the filter fx on/off");
    powerButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xff202020));
    powerButton.setColour (juce::TextButton::buttonColourId, juce::Colour (0xff4e4e4e));
    powerButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff1a1a1a));
    powerButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xff8a8a8a));
    powerButton.getProperties().set ("svgname", "power");
    powerButton.getProperties().set ("scale", 0.85);
    powerAttachment = attachSectionToggle (parameters, "A0_a0", powerButton);
    powerButton.onClick = [this] { powerChanged(); };

    addAndMakeVisible (mixLabel);
    mixLabel.setLookAndFeel (&labelLook.get());
    mixLabel.setText ("Mix", juce::dontSendNotification);
    mixLabel.setJustificationType (juce::Justification::centredLeft);
    mixLabel.setEditable (false, false, false);
    mixLabel.setColour (juce::Label::backgroundColourId, juce::Colour (0xff4e4e4e));
    mixLabel.setColour (juce::Label::textColourId, juce::Colour (0xffa0a0a0));
    mixLabel.getProperties().set ("bgcolor", "ff4e4e4e");
    mixLabel.getProperties().set ("fontsize", 0.75);
    mixLabel.getProperties().set ("fontface", "Medium");

    addAndMakeVisible (mixKnob);
    mixKnob.slider.setName ("Vowel");
    mixKnob.setKnobColour (juce::Colour (0xff4e4e4e));
    mixKnob.setTextColour (juce::Colour (0xffc0c0c0));
    // The cast picks the overload that takes alpha as 0..255, so 26 is about a tenth; the float
    // overload expects 0..1.
    mixKnob.slider.setColour (juce::Slider::thumbColourId, juce::Colour (0xffbfbfbf).withAlpha (static_cast<juce::uint8> (26)));
    mixKnob.setModColours (juce::Colour (0xff393939));
    mixKnob.setFontSize (1.6f);
    mixKnob.useNumboxLook(); // the knob's own look: a number box that reads "100 %"
    mixKnob.slider.setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
    mixKnob.slider.getProperties().set ("fontface", "Medium");
    mixKnob.slider.getProperties().set ("fontsize", 0.75);
    mixKnob.visibleModSlots = 2;
    mixKnob.modSlotsBeside = true;
    mixKnob.modSlotShare = 0.9f;
    mixKnob.compactLayout = true;
    mixKnob.slider.setTooltip ("Adjusts the mix balance");
    mixKnob.slider.setColour (juce::Slider::textBoxOutlineColourId, juce::Colour (0xff777777));
    mixKnob.slider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff4e4e4e));
    mixKnob.slider.getProperties().set ("outline", 1);
    mixKnob.attachToParameter (parameters, filterTree, binder, "A0_f");
    mixKnob.slider.textFromValueFunction = [] (double x) { return percentValueText (x); };
    // A new text function alone does not refresh the text already shown.
    mixKnob.slider.updateText();

    // The type selector alone switches pages: the tab bar is never seen. Types without an editor
    // page get a tab without content, so the type index still maps to the tab shown.
    tabs.setOutline (0);
    const char* const tabNames[] = { "SVF", "Reso", "Dual", "Xover", "Formant", "Resonator" };
    juce::Component* const pages[] = { &svfPage, &resoPage, nullptr, nullptr, nullptr, nullptr };
    // The last argument keeps the tabs from deleting the pages, which are members of this panel.
    for (size_t i = 0; i < std::size (tabNames); ++i)
        tabs.addTab (tabNames[i], juce::Colour (0), pages[i], false);
    addAndMakeVisible (tabs);

    // Applies the page and the enabled states once without waiting for a control to change.
    firstShow.start (200, [this] {
        showFilterType();
        powerChanged();
    });
}

Filter_MainPanel::~Filter_MainPanel()
{
    // The pending call captures this, so it must not run once the panel is going away.
    firstShow.cancel();
    powerAttachment.reset();
    // JUCE expects a look to outlive the components that use it, so both controls let go of theirs
    // first.
    powerButton.setLookAndFeel (nullptr);
    mixLabel.setLookAndFeel (nullptr);
}

void Filter_MainPanel::showFilterType()
{
    // Six tabs exist, so the index is kept within 0..5 whatever the selector reports.
    const auto type = juce::jlimit (0, 5, typeSelector.getCurrentIndex());
    tabs.setCurrentTabIndex (type, false);

    // Only the first two types have a page to refresh; for 2 to 5 an empty tab is shown.
    if (type == 0)
    {
        svfPage.refreshModSlots();
        svfPage.requestDisplayUpdate();
    }
    else if (type == 1)
    {
        resoPage.refreshModSlots();
        resoPage.requestDisplayRedraw();
    }
}

void Filter_MainPanel::powerChanged()
{
    const bool on = powerButton.getToggleState();
    // Disabling a page reaches its children as well. The power button is not in the list, or the
    // section could not be turned on again.
    for (auto* c : std::initializer_list<juce::Component*> { &svfPage, &resoPage, &typeSelector, &mixKnob, &mixLabel, &panLevel })
        c->setEnabled (on);
}

void Filter_MainPanel::loadFromState (const juce::ValueTree& presetTree)
{
    // An invalid tree leaves all controls as they are.
    if (! presetTree.isValid())
        return;

    typeSelector.selectIndex (static_cast<float> (loadedNumber (presetTree, "A0_e0", 0.0)));

    // Both pages load whichever type is selected, so that a later switch shows the loaded values.
    // A missing child tree leaves its page unchanged.
    const auto svf = presetTree.getChildWithName ("svf");
    if (svf.isValid())
        svfPage.loadFromState (svf);

    const auto bp3 = presetTree.getChildWithName ("bp3");
    if (bp3.isValid())
        resoPage.loadFromState (bp3);
}

void Filter_MainPanel::resetToDefaults()
{
    // Synchronous, so powerChanged has run before the controls below are reset. A button that is
    // already on sends nothing.
    powerButton.setToggleState (true, juce::sendNotificationSync);
    typeSelector.getButton (0).setToggleState (true, juce::sendNotificationSync);
    panLevel.resetControls();
    svfPage.resetControls();
    resoPage.resetControls();
}

void Filter_MainPanel::resized()
{
    const int W = getWidth(), H = getHeight();
    const int w1 = juce::jmax (W - 2, 0), h1 = juce::jmax (H - 2, 0);

    background.setBounds (0, 0, W, H);

    // The frame and its outline.
    border = juce::jlimit (1.0f, 8.0f, static_cast<float> (h1) * 0.007f);
    // At height 400, h1 is 398 and the border 2.786, so the frame starts at y 4.286 and is about
    // 391.4 high. The inner jmax stops a tiny panel from giving a negative size.
    frame = { 1.0f + border, 1.5f + border, juce::jmax (static_cast<float> (w1) - 2.0f * border, 0.0f),
              juce::jmax (juce::jmax (static_cast<float> (h1) - 2.0f * border, 0.0f) - 1.0f, 0.0f) };
    const auto framePath = roundedFrame (frame);
    juce::Path frameOutline;
    juce::PathStrokeType (0.5f).createStrokedPath (frameOutline, framePath);
    background.setShape (0, juce::Colour (0xff4e4e4e), framePath);
    background.setShape (1, juce::Colour (0xffa1a1a1), frameOutline);

    // Rounded half to even, as the frame's edges are.
    const auto even = [] (float v) { return static_cast<int> (std::nearbyint (v)); };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. The frame of the example
    // above gives a top of 4 and a height of 391.
    inner = { even (frame.getX()), even (frame.getY()), even (frame.getWidth()), even (frame.getHeight()) };
    const int u = juce::jlimit (1, 10, LayoutShare::inFloat (inner.getHeight(), 0.016f));
    inner = { inner.getX() + u, inner.getY() + u, juce::jmax (inner.getWidth() - 2 * u, 0),
              juce::jmax (inner.getHeight() - 2 * u, 0) };

    // Top strip: power, type, and Mix at its right end.
    const int t = juce::jmin (inner.getHeight(), LayoutShare::inFloat (inner.getHeight(), 0.12f));
    const float s = juce::jlimit (1.0f, 5.0f, static_cast<float> (t) * 0.06f);
    juce::Path topSeparator;
    // Begins on the strip's last pixel row and reaches a little into the gap above the body.
    topSeparator.addRectangle (static_cast<float> (inner.getX()), static_cast<float> (inner.getY() + t - 1),
                               static_cast<float> (inner.getWidth()), 0.75f * s);
    background.setShape (2, juce::Colour (0xff303030), topSeparator);

    const int dx = LayoutShare::inFloat (inner.getWidth(), 0.012f), dy = juce::jlimit (1, 8, LayoutShare::inFloat (t, 0.1f));
    const int x0 = inner.getX() + dx, y0 = inner.getY() + dy;
    const int w0 = juce::jmax (inner.getWidth() - 2 * dx, 0), h0 = juce::jmax (t - 2 * dy, 0);
    // The controls give up about 14 % of the height, between 1 and 12 pixels, as room above the
    // separator; the jmin keeps the result from going negative.
    const int h2 = h0 - juce::jmin (h0, juce::jlimit (1, 12, LayoutShare::inFloat (h0, 0.14f)));

    // x and rest walk from left to right, and each width is capped by what is left, so a narrow
    // panel shrinks items to nothing instead of overlapping them.
    int x = x0, rest = w0;
    const int powerWidth = juce::jmin (rest, LayoutShare::inFloat (h2, 1.1f));
    powerButton.setBounds (x, y0, powerWidth, h2);
    x += powerWidth;
    rest -= powerWidth;
    const int gap = juce::jmin (rest, LayoutShare::inFloat (h2, 0.5f));
    x += gap;
    rest -= gap;
    // For w0 600 and h2 30, power takes about 33 and the gap 15, which leaves 552, so the type
    // selector gets 276.
    const int typeWidth = rest / 2;
    typeSelector.setBounds (x, y0, typeWidth, h2);
    rest -= typeWidth;

    // Mix takes 41 % of the remainder and is aligned to the right end. In the same example, 276
    // left gives a block of about 113: about 21 for the label and, after a margin on both sides,
    // about 74 for the knob.
    const int b = juce::jmin (rest, LayoutShare::inFloat (rest, 0.41f));
    const int blockX = x0 + w0 - b;
    const int labelWidth = juce::jmin (b, LayoutShare::inFloat (b, 0.19f));
    mixLabel.setBounds (blockX, y0, labelWidth, h2);
    const int r = b - labelWidth;
    const int m = LayoutShare::inFloat (r, 0.1f), v = LayoutShare::inFloat (h2, 0.06f);
    mixKnob.setBounds (blockX + labelWidth + m, y0 + v, juce::jmax (r - 2 * m, 0), juce::jmax (h2 - 2 * v, 0));

    // Body: the pages, and Pan and Level in the right column.
    const int below = inner.getHeight() - t;
    const int g2 = juce::jmin (below, juce::jlimit (1, 10, LayoutShare::inFloat (below, 0.02f)));
    const juce::Rectangle<int> body (inner.getX(), inner.getY() + t + g2, inner.getWidth(), below - g2);
    // The right column takes 10.5 % of the width and the pages the rest: of 600 pixels, about 63
    // and 537.
    const int c = juce::jmin (inner.getWidth(), LayoutShare::inFloat (inner.getWidth(), 0.105f));
    tabs.setBounds (body.getX(), body.getY(), inner.getWidth() - c, body.getHeight());

    const int columnX = body.getRight() - c;
    juce::Path columnSeparator;
    // Centred on the boundary, with half its thickness on either side.
    columnSeparator.addRectangle (static_cast<float> (columnX) - s / 2.0f, static_cast<float> (body.getY()), s,
                                  static_cast<float> (body.getHeight()));
    background.setShape (3, juce::Colour (0xff303030), columnSeparator);
    // Keeps Pan and Level clear of the separator's right half.
    const int columnInset = juce::jmin (c, LayoutShare::inFloat (c, 0.07f));
    panLevel.setBounds (columnX + columnInset, body.getY(), c - columnInset, body.getHeight());

    if (tabs.getTabBarDepth() != 0)
        tabs.setTabBarDepth (0);

    // Comes last, after all four shapes are set. The first layout depends on it, as the shapes are
    // not in the composite before.
    background.rebuild();
}
