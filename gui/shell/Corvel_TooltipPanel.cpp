/*
 * Lays out an info mark, a tooltip text and a button along one strip, and opens the
 * control-sequencer view from that button. attachCtrlSeq hands over what the view is built from
 * and ties the button's text colour to the tree's power property. setCallOutParent must also have
 * been called before a click can open anything. The open box belongs to JUCE, and the panel only
 * follows it through a SafePointer.
 */
#include "gui/shell/Corvel_TooltipPanel.h"

#include "gui/modulation/ctrlseq/CtrlSeqPanel.h"

Corvel_TooltipPanel::Corvel_TooltipPanel()
    : stripColour (palette->colours[0])
{
    infoLabel.setLookAndFeel (&*infoLook);
    infoLabel.setEditable (false, false, false);
    infoLabel.setColour (juce::Label::backgroundColourId, stripColour);
    infoLabel.setColour (juce::Label::textColourId, juce::Colour (0xffafafaf));
    addAndMakeVisible (infoLabel);

    tipText.setLookAndFeel (&*tipLook);
    tipText.setJustificationType (juce::Justification::centredLeft);
    tipText.setColour (juce::Label::backgroundColourId, stripColour);
    tipText.setColour (juce::Label::textColourId, juce::Colour (0xffd5d5d5));
    addAndMakeVisible (tipText);

    ctrlSeqButton.setButtonText ("CTRL SEQ");
    ctrlSeqButton.setLookAndFeel (&*buttonLook);
    ctrlSeqButton.setTooltip ("Control sequencer");
    ctrlSeqButton.getProperties().set ("fontsize", 0.7);
    ctrlSeqButton.setColour (juce::TextButton::buttonColourId, stripColour);
    ctrlSeqButton.setColour (juce::TextButton::textColourOffId, juce::Colour (ctrlSeqOffText));
    ctrlSeqButton.onClick = [this] { showCtrlSeqView(); };
    addAndMakeVisible (ctrlSeqButton);
}

Corvel_TooltipPanel::~Corvel_TooltipPanel()
{
    ctrlSeqPower.removeListener (this);
    // The box is a member of the launcher's own object, which deletes it once the modal state
    // ends; freeing it here would free memory this panel never allocated. Until then the view
    // must not read the sequencer, which may go with the editor.
    if (ctrlSeqBox != nullptr)
    {
        if (auto* view = dynamic_cast<CtrlSeqPanel*> (ctrlSeqBox->getChildComponent (0)))
            for (const int timerId : { TrigSeqStepLed::pollTimerId, TrigSeqStepLed::powerTimerId })
                view->stepLights.stopTimer (timerId);
        ctrlSeqBox->dismiss();
    }
    ctrlSeqButton.setLookAndFeel (nullptr);
}

void Corvel_TooltipPanel::attachCtrlSeq (juce::ValueTree tree, GateCtrlSeqData* data, StateBinder* stateBinder)
{
    seqTree = tree;
    seqData = data;
    binder = stateBinder;
    ctrlSeqPower.removeListener (this);
    // The null undo manager makes no difference here, because the panel only reads this value.
    ctrlSeqPower.referTo (seqTree.getPropertyAsValue ("A6_g0", nullptr));
    ctrlSeqPower.addListener (this);
    // Adding a listener does not report the present value, so the colour is brought up to date by
    // a direct call.
    valueChanged (ctrlSeqPower);
}

void Corvel_TooltipPanel::valueChanged (juce::Value&)
{
    const bool on = static_cast<double> (ctrlSeqPower.getValue()) > 0.5;
    ctrlSeqButton.setColour (juce::TextButton::textColourOffId, juce::Colour (on ? ctrlSeqOnText : ctrlSeqOffText));
}

void Corvel_TooltipPanel::showCtrlSeqView()
{
    auto* parent = callOutParent;
    // One view at a time: ctrlSeqBox turns null by itself once the box is deleted, and the button
    // works again.
    if (parent == nullptr || ! parent->isParentOf (this) || ctrlSeqBox != nullptr)
        return;

    auto view = std::make_unique<CtrlSeqPanel> (seqTree, seqData, binder);
    // The size is set before the launch, because the box fits itself around its content. A parent
    // of 1010 by 608 gives a view of 323 by 121.
    view->setSize (static_cast<int> (0.32f * static_cast<float> (parent->getWidth())),
                   static_cast<int> (0.2f * static_cast<float> (parent->getHeight())));
    // The box expects the area in its parent's coordinates, while the button's bounds are in the
    // strip's.
    const auto pointAt = parent->getLocalArea (this, ctrlSeqButton.getBounds());
    ctrlSeqBox = &juce::CallOutBox::launchAsynchronously (std::move (view), pointAt, parent);
}

void Corvel_TooltipPanel::resized()
{
    const int w = getWidth();
    // One pixel row at the top stays free, hence the frame + 1 below. A height of 31 gives hh 30,
    // frame 3 and side 24, so the parts run from 4 to 28.
    const int hh = getHeight() - 1;
    const int frame = static_cast<int> (static_cast<float> (hh) * 0.13f);
    const int side = juce::jmax (hh - 2 * frame, 0);

    infoLabel.setBounds (frame, frame + 1, side, side);
    tipText.setBounds (frame + side + static_cast<int> (static_cast<float> (side) * 0.75f), frame + 1,
                       static_cast<int> (static_cast<float> (w) * 0.68f), side);

    // Placed from the right edge: a width of 1010 with frame 3 gives a button 90 wide at 917,
    // clear of the tooltip text, which ends at 731 when side is 24.
    const int buttonWidth = static_cast<int> (static_cast<float> (w) * 0.09f);
    ctrlSeqButton.setBounds (w - frame - buttonWidth, frame + 1, buttonWidth, side);
}
