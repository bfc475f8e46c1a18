/*
 * Lets a unit choose one of 16 lanes, with a slider that is never shown as the only store of the
 * choice. A menu answer or a dropped handle goes through laneChangedHere, which sets the slider,
 * redraws and tells the owner; undo and loads arrive through the slider's Value in valueChanged. A
 * second Value, connected some time after bindToState, follows the lane the editor announces, and
 * valueChanged compares the two to start or stop the blink. The slider counts lanes from 1 with 0
 * for none, while the announced index counts from 0.
 */
#include "gui/controls/CtrlSeqTarget.h"

#include "base/StateXmlReader.h"

#include "gui/controls/StateBinder.h"
#include "gui/look/DerivedColours.h"
#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/KwEditorContext.h"

namespace
{
constexpr int numLanes = 16;

/** The announced lane index, or -1 when the value is empty or not a number. */
int announcedLaneIndex (const juce::var& announced)
{
    return StateXmlReader::wholeNumberFromVar (announced, -1);
}
} // namespace

CtrlSeqTarget::CtrlSeqTarget()
{
    laneSlider.setRange (0.0, 16.0, 1.0);

    // The order is the stacking order, so the background has to come first. None of the shapes
    // takes clicks, which leaves the mouse events to the slot itself.
    for (auto* child : { &backgroundPath, &cornerMarks, &laneNumber, &highlight })
    {
        child->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*child);
    }

    backgroundPath.setFill (juce::Colour (0xff101010));
    cornerMarks.setFill (DerivedColours::scaled (slotColour, 0.9090909f));
    laneNumber.setFill (DerivedColours::towardWhite (slotColour, 0.7692308f));
    highlight.setVisible (false);

    // The lane also changes by undo, redo and loads, which reach the slider's value and not the slot.
    laneSlider.getValueObject().addListener (this);

    isRightButtonDown = [] { return juce::ModifierKeys::getCurrentModifiersRealtime().isRightButtonDown(); };
    showMenu = [] (const juce::PopupMenu& menu, const juce::PopupMenu::Options& options, std::function<void (int)> done)
    {
        // The menu comes in as const, so a copy is shown. The call returns at once, and done runs
        // later with the chosen id, or 0 after a dismissal.
        juce::PopupMenu (menu).showMenuAsync (options, std::move (done));
    };
}

CtrlSeqTarget::~CtrlSeqTarget()
{
    stopTimer (blinkTimerId);
    highlightLaneValue.removeListener (this);
    laneSlider.getValueObject().removeListener (this);
}

void CtrlSeqTarget::bindToState (juce::ValueTree unitTree, const StateBinder& binder, const juce::Identifier& key)
{
    binder.bindSlider (unitTree, key, 0.0f, juce::NormalisableRange<double> (0.0, 16.0, 1.0), &laneSlider);
    // The connection looks up the parent chain and needs the slot on screen, which may not hold
    // yet while binding. Binding again within the delay replaces the waiting call.
    connection.start (connectDelayMs, [this] { connectToAnnouncedLane(); });
}

void CtrlSeqTarget::connectToAnnouncedLane()
{
    auto* context = findParentComponentOfClass<KwEditorContext>();
    if (context == nullptr || ! isShowing())
        return;

    // The listener is off while the Value changes its source, so the switch itself does not call
    // valueChanged, and connecting again still leaves a single registration.
    highlightLaneValue.removeListener (this);
    highlightLaneValue.referTo (context->getHighlightedLaneValue());
    highlightLaneValue.addListener (this);
}

void CtrlSeqTarget::resized()
{
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    juce::Path background;
    if (w >= 2.0f && h >= 2.0f)
        background.addRoundedRectangle (1.0f, 1.0f, w - 2.0f, h - 2.0f, 2.0f);

    backgroundPath.setPath (background);
    updateLook();
}

void CtrlSeqTarget::updateLook()
{
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    // A slot 20 high gets an inset of 2.6, which leaves an inner height of 14.8, corner arms of
    // about 4.1 and text about 13 high.
    const float inset = insetFor (h);
    const float innerW = juce::jmax (w - 2.0f * inset, 0.0f), innerH = juce::jmax (h - 2.0f * inset, 0.0f);
    juce::Path marks, outline, number;

    // Below two pixels there is nothing to draw.
    if (w >= 2.0f && h >= 2.0f && innerW > 0.0f && innerH > 0.0f)
    {
        const float left = inset, top = inset, right = inset + innerW, bottom = inset + innerH, arm = 0.28f * innerH;
        const auto corner = [&marks] (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
        {
            marks.startNewSubPath (a);
            marks.lineTo (b);
            marks.lineTo (c);
        };
        corner ({ left, top + arm }, { left, top }, { left + arm, top });
        corner ({ right - arm, top }, { right, top }, { right, top + arm });
        corner ({ right, bottom - arm }, { right, bottom }, { right - arm, bottom });
        corner ({ left + arm, bottom }, { left, bottom }, { left, bottom - arm });
        // The shapes are filled paths, so the open corner lines are turned into an outline one
        // pixel wide. Mitred joints keep the corners sharp.
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (outline, marks);

        juce::Path box;
        box.addRoundedRectangle (left, top, innerW, innerH, 2.0f);
        highlight.setPath (box);

        const int lane = static_cast<int> (laneSlider.getValue());
        juce::GlyphArrangement glyphs;
        // The number becomes a path for the same reason as the marks. It stays on one line and may
        // be squeezed to 0.8 of its width before it is shortened.
        glyphs.addFittedText (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Numb")).withHeight (0.88f * innerH),
                              lane <= 0 ? juce::String ("--") : juce::String (lane), left, top, innerW, innerH,
                              juce::Justification::centred, 1, 0.8f);
        glyphs.createPath (number);
    }
    else
    {
        highlight.setPath ({});
    }

    // Set outside the branch, so a slot that has become too small gets empty paths and loses its
    // old marks and number.
    cornerMarks.setPath (outline);
    laneNumber.setPath (number);
}

juce::PopupMenu CtrlSeqTarget::createLaneMenu()
{
    juce::PopupMenu menu;
    // Clear has an id of its own because 0 is what a dismissed menu returns, and the two must stay
    // distinct.
    menu.addItem (clearMenuId, "Clear");
    for (int lane = 1; lane <= numLanes; ++lane)
        menu.addItem (clearMenuId + lane, "Track" + juce::String (lane));
    return menu;
}

void CtrlSeqTarget::mouseDown (const juce::MouseEvent&)
{
    auto* context = findParentComponentOfClass<KwEditorContext>();
    if (context == nullptr || ! isRightButtonDown())
        return;

    // Sized by the base-size background, whatever the window's scale.
    const float w = static_cast<float> (context->getBackground().getWidth());
    const auto pointer = juce::Desktop::getMousePosition();
    // A target area without size makes the menu open at the pointer rather than beside the slot.
    // Sizes are cut to whole pixels: a background 1010 wide gives a minimum width of 70 and items
    // 15 high.
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea ({ pointer.x, pointer.y, 0, 0 })
                             .withMinimumWidth (static_cast<int> (0.07f * w))
                             .withStandardItemHeight (static_cast<int> (0.015f * w));

    auto menu = createLaneMenu();
    menu.setLookAndFeel (&*menuLook);

    // The menu stays open after this method returns and may outlast the slot. The safe pointer
    // turns null when the slot is deleted, so a late answer is dropped.
    juce::Component::SafePointer<CtrlSeqTarget> alive (this);
    showMenu (menu, options, [alive] (int result)
    {
        if (alive != nullptr)
            alive->laneMenuResult (result);
    });
}

void CtrlSeqTarget::laneMenuResult (int result)
{
    // Id 1005 gives lane 5 and id 1000 gives 0, which clears. A dismissal gives -1000 and fails
    // the range check.
    const int lane = result - clearMenuId;
    if (lane < 0 || lane > numLanes)
        return;

    laneChangedHere (lane, juce::sendNotificationAsync);
}

void CtrlSeqTarget::laneChangedHere (int lane, juce::NotificationType notification)
{
    // The slider is set first because both updateLook and the owner's callback may read the lane
    // from it. Its new value is in place at once, even when its own notification is asynchronous.
    laneSlider.setValue (lane, notification);
    updateLook();

    if (onLaneChangedHere != nullptr)
        onLaneChangedHere();
}

void CtrlSeqTarget::enablementChanged()
{
    // Enabling again does not bring the highlight back; that waits for the next valueChanged that
    // finds a match.
    const bool on = isEnabled();
    cornerMarks.setVisible (on);
    laneNumber.setVisible (on);
    if (! on)
        highlight.setVisible (false);
}

bool CtrlSeqTarget::isInterestedInDragSource (const SourceDetails& details)
{
    return isEnabled() && laneNames->ctrlSeqLaneNames.contains (details.description.toString());
}

void CtrlSeqTarget::itemDropped (const SourceDetails& details)
{
    // The position in the name list counts from 0, so the fifth name stores lane 5. An unknown
    // name gives -1 and is ignored.
    const int index = laneNames->ctrlSeqLaneNames.indexOf (details.description.toString());
    if (index >= 0 && isEnabled())
        laneChangedHere (index + 1, juce::sendNotificationSync);
}

void CtrlSeqTarget::timerCallback (int timerId)
{
    if (timerId != blinkTimerId)
        return;

    startTimer (blinkTimerId, blinkPeriodMs);
    // The current alpha is the blink's only state: each tick inverts it, from 1 to 0 and back, so
    // a full cycle takes two periods.
    const float alpha = highlight.getFill().colour.getFloatAlpha();
    highlight.setFill (DerivedColours::towardWhite (slotColour, 0.9090909f).withAlpha (juce::jlimit (0.0f, 1.0f, 1.0f - alpha)));
}

// Both Values report here, and comparing their sources tells which one changed. Either change
// leads to the same comparison, so it doesn't matter whether the lane or the announcement comes
// first.
void CtrlSeqTarget::valueChanged (juce::Value& value)
{
    // A new lane redraws the number and is checked against the announced lane like an announcement.
    if (value.refersToSameSourceAs (laneSlider.getValueObject()))
        updateLook();
    else if (! value.refersToSameSourceAs (highlightLaneValue))
        return;

    const int lane = static_cast<int> (laneSlider.getValue());
    if (lane < 1)
    {
        stopTimer (blinkTimerId);
        return;
    }

    const int announced = announcedLaneIndex (highlightLaneValue.getValue());
    // Announced index 4 matches lane 5. A negative index stands for no announcement and matches
    // nothing.
    if (announced >= 0 && lane == announced + 1)
    {
        highlight.setVisible (true);
        startTimer (blinkTimerId, blinkStartMs);
    }
    else
    {
        stopTimer (blinkTimerId);
        highlight.setVisible (false);
    }
}
