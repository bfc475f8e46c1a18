/*
 * Shows a plus sign in a narrow slot and opens a menu of units when it is pressed. The press looks
 * upwards through the parents for the editor context, which gives the menu its size and parent,
 * and for the rack, which says what units are available. The menu content gets a pointer to this
 * slot, and insertUnit passes a unit on to the rack together with the slot's index.
 */
#include "gui/rack/AddComp.h"

#include "gui/rack/KwRackHost.h"
#include "gui/rack/ModAddMenuContent2.h"
#include "gui/controls/EditorDefaultLook.h"
#include "gui/controls/KwEditorContext.h"

AddComp::AddComp (int index) : slotIndex (index)
{
    setTooltip ("Click to insert an audio effect module here");

    // The strip covers part of the slot and serves as the menu's anchor, so clicks on it must fall
    // through to the slot's own mouseDown.
    innerStrip.setInterceptsMouseClicks (false, true);
    addAndMakeVisible (innerStrip);

    // Every component without a look of its own, popup menus included, draws with the add
    // menu's look from now on; the editor puts the earlier default back when it closes.
    EditorDefaultLook::use (*menuLook);
    menuLook->setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff202020));
}

AddComp::~AddComp() = default;

juce::Path AddComp::createIconPath()
{
    static constexpr float points[][2] { { 3, 0 }, { 3, 3 }, { 0, 3 }, { 0, 5 }, { 3, 5 }, { 3, 8 },
                                         { 5, 8 }, { 5, 5 }, { 8, 5 }, { 8, 3 }, { 5, 3 }, { 5, 0 } };
    juce::Path path;
    path.setUsingNonZeroWinding (true);
    path.startNewSubPath (points[0][0], points[0][1]);
    for (size_t i = 1; i < std::size (points); ++i)
        path.lineTo (points[i][0], points[i][1]);
    path.closeSubPath();
    return path;
}

void AddComp::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    icon = createIconPath();
    // Keeps the proportions, so in a tall, narrow slot the width sets the size of the plus sign.
    icon.applyTransform (icon.getTransformToScaleToFit (0.0f, 0.0f, static_cast<float> (w), static_cast<float> (h), true));

    // The strip is roughly the middle third of the height: for h = 30, 9 is taken off twice, which
    // leaves e = 12 starting at y = 9.
    const int e = juce::jmax (0, h - 2 * static_cast<int> (0.33f * static_cast<float> (h)));
    innerStrip.setBounds (0, h / 2 - e / 2, w, e);
}

void AddComp::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);

    if (hovered)
    {
        g.setColour (juce::Colour (0x1affffff));
        g.fillRoundedRectangle (1.0f, 1.0f, static_cast<float> (juce::jmax (0, getWidth() - 2)),
                                static_cast<float> (juce::jmax (0, getHeight() - 2)), 2.0f);
    }

    g.setColour (juce::Colour (0xff505050));
    g.fillPath (icon);
}

void AddComp::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void AddComp::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void AddComp::componentBeingDeleted (juce::Component&)
{
    hovered = false;
    repaint();
}

// Does nothing without an editor context. Without a rack, or with a rack that returns no list, no
// menu opens but the hover highlight is still cleared.
void AddComp::mouseDown (const juce::MouseEvent&)
{
    auto* context = findParentComponentOfClass<KwEditorContext>();
    if (context == nullptr)
        return;

    auto* rack = findParentComponentOfClass<KwRackHost>();
    if (const auto available = rack != nullptr ? rack->getAddMenuUnits() : std::nullopt)
    {
        auto& background = context->getBackground();
        const auto bw = static_cast<float> (background.getWidth());
        const auto bh = static_cast<float> (background.getHeight());

        juce::PopupMenu menu;
        // The item id must not be 0, which PopupMenu keeps for a menu closed without a choice.
        menu.addCustomItem (1, std::make_unique<ModAddMenuContent2> (static_cast<int> (0.35f * bw),
                                                                     static_cast<int> (0.5f * bh), juce::Colours::white,
                                                                     this, *available),
                            nullptr);

        // The target is a single pixel one strip height below the strip: a strip at y = 100 with
        // height 12 gives y = 124. A position above the screen's origin is raised to 0.
        const auto strip = innerStrip.getScreenBounds();
        const auto options = juce::PopupMenu::Options()
                                 .withParentComponent (&background)
                                 .withTargetComponent (&innerStrip)
                                 .withTargetScreenArea ({ strip.getX(), juce::jmax (0, strip.getY() + 2 * strip.getHeight()), 1, 1 });
        menu.showMenuAsync (options);
    }

    hovered = false;
    repaint();
}

void AddComp::insertUnit (int unitIndex)
{
    // The rack may delete this slot during the call, so it has to stay the last statement.
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->insertUnitFromSlot (unitIndex, slotIndex);
}
