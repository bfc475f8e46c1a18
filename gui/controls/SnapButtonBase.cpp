/*
 * Lets one snapshot button be dragged onto another to copy its slot, after a confirmation.
 * mouseDrag stores the slot on the source button and starts the drag; the target reads it back in
 * itemDropped and opens a call-out box. The box's OK button leads through answer to copySnapshot,
 * which hands the copy to the editor context. Right presses are kept from the base class, so they
 * cause no click.
 */
#include "gui/controls/SnapButtonBase.h"

#include "gui/controls/KwEditorContext.h"

namespace
{
const juce::String snapshotDrag ("snapshot");
const juce::Identifier snapIndexProperty ("snapindex");
} // namespace

SnapButtonBase::KwConfirmWndw::KwConfirmWndw (const juce::String& question, int source, int target, SnapButtonBase* button)
    : KwOverWritePresetWndw (nullptr, question, juce::Colour (0xff202020), juce::Colour (0xffdddddd),
                             juce::Colour (0xff303030), juce::Colour (0xffdddddd), juce::Colour (0xffdddddd),
                             juce::Colour (0xff303030)),
      sourceSlot (source),
      targetSlot (target),
      owningButton (button)
{
    const char* texts[] = { "OK", "Cancel" };

    for (int i = 0; i < 2; ++i)
    {
        buttons[i].setButtonText (texts[i]);
        buttons[i].setLookAndFeel (&*dirLook);
        // Button 0 answers true and copies; button 1 answers false and only closes the box.
        buttons[i].onClick = [this, i] { answer (i == 0); };
    }

    buttons[0].setColour (juce::TextButton::buttonColourId, juce::Colour (0xff98605e));
}

SnapButtonBase::KwConfirmWndw::~KwConfirmWndw()
{
    for (auto& button : buttons)
        button.setLookAndFeel (nullptr);
}

// The copy comes before the dismissal, because dismissing ends the box that holds this window.
void SnapButtonBase::KwConfirmWndw::answer (bool copy)
{
    if (copy && owningButton != nullptr)
        owningButton->copySnapshot (sourceSlot, targetSlot);

    if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
        box->dismiss();
}

SnapButtonBase::SnapButtonBase (int index)
    : snapIndex (index)
{
    setButtonText (slotName (index));
}

SnapButtonBase::~SnapButtonBase() = default;

juce::String SnapButtonBase::slotName (int slot)
{
    // Slots 0 to 11 become "A" to "L", so slot 3 is "D"; any other index gives an empty name.
    return juce::isPositiveAndBelow (slot, 12) ? juce::String::charToString (static_cast<juce::juce_wchar> ('A' + slot))
                                               : juce::String();
}

void SnapButtonBase::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        setState (buttonNormal);
    else
        juce::TextButton::mouseDown (e);
}

void SnapButtonBase::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
        setState (buttonNormal);
    else
        juce::TextButton::mouseUp (e);
}

void SnapButtonBase::mouseDrag (const juce::MouseEvent& e)
{
    juce::TextButton::mouseDrag (e);

    // Movement within the first 200 ms stays an ordinary press, so a slightly shaky click does not
    // start a copy.
    if ((e.eventTime - e.mouseDownTime).inMilliseconds() <= 200)
        return;

    auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this);
    // Drag events keep arriving while the button is held, so a running drag must not be started
    // again.
    if (container == nullptr || container->isDragAndDropActive())
        return;

    // Stored one higher, because draggedSlot reads a missing property as 0 and subtracts one: slot
    // 0 is stored as 1 and comes back as 0, while a component without the property gives -1.
    getProperties().set (snapIndexProperty, snapIndex + 1);

    auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
    if (image.isValid())
        image.multiplyAllAlphas (0.9f);

    container->startDragging (snapshotDrag, this, juce::ScaledImage (image, 1.0), false, nullptr, &e.source);
}

int SnapButtonBase::draggedSlot (const SourceDetails& details)
{
    // The drag details hold the source weakly, so it can be null if the button was deleted during
    // the drag.
    if (auto* source = details.sourceComponent.get())
        return static_cast<int> (source->getProperties().getWithDefault (snapIndexProperty, 0)) - 1;

    return -1;
}

bool SnapButtonBase::isInterestedInDragSource (const SourceDetails& details)
{
    // The source button accepts its own drag too; itemDropped turns that case away by comparing
    // the slots.
    return details.description.toString() == snapshotDrag;
}

void SnapButtonBase::itemDragEnter (const SourceDetails& details)
{
    if (draggedSlot (details) >= 0)
        setState (buttonOver);
}

void SnapButtonBase::itemDragExit (const SourceDetails&)
{
    setState (buttonNormal);
}

void SnapButtonBase::itemDropped (const SourceDetails& details)
{
    // Reset before the early return below, so a refused drop does not leave the button
    // highlighted.
    setState (buttonNormal);

    const int from = draggedSlot (details);
    const int to = snapIndex;
    auto* context = findParentComponentOfClass<KwEditorContext>();

    if (from < 0 || from == to || context == nullptr)
        return;

    auto& parent = context->getWindowComponent();

    auto window = std::make_unique<KwConfirmWndw> ("Copy Snapshot from " + slotName (from) + " into " + slotName (to) + " ?",
                                                   from, to, this);
    const auto editorWidth = static_cast<float> (parent.getWidth());
    // The size follows the editor's width: 1000 pixels give a window of 170 by 80.
    window->setSize (static_cast<int> (editorWidth * 0.17f), static_cast<int> (editorWidth * 0.08f));

    // The box takes ownership of the window and this call returns at once, so nothing has been
    // copied when itemDropped ends.
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (window),
                                                        parent.getLocalArea (this, getLocalBounds()), &parent);
    box.setColour (0x1000af0, juce::Colour (0xff202020));
    box.setColour (0x1000af1, juce::Colour (0xff707070));
}

void SnapButtonBase::copySnapshot (int sourceSlot, int targetSlot)
{
    // The context is looked up again when the copy is made; if the button no longer sits inside
    // one, nothing is copied.
    if (auto* context = findParentComponentOfClass<KwEditorContext>())
        context->copyTrigPattern (sourceSlot, targetSlot);
}
