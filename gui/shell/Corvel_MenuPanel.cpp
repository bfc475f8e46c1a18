/*
 * Builds a row of buttons and turns their clicks into calls on the KwPresetBarHost found above the
 * bar, so the bar itself neither loads nor saves a preset. State comes back through three listened
 * values, undo, redo and the name label's text, which valueChanged turns into enabled buttons and
 * the preset button's caption. Save takes a longer way: showSaveMenu opens an asynchronous menu,
 * and saveMenuResult passes the pick on later. The layout in resized relies on the order of
 * ButtonIndex, since slots and buttons share their index.
 */
#include "gui/shell/Corvel_MenuPanel.h"

#include "gui/controls/StateBinder.h"
#include "gui/shell/KwPresetBarHost.h"

namespace
{
// Drops the fraction toward zero, so 97.18 gives 97. The layout below counts on widths being cut
// and not rounded: the pixels lost this way go to the last slot.
int truncated (float value) noexcept
{
    return static_cast<int> (value);
}
} // namespace

Corvel_MenuPanel::Corvel_MenuPanel (juce::ValueTree filterTree, juce::Value undoState, juce::Value redoState,
                                    StateBinder* stateBinder)
    : binder (stateBinder),
      textColour (palette->colours[0])
{
    canUndo.referTo (undoState);
    canRedo.referTo (redoState);
    canUndo.addListener (this);
    canRedo.addListener (this);

    auto& b = barButtons;
    setUpButton (b[versionButton], juce::String ("ver ") + versionText, {}, {});
    setUpButton (b[placeholderButton], "----", {}, {});
    setUpButton (b[menuButton], "Menu", "menu", "Menu");
    setUpButton (b[presetButton], "Preset", "preset", "Preset");

    presetNameLabel.setLookAndFeel (&*labelLook);
    if (binder != nullptr)
        binder->bindText (filterTree, "presetname", "Preset", &presetNameLabel);

    presetNameLabel.getTextValue().addListener (this);
    // Adding a listener reports later changes only, so a name the label already holds is put on
    // the button here.
    if (const auto name = presetNameLabel.getText(); name.isNotEmpty())
        b[presetButton].setButtonText (name);

    setUpButton (b[previousButton], "<", "preset_left", "Previous preset");
    setUpButton (b[nextButton], ">", "preset_right", "Next preset");
    setUpButton (b[saveButton], "Save", "save", "Overwrites the existing preset");
    setUpButton (b[saveAsButton], "Save as", "saveas", "Saves as a new preset");
    setUpButton (undoRedoButtons[0], "Undo", "undo", "Undo");
    setUpButton (undoRedoButtons[1], "Redo", "redo", "Redo");
    undoRedoButtons[0].setEnabled (false);
    undoRedoButtons[1].setEnabled (false);
    setUpButton (browserButton, "Browser", {}, "Opens the preset browser");
    browserButton.setClickingTogglesState (true);
    setUpButton (b[titleButton], "KW-CORVEL free", {}, {});
    setUpButton (b[makerButton], "KW-Plugins", {}, {});

    // These replace the font size and the joined edges that setUpButton gives every button, so
    // they have to come after it. Title and maker then keep a free outer edge at the two ends of
    // the bar.
    b[titleButton].getProperties().set ("fontsize", 0.5);
    b[titleButton].setConnectedEdges (juce::Button::ConnectedOnRight);
    b[makerButton].setConnectedEdges (juce::Button::ConnectedOnLeft);

    // These four only show text: they look like the other buttons, but clicks pass through to
    // whatever lies behind them.
    for (auto index : { versionButton, placeholderButton, titleButton, makerButton })
        b[index].setInterceptsMouseClicks (false, false);

    // Each click finds the window's host when it happens; a bar outside one does nothing.
    auto withHost = [this] (auto action)
    {
        // The action is captured by value, because withHost's own parameter is gone by the time of
        // a click.
        return [this, action]
        {
            if (auto* host = findParentComponentOfClass<KwPresetBarHost>())
                action (*host);
        };
    };

    b[menuButton].onClick = withHost ([this] (KwPresetBarHost& host)
    {
        host.showMainMenuFor (barButtons[menuButton]);
        barButtons[menuButton].setState (juce::Button::buttonNormal);
    });

    b[presetButton].onClick = withHost ([this] (KwPresetBarHost& host)
    {
        host.showPresetBrowserFor (barButtons[presetButton]);
        barButtons[presetButton].setState (juce::Button::buttonNormal);
    });

    b[previousButton].onClick = withHost ([] (KwPresetBarHost& host) { host.stepPreset (false); });
    b[nextButton].onClick = withHost ([] (KwPresetBarHost& host) { host.stepPreset (true); });

    // Not wrapped in withHost, because showSaveMenu looks for the host itself. The menu is
    // asynchronous, so the button's state is reset while the menu may still be open.
    b[saveButton].onClick = [this]
    {
        showSaveMenu();
        barButtons[saveButton].setState (juce::Button::buttonNormal);
    };

    b[saveAsButton].onClick = withHost ([this] (KwPresetBarHost& host)
    {
        host.savePreset (true);
        barButtons[saveAsButton].setState (juce::Button::buttonNormal);
    });

    undoRedoButtons[0].onClick = withHost ([] (KwPresetBarHost& host) { host.undoRedo (false); });
    undoRedoButtons[1].onClick = withHost ([] (KwPresetBarHost& host) { host.undoRedo (true); });
}

Corvel_MenuPanel::~Corvel_MenuPanel()
{
    canUndo.removeListener (this);
    canRedo.removeListener (this);
    presetNameLabel.getTextValue().removeListener (this);
}

void Corvel_MenuPanel::setUpButton (juce::TextButton& button, const juce::String& text,
                                    const juce::String& componentId, const juce::String& tooltip)
{
    addAndMakeVisible (button);
    button.setButtonText (text);
    button.setComponentID (componentId);
    button.setTooltip (tooltip);
    button.setLookAndFeel (&*buttonLook);

    button.getProperties().set ("outlinecolor", "ff161616");
    button.getProperties().set ("fontsize", 0.6);

    button.setColour (juce::TextButton::buttonColourId, palette->colours[0].brighter (0.1f));
    button.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffcccccc));
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xffbbbbbb));
    button.setColour (juce::TextButton::textColourOnId, textColour);

    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
}

void Corvel_MenuPanel::resized()
{
    const int w = getWidth();
    const int h = getHeight();

    // The top gap is 8 % of the height, kept between 1 and 10 pixels.
    const int dy = juce::jlimit (1, 10, truncated (static_cast<float> (h) * 0.08f));
    int dx = truncated (static_cast<float> (w) * 0.018f);
    if (dx < 3)
        dx = 2;

    // The band lies k below the top gap and k above the bottom edge. A height of 60 gives dy 4, k
    // 8, bandY 12 and a band 40 high, which ends at 52.
    const int k = truncated (static_cast<float> (h - dy) * 0.15f);
    const int bandY = dy + k;
    const int bandHeight = juce::jmax (0, h - dy - 2 * k);
    const int bandWidth = juce::jmax (0, w - 2 * dx);

    const int titleWidth = juce::jmin (bandWidth, truncated (static_cast<float> (w) * 0.13f));
    titleFrame = { dx, bandY, titleWidth, bandHeight };

    // The maker takes no more than the title left over, so the middle width below cannot turn
    // negative. A width of 1010 gives margins of 18, a band of 974, a title of 131, a maker of 93
    // and a middle of 750.
    const int makerWidth = juce::jmin (bandWidth - titleWidth, truncated (static_cast<float> (w) * 0.093f));
    makerFrame = { dx + bandWidth - makerWidth, bandY, makerWidth, bandHeight };
    middleFrame = { titleFrame.getRight(), bandY, bandWidth - titleWidth - makerWidth, bandHeight };

    // Slot widths follow the first; each takes no more than the room left, the last takes the rest.
    const int middleWidth = middleFrame.getWidth();
    const int first = juce::jmin (middleWidth, truncated (static_cast<float> (middleWidth) * 0.115f));
    const float factors[] = { 1.13f, 0.7f, 3.5f, 0.38f };

    // Seven widths, in the order of ButtonIndex from the version to Save; previous and next share
    // one width. A middle of 750 gives 86, 97, 60, 301, 32, 32 and 65.
    juce::Array<int> widths { first };
    for (auto factor : factors)
        widths.add (truncated (static_cast<float> (first) * factor));
    widths.add (widths.getLast());
    widths.add (truncated (static_cast<float> (first) * 0.76f));

    slots.clearQuick();
    int x = middleFrame.getX();
    int room = middleWidth;

    for (auto width : widths)
    {
        const int taken = juce::jmin (width, room);
        slots.add ({ x, bandY, taken, bandHeight });
        x += taken;
        room -= taken;
    }

    // The eighth slot, for Save as, ends flush with the maker's frame. In the example 673 of 750
    // pixels are taken, which leaves it 77.
    slots.add ({ x, bandY, room, bandHeight });

    barButtons[titleButton].setBounds (titleFrame);
    barButtons[makerButton].setBounds (makerFrame);

    // The slots match the first eight entries of ButtonIndex. Title and maker come after them in
    // the enum and have their bounds already, so a new button in the middle needs both an enum
    // entry and a width at the same position.
    for (int i = 0; i < slots.size(); ++i)
        barButtons[i].setBounds (slots[i]);
}

void Corvel_MenuPanel::overwriteChoiceMade (int choice)
{
    if (choice != 0 && choice != 1)
        return;

    if (auto* host = findParentComponentOfClass<KwPresetBarHost>())
        host->presetSaveChoice (choice);
}

void Corvel_MenuPanel::valueChanged (juce::Value& value)
{
    // JUCE hands listeners a copy of the value, so comparing addresses would not work; the shared
    // source tells which of the three has changed.
    if (value.refersToSameSourceAs (presetNameLabel.getTextValue()))
    {
        // An empty name leaves the button as it is.
        if (const auto name = value.toString(); name.isNotEmpty())
            barButtons[presetButton].setButtonText (name);
    }
    else if (value.refersToSameSourceAs (canUndo))
    {
        // Read as a number, so a bool and a 0 or 1 stored as a double both work.
        undoRedoButtons[0].setEnabled (static_cast<double> (value.getValue()) > 0.5);
    }
    else if (value.refersToSameSourceAs (canRedo))
    {
        undoRedoButtons[1].setEnabled (static_cast<double> (value.getValue()) > 0.5);
    }
}

juce::PopupMenu Corvel_MenuPanel::createSaveMenu() const
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&*baseLook);
    // The ids are the choice plus 1000, which keeps them apart from the 0 that a menu returns when
    // it is dismissed without a pick.
    menu.addItem (1000, "Overwrite");
    menu.addItem (1001, "Save as new");
    return menu;
}

void Corvel_MenuPanel::showSaveMenu()
{
    // Without a host the pick would have nowhere to go, so no menu opens.
    if (findParentComponentOfClass<KwPresetBarHost>() == nullptr)
        return;

    auto& save = barButtons[saveButton];
    const auto corner = save.getScreenPosition();
    // The panel can be deleted while the menu is open; the callback then finds a null pointer and
    // drops the result.
    juce::Component::SafePointer<Corvel_MenuPanel> alive (this);

    // The target area must be set after the target component, which sets the area to the whole
    // button. Here it becomes one pixel at the button's top left corner.
    createSaveMenu().showMenuAsync (juce::PopupMenu::Options()
                                        .withMinimumWidth (save.getWidth())
                                        .withStandardItemHeight (truncated (static_cast<float> (save.getHeight()) * 1.5f))
                                        .withTargetComponent (&save)
                                        .withTargetScreenArea ({ corner.x, corner.y, 1, 1 }),
                                    [alive] (int result)
                                    {
                                        if (alive != nullptr)
                                            alive->saveMenuResult (result);
                                    });
}

void Corvel_MenuPanel::saveMenuResult (int result)
{
    // A dismissed menu gives 0 and stops here; 1000 goes on as choice 0 and 1001 as choice 1.
    if (result < 1000)
        return;

    if (auto* host = findParentComponentOfClass<KwPresetBarHost>())
        host->presetSaveChoice (result - 1000);
}
