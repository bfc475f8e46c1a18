/*
 * Draws and runs the strip of controls beside a rack. It keeps no pointer to the rack: each action
 * looks up the enclosing KwRackHost and does nothing without one. Power goes from the bound key to
 * the button and on to applyRackPower; menu choices go from showRackMenu through an asynchronous
 * popup to handleRackMenuResult. The power button has no click handler until bindPowerToState has
 * run.
 */
#include "gui/rack/ParentRackSidePanel.h"

#include "gui/controls/StateBinder.h"
#include "gui/rack/KwRackHost.h"
#include "gui/rack/KwRackPanelBase.h"

namespace
{
void styleButton (juce::TextButton& button, const KwGuiPalette& palette, const juce::String& icon,
                  const juce::String& tooltip)
{
    button.getProperties().set ("svgname", icon);
    button.getProperties().set ("scale", static_cast<double> (0.85f));
    button.setTooltip (tooltip);
    button.setColour (juce::TextButton::buttonOnColourId, palette.colours[5]);
    button.setColour (juce::TextButton::buttonColourId, palette.colours[1]);
    button.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff505050));
    button.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffdddddd));
}
} // namespace

ParentRackSidePanel::ParentRackSidePanel()
{
    const auto background = palette->colours[1];

    caption.setText ("MOD", juce::dontSendNotification);
    caption.setJustificationType (juce::Justification::centred);
    caption.setEditable (false);
    caption.setLookAndFeel (&captionLook.get());
    caption.setColour (juce::Label::backgroundColourId, background);
    caption.setColour (juce::Label::textColourId, juce::Colour (0xffdddddd));
    caption.getProperties().set ("bgcolor", background.toString());
    caption.getProperties().set ("fontsize", 0.95);
    caption.getProperties().set ("fontface", "SemiBold");
    addAndMakeVisible (caption);

    styleButton (powerButton, *palette, "power", "Modulation rack on/off");
    // The button flips its toggle state before its click handler runs, so the handler meets the
    // new state.
    powerButton.setClickingTogglesState (true);
    powerButton.setLookAndFeel (&buttonLook.get());
    addAndMakeVisible (powerButton);

    styleButton (menuButton, *palette, "menu", "Opens the modulation rack menu");
    // Replaces the 0.85 that styleButton has just set, so it must follow that call.
    menuButton.getProperties().set ("scale", static_cast<double> (0.88f));
    menuButton.setLookAndFeel (&buttonLook.get());
    menuButton.onClick = [this] { showRackMenu(); };
    addAndMakeVisible (menuButton);
}

// The looks are declared after the caption and buttons and so are destroyed first; the pointers to
// them must be cleared before that.
ParentRackSidePanel::~ParentRackSidePanel()
{
    caption.setLookAndFeel (nullptr);
    powerButton.setLookAndFeel (nullptr);
    menuButton.setLookAndFeel (nullptr);
}

void ParentRackSidePanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
    g.setColour (juce::Colour (0xff808080));
    g.fillPath (separator);
}

void ParentRackSidePanel::resized()
{
    const auto W = static_cast<float> (getWidth());
    const auto H = static_cast<float> (getHeight());

    const float m = juce::jlimit (1.0f, 10.0f, 0.05f * W);
    const float w = juce::jmax (0.0f, W - 2.0f * m);
    const float h = juce::jmax (0.0f, H - 2.0f * m);

    juce::Path outline;
    outline.addRectangle (m + w - 1.0f, m, 1.0f, h);
    separator.clear();
    // Stroking the edge of the one-pixel rectangle adds half a pixel on each side, so paint fills
    // a line about two pixels wide.
    juce::PathStrokeType (1.0f).createStrokedPath (separator, outline);

    // Space kept free between the controls and the separator, never more than the whole width w.
    const float o = juce::jlimit (1.0f, 8.0f, 0.15f * w);
    auto area = juce::Rectangle<float> (m, m, w - juce::jmin (w, o), h);
    const auto rounded = juce::Rectangle<int> (juce::roundToInt (area.getX()), juce::roundToInt (area.getY()),
                                               juce::roundToInt (area.getWidth()), juce::roundToInt (area.getHeight()));
    const int x = rounded.getX() + 1;
    const int y = rounded.getY() + 1;
    const int cw = juce::jmax (0, rounded.getWidth() - 2);
    const int ch = juce::jmax (0, rounded.getHeight() - 2);

    const int g = juce::jlimit (1, 12, static_cast<int> (0.03f * static_cast<float> (ch)));
    int f = juce::jmax (0, ch - 2 * g);

    // Height is handed out in order: a square power button, then a menu button of at most the same
    // height, then the caption. For ch = 594 and cw = 29, g is 12 and f is 570; both buttons are
    // 29 high and the caption gets 541 - 29 - 2 = 510. A short strip loses the caption first.
    const int p = juce::jmin (f, cw);
    powerButton.setBounds (x, y + g, cw, p);
    f -= p;

    const int q = juce::jmin (f, p);
    menuButton.setBounds (x, y + g + p + f - q, cw, q);
    caption.setBounds (x, y + g + p + 1, juce::jmax (0, cw), juce::jmax (0, f - q - 2));
}

void ParentRackSidePanel::bindPowerToState (juce::ValueTree rackTree, StateBinder* binder, const juce::Identifier& key)
{
    // Without a binder or a valid tree the button is left unbound, but clicks and the delayed call
    // still work.
    if (binder != nullptr && rackTree.isValid())
        binder->bindToggle (rackTree, key, true, &powerButton);

    powerButton.onClick = [this] { updateRackPower(); };

    // Applies the power once without a click, so that a bound "off" reaches the units too; it has
    // an effect only if the strip sits in a rack by then.
    powerReapply.start (800, [this] { updateRackPower(); });
}

void ParentRackSidePanel::updateRackPower()
{
    if (auto* rack = findParentComponentOfClass<KwRackHost>())
        rack->applyRackPower();
}

void ParentRackSidePanel::showRackMenu()
{
    juce::PopupMenu::Options options;

    if (KwRackPanelBase::makeRackMenuOptions (menuButton, options))
    {
        // The choice arrives after this method has returned, when the strip may already be
        // deleted, so the callback tests a safe pointer instead of capturing this.
        juce::Component::SafePointer<ParentRackSidePanel> alive (this);
        createRackMenu().showMenuAsync (options, [alive] (int result)
        {
            if (alive != nullptr)
                alive->handleRackMenuResult (result);
        });
    }

    // Runs while the menu is still open, since showMenuAsync returns at once, and also when no
    // menu could be shown.
    menuButton.setState (juce::Button::buttonNormal);
}

// The ids must match the cases in handleRackMenuResult and must not be 0, which a dismissed menu
// returns.
juce::PopupMenu ParentRackSidePanel::createRackMenu()
{
    juce::PopupMenu menu;
    menu.setLookAndFeel (&menuLook.get());
    menu.addItem (1000, "Minimize All");
    menu.addItem (1001, "Unminimize All");
    menu.addSeparator();
    menu.addItem (1002, "Delete All");
    return menu;
}

void ParentRackSidePanel::handleRackMenuResult (int result)
{
    auto* rack = findParentComponentOfClass<KwRackHost>();
    if (rack == nullptr)
        return;

    switch (result)
    {
        case 1000:
        // One call serves both ids: 1000 passes true and 1001 passes false.
        case 1001: rack->setAllMinimised (result == 1000); break;
        case 1002: rack->removeAllUnits(); break;
        default: break;
    }
}
