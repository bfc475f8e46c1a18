/*
 * Keeps a slot's source and amount in two sliders and mirrors them in the slot's look and in the
 * enclosing knob's rings. User actions go through setSource or the amount slider; loads and undo
 * arrive through the Value listeners, and both routes end in updateFromSource or
 * reportDepthToKnob. The editor and the knob are looked up among the parents at each use, so the
 * slot also works while it has neither. Bind first, then connect: connectToEditorState refers to
 * the editor's shared values only once bindToState has run, and timers retry it after binding and
 * layout.
 */
#include "gui/controls/FxModKnob.h"

#include "base/StateXmlReader.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/KwEditorContext.h"

void FxModKnob::PopupSlider::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // The press ends here, so a right click never starts a drag of the amount.
        if (auto* slot = findParentComponentOfClass<FxModKnob>())
            slot->showSourceMenu (e);

        return;
    }

    juce::Slider::mouseDown (e);
}

double FxModKnob::PopupSlider::snapValue (double attemptedValue, DragMode)
{
    return attemptedValue > 0.495 && attemptedValue < 0.505 ? 0.5 : attemptedValue;
}

void FxModKnob::PopupSlider::valueChanged()
{
    // Reports a drag or setAmount directly, so the ring does not depend on the Value listener,
    // which exists only after binding or a drop.
    if (auto* slot = findParentComponentOfClass<FxModKnob>())
        slot->reportDepthToKnob();
}

FxModKnob::FxModKnob()
{
    addAndMakeVisible (amountSlider);
    amountSlider.setName ("Mod");
    amountSlider.setTooltip (tooltipText);
    amountSlider.setLookAndFeel (&knobLook.get());
    amountSlider.getProperties().set ("popupfontsize", static_cast<double> (0.9f));
    amountSlider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    amountSlider.setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
    // The sweep is 1.9 pi, or 342 degrees, centred on 2 pi, so an amount of 0 in the range -1..1
    // points straight up.
    amountSlider.setRotaryParameters (juce::MathConstants<float>::pi * 1.05f, juce::MathConstants<float>::pi * 2.95f, true);
    amountSlider.setColour (juce::Slider::trackColourId, juce::Colour (0xff87ceeb));
    amountSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff999999));
    amountSlider.setColour (juce::Slider::textBoxBackgroundColourId, juce::Colour (0xff303030));

    updateFromSource();

    // A slot placed in an open editor connects itself even when nothing binds it. The knob's
    // own timer, unlike a detached delayed call, dies with the knob.
    startTimer (placedTimerId, 2000);
}

FxModKnob::~FxModKnob()
{
    stopTimer (settleTimerId);
    stopTimer (blinkTimerId);
    stopTimer (connectTimerId);
    stopTimer (placedTimerId);

    // A slot that never connected has no listeners here; removing an absent one does nothing.
    for (auto* value : { &modDataChanged, &highlightedSource, &rackChanged })
        value->removeListener (this);

    sourceSlider.getValueObject().removeListener (this);
    amountSlider.getValueObject().removeListener (this);
    amountSlider.setLookAndFeel (nullptr);
}

// Null until the slot stands inside an editor, so callers check the result each time.
KwEditorContext* FxModKnob::findContext() const
{
    return findParentComponentOfClass<KwEditorContext>();
}

KwModulatableKnob* FxModKnob::findKnob() const
{
    return findParentComponentOfClass<KwModulatableKnob>();
}

void FxModKnob::bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& sourceKey,
                             const juce::String& amountKey)
{
    jassert (binder != nullptr);
    // In a release build the assertion is gone, and a slot without a binder simply stays unbound.
    if (binder == nullptr)
        return;

    binder->bindSlider (tree, sourceKey, 0.0f, { 0.0, static_cast<double> (binder->sourceCount - 1), 1.0 }, &sourceSlider);
    binder->bindSlider (tree, amountKey, 0.0f, { -1.0, 1.0 }, &amountSlider);

    // Loads and undo move the sliders without their change callbacks: their values are watched.
    sourceSlider.getValueObject().addListener (this);
    amountSlider.getValueObject().addListener (this);

    // If the bound source is 0, this also brings the amount to 0, whatever the binding supplied.
    updateFromSource();
    startTimer (settleTimerId, 1000);
    startTimer (connectTimerId, 1000);
    reportDepthToKnob();
    bound = true;
}

void FxModKnob::updateFromSource()
{
    const int index = getSource();
    auto& props = amountSlider.getProperties();

    // Source 0 means none, so names and channels lie one below the source: source 3 shows
    // shortNames[2] and asks for the polarity of channel 2.
    props.set ("modsrc", index < 1 ? juce::String ("-") : names->shortNames[index - 1]);
    amountSlider.setMouseCursor (index == 0 ? juce::MouseCursor::NormalCursor : juce::MouseCursor::UpDownResizeCursor);

    // Stays transparent without a source or for a source of no known kind; in the latter case the
    // slider also keeps its previous colours.
    juce::Colour ringColour;
    const auto kind = ModSourceNameTable::kindOfSource (index);

    if (index == 0)
    {
        amountSlider.setColour (juce::Slider::trackColourId, juce::Colour());
        amountSlider.setColour (juce::Slider::textBoxTextColourId, juce::Colour());
        amountSlider.setColour (juce::Slider::textBoxBackgroundColourId, backgroundColour);
        // This notifies synchronously, but the slider's callback only reports the depth, so it
        // does not come back into this method.
        setAmount (0.0f);
    }
    else if (kind != ModSourceNameTable::none)
    {
        auto colour = palette->getSourceKindColour (kind);
        if (kind == ModSourceNameTable::xy)
            colour = colour.darker (0.1f);

        amountSlider.setColour (juce::Slider::trackColourId, colour);
        amountSlider.setColour (juce::Slider::textBoxTextColourId, colour.brighter (0.35f));
        amountSlider.setColour (juce::Slider::textBoxBackgroundColourId, textBoxColour);
        ringColour = colour;
    }

    // Without an editor the ring counts as unipolar until a later refresh finds the context.
    bool bipolar = false;
    if (index >= 1)
    {
        if (auto* context = findContext())
        {
            bipolar = context->isSourceBipolar (index - 1);
            props.set ("polindex", bipolar);
        }
    }

    // Runs for source 0 too, so that clearing a slot also resets its ring on the knob.
    if (auto* knob = findKnob())
    {
        knob->setModRingStyle (slotIndex, ringColour, bipolar);
        knob->repaint();
    }

    amountSlider.repaint();
}

// Connects at most once, but refreshes on every call. If no editor is found, connected stays false
// and a later call can try again.
void FxModKnob::connectToEditorState()
{
    if (! connected && bound)
    {
        if (auto* context = findContext())
        {
            modDataChanged.referTo (context->getModDataChangedValue());
            highlightedSource.referTo (context->getHighlightedSourceValue());
            rackChanged.referTo (context->getRackUnitListChangedValue());

            // Listeners join after referTo, because Value::referTo calls the listeners it already
            // has.
            for (auto* value : { &modDataChanged, &highlightedSource, &rackChanged })
                value->addListener (this);

            connected = true;
        }
    }

    updateFromSource();
}

void FxModKnob::showSourceMenu (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;

    auto* context = findContext();
    if (context == nullptr)
        return;

    // Sized by the background, which always has the base size whatever the window's scale.
    auto& sizeReference = context->getBackground();

    auto menu = context->createModSourceMenu();
    menu.setLookAndFeel (&menuLook.get());

    const auto mouse = e.getScreenPosition();
    // For a 1000 by 600 background the menu is at least 110 wide with items 19 high, as fractions
    // are cut off. The target area must follow the target component, which sets an area of its
    // own; the menu then opens at the mouse.
    const auto options = juce::PopupMenu::Options()
                             .withMinimumWidth (static_cast<int> (static_cast<float> (sizeReference.getWidth()) * 0.11f))
                             .withStandardItemHeight (static_cast<int> (static_cast<float> (sizeReference.getHeight()) * 0.033f))
                             .withMaximumNumColumns (8)
                             .withTargetComponent (&amountSlider)
                             .withTargetScreenArea ({ mouse.x, juce::jmax (mouse.y - 1, 0), 1, 1 })
                             .withParentComponent (&context->getWindowComponent());

    // The menu answers later, when the slot may already be deleted, hence the safe pointer.
    menu.showMenuAsync (options, [safeThis = juce::Component::SafePointer<FxModKnob> (this)] (int itemId)
    {
        if (safeThis != nullptr)
            safeThis->sourceMenuItemChosen (itemId);
    });
}

void FxModKnob::sourceMenuItemChosen (int itemId)
{
    // Item 5 becomes source 4, which is channel 3. The clear item becomes source 0, which also
    // zeroes the amount.
    if (itemId >= ModSourceNameTable::clearItemId)
        setSource (itemId - 1);
}

void FxModKnob::setBaseColour (juce::Colour colour)
{
    // Kept as well as applied, because a drag over the slot changes the slider's background and
    // must be able to restore it.
    backgroundColour = colour;
    amountSlider.setColour (juce::Slider::backgroundColourId, colour);
    amountSlider.repaint();
    repaint();
}

void FxModKnob::setOutlineColour (juce::Colour colour)
{
    outlineColour = colour;
    amountSlider.setColour (juce::Slider::rotarySliderOutlineColourId, colour);
}

float FxModKnob::getAmount() const
{
    return static_cast<float> (amountSlider.getValue());
}

void FxModKnob::setAmount (float amount)
{
    amountSlider.setValue (amount, juce::sendNotificationSync);
}

void FxModKnob::setSource (double sourceIndex)
{
    sourceSlider.setValue (sourceIndex, juce::sendNotificationSync);
    // Refreshes directly, since an unbound slot may have no listener on the source value.
    updateFromSource();
}

int FxModKnob::getSource() const
{
    return static_cast<int> (sourceSlider.getValue());
}

void FxModKnob::clear()
{
    setAmount (0.0f);
    setSource (0.0);
}

bool FxModKnob::isSourceName (const juce::var& description) const
{
    return names->sourceNames.contains (description.toString());
}

bool FxModKnob::isInterestedInDragSource (const SourceDetails& details)
{
    // Other drags can run in the same container; only a description that equals a source name is
    // accepted.
    return isEnabled() && isSourceName (details.description);
}

void FxModKnob::itemDragEnter (const SourceDetails& details)
{
    if (isSourceName (details.description))
        amountSlider.setColour (juce::Slider::backgroundColourId, juce::Colour (0xff202020));
}

void FxModKnob::itemDragExit (const SourceDetails& details)
{
    if (isSourceName (details.description))
        amountSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
}

void FxModKnob::itemDropped (const SourceDetails& details)
{
    const int position = names->sourceNames.indexOf (details.description.toString());
    if (position < 0)
        return;

    // The amount stays as it was: a new source keeps the depth the user set.
    sourceSlider.getValueObject().addListener (this);
    setSource (position + 1);
    // JUCE may not send itemDragExit after a drop, so the hover colour is undone here.
    amountSlider.setColour (juce::Slider::backgroundColourId, backgroundColour);
}

void FxModKnob::enablementChanged()
{
    connectToEditorState();

    const bool enabled = isEnabled();
    // While disabled, the amount slider lets clicks through to the slot behind it.
    amountSlider.setInterceptsMouseClicks (enabled, enabled);
}

void FxModKnob::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void FxModKnob::resized()
{
    // Leaves a one pixel frame of the background; the lower limit keeps tiny slots from getting
    // negative sizes.
    amountSlider.setBounds (1, 1, juce::jmax (getWidth() - 2, 0), juce::jmax (getHeight() - 2, 0));

    if (isTimerRunning (settleTimerId) || isTimerRunning (blinkTimerId))
    {
        stopTimer (settleTimerId);
        stopTimer (blinkTimerId);
    }

    // Each resize restarts the wait, so connecting happens two seconds after the last one.
    if (isShowing())
        startTimer (connectTimerId, 2000);
}

void FxModKnob::resetIndicator()
{
    auto& props = amountSlider.getProperties();

    // A missing property counts as lit, so the first reset writes it.
    if (KnobLook::readInt (amountSlider, "indicator", 1) == 1)
    {
        props.set ("indicator", false);
        amountSlider.repaint();
    }
}

void FxModKnob::timerCallback (int timerId)
{
    switch (timerId)
    {
        case settleTimerId:
            stopTimer (settleTimerId);
            break;

        case blinkTimerId:
        {
            // The blink is started with 10 ms so that the first flip comes at once; from here on
            // it runs at 350 ms.
            startTimer (blinkTimerId, 350);
            const int old = KnobLook::readInt (amountSlider, "indicator", 0);
            // Flips the flag: 0 gives 1 and so true, 1 gives 0 and so false.
            amountSlider.getProperties().set ("indicator", 1 - old != 0);
            amountSlider.repaint();
            break;
        }

        case connectTimerId:
            stopTimer (connectTimerId);
            // One attempt per start: if it fails, a later resize or enablement change brings
            // another.
            if (bound && ! connected && findContext() != nullptr)
                connectToEditorState();
            break;

        case placedTimerId:
            stopTimer (placedTimerId);
            // For an unbound slot this only refreshes the display, as connecting also needs the
            // binding.
            if (isShowing())
                connectToEditorState();
            break;

        default:
            break;
    }
}

void FxModKnob::reportDepthToKnob()
{
    if (auto* knob = findKnob())
        knob->setModDepth (slotIndex, getAmount());
}

void FxModKnob::valueChanged (juce::Value& value)
{
    // One callback serves five values, told apart by their shared source because the Value passed
    // in need not be the member itself.
    if (value.refersToSameSourceAs (sourceSlider.getValueObject()))
    {
        updateFromSource();
        reportDepthToKnob();
    }
    else if (value.refersToSameSourceAs (amountSlider.getValueObject()))
    {
        reportDepthToKnob();
    }
    else if (value.refersToSameSourceAs (modDataChanged))
    {
        // A unit's polarity may have changed.
        updateFromSource();
    }
    else if (value.refersToSameSourceAs (highlightedSource))
    {
        if (! isEnabled())
            return;

        const int source = getSource();
        if (source == 0)
        {
            stopTimer (blinkTimerId);
            return;
        }

        const int hovered = StateXmlReader::wholeNumberFromVar (value.getValue(), 0);
        // The highlighted value is a channel, so channel 4 lights the slot whose source is 5.
        if (hovered != -1 && hovered + 1 == source)
        {
            startTimer (blinkTimerId, 10);
        }
        else
        {
            stopTimer (blinkTimerId);
            resetIndicator();
        }
    }
    else if (value.refersToSameSourceAs (rackChanged))
    {
        const int source = getSource();
        // Without an editor the source is kept, since the rack cannot be asked. Otherwise source 3
        // is cleared when no unit writes channel 2, and its amount goes with it.
        if (source >= 1)
            if (auto* context = findContext(); context != nullptr && ! context->hasUnitForSource (source - 1))
                setSource (0.0);
    }
}
