/*
 * Builds and lays out the editor of a math unit: three source slots with two operators between
 * them, and below a line the Smooth and Level controls. The constructor takes the unit's identity
 * from the base class and then styles the controls. attachToState later binds each of them to a
 * key of the unit tree, between the base's beginAttach and finishAttach. From then on
 * updatePowerState enables or disables the controls with the power button, and resized stacks them
 * from the top of the body.
 */
#include "gui/modulation/math/Mod_MathPanel.h"

#include "dsp/modulation/ModFields.h"
#include "gui/controls/StateBinder.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/modulation/lfo/Mod_LfoExpansionPanel.h"

Mod_MathPanel::Mod_MathPanel (int unitIndex, ModDataHandler* data) : Mod_UnitPanelBase (unitIndex, data)
{
    // Comes first because it sets the key prefix, colours and title that belong to this unit
    // index.
    applyKindIdentity();

    separator.setFill (juce::Colour (0xff999999));
    separator.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (separator);
    for (auto& source : sources)
        addAndMakeVisible (source);
    for (auto& op : operators)
        addAndMakeVisible (op);

    const auto& c = palette->colours;
    // Both captions, and both sliders below, are set up through one loop each, so a change of
    // style here reaches the pair.
    for (auto [label, text] : { std::pair { &smoothLabel, "Smooth" }, std::pair { &levelLabel, "Level" } })
    {
        addAndMakeVisible (*label);
        setUpKnobCaption (*label, labelLook.get(), text, "Medium");
    }

    for (auto [slider, name, tooltip] : { std::tuple { &smoothSlider, "Smooth", "Controls the smoothness" },
                                          std::tuple { &levelSlider, "Level", "Controls the output level" } })
    {
        addAndMakeVisible (*slider);
        slider->setName (name);
        slider->setTooltip (tooltip);
        slider->setLookAndFeel (&numboxLook.get());
        slider->getProperties().set ("fontsize", 0.75);
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setTextBoxStyle (juce::Slider::NoTextBox, true, 20, 20);
        slider->setRotaryParameters (3.926991f, 8.63938f, true);
        slider->setVelocityModeParameters (1.0, 1, palette->velocityOffsets[0], true,
                                           static_cast<juce::ModifierKeys::Flags> (juce::ModifierKeys::ctrlModifier
                                                                                   | juce::ModifierKeys::altModifier));
        slider->setColour (juce::Slider::rotarySliderOutlineColourId, juce::Colour (0xff000000));
        slider->setColour (juce::Slider::textBoxBackgroundColourId, c[7]);
        slider->setColour (juce::Slider::thumbColourId, palette->mathColour.brighter (0.5f));
        slider->setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffdddddd));
    }

    updateTitleColour();
}

Mod_MathPanel::~Mod_MathPanel()
{
    // Detaches the shared looks while the controls and the looks both still exist.
    for (auto* component : std::initializer_list<juce::Component*> { &smoothLabel, &levelLabel, &smoothSlider, &levelSlider })
        component->setLookAndFeel (nullptr);
}

void Mod_MathPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[1]);
}

void Mod_MathPanel::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    // Index 52 gives the handle the name "MATH1" and 55 gives "MATH4". The call must precede every
    // binding below, as it replaces the placeholder unitTree with the one in the rack tree; on
    // false nothing may be bound.
    if (! beginAttach (rackTree, binder, "MATH" + juce::String (unitId - 51), nullptr))
        return;

    // Slot i picks its own source and level letters, so the three slots share one prefix without
    // clashing.
    for (int i = 0; i < 3; ++i)
        sources[static_cast<size_t> (i)].attachToState (unitTree, binder, keyPrefix, i);

    const auto& table = ModFields::math::table;
    operators[0].attachToState (unitTree, binder, keyPrefix + "f0", static_cast<int> (ModFields::defaultOf (table, 'f')));
    operators[1].attachToState (unitTree, binder, keyPrefix + "g0", static_cast<int> (ModFields::defaultOf (table, 'g')));

    binder->bindSlider (unitTree, keyPrefix + "h0", ModFields::defaultOf (table, 'h'), juce::NormalisableRange<double> (0.0, 1.0), &smoothSlider);
    smoothSlider.textFromValueFunction = percentFloorValueText;
    // Setting the text function does not redo text that already exists, so the slider is told to
    // format its current value again. Level needs the same.
    smoothSlider.updateText();
    binder->bindSlider (unitTree, keyPrefix + "l0", ModFields::defaultOf (table, 'l'), juce::NormalisableRange<double> (0.0, 1.0), &levelSlider);
    levelSlider.textFromValueFunction = hundredFloorValueText;
    levelSlider.updateText();

    // Kept last so that the power update is posted, and the unit's properties copied, after the
    // controls have been bound.
    finishAttach (rackTree, binder);
}

void Mod_MathPanel::resetToDefaults()
{
    resetToTableDefaults (ModFields::math::table);
}

// Disabling a source slot also hides its label and makes it refuse drops. The power button is not
// in the list, so the unit can be switched on again.
void Mod_MathPanel::updatePowerState()
{
    const bool on = powerButton.getToggleState();
    for (auto* control : std::initializer_list<juce::Component*> { &smoothSlider, &levelSlider, &sources[0], &sources[1],
                                                                   &sources[2], &operators[0], &operators[1], &ctrlSeqTarget })
        control->setEnabled (on);
}

void Mod_MathPanel::resized()
{
    layoutTitleBar();

    // A minimised unit needs only its title strip; the body controls keep their previous bounds
    // until it is opened again.
    if (minimiseButton.getToggleState())
        return;

    const auto toInt = [] (float v) { return static_cast<int> (v); };
    const int x = bodyArea.getX(), yTop = bodyArea.getY(), w = bodyArea.getWidth(), h = bodyArea.getHeight();

    const int d = juce::jlimit (1, 12, toInt (static_cast<float> (h) * 0.035f));
    const int iw = juce::jmax (w - 2 * d, 0);
    const int L = x + d;
    // Capping the top at the last pixel row keeps A from going negative in a very low body. For a
    // body 200 x 400, d is 14 capped to 12, iw is 176 and A is 387.
    const int t = juce::jmin (yTop + d, yTop + h - 1);
    const int A = (yTop + h - 1) - t;

    int y = t;
    int remaining = A;
    // Each piece is limited to what is left and then taken from the top.
    const auto take = [&y, &remaining] (int wanted)
    {
        const int piece = juce::jlimit (0, juce::jmax (remaining, 0), wanted);
        const int at = y;
        y += piece;
        remaining -= piece;
        return std::pair { at, piece };
    };

    // Source height, gap and operator height all derive from A: 387 gives S 58, G 11 and O 36.
    // Three sources, two operators and five gaps then use 301 pixels.
    const int S = toInt (static_cast<float> (A) * 0.15f);
    const int G = toInt (static_cast<float> (S) * 0.2f);
    const int O = toInt (static_cast<float> (S) * 0.63f);

    // Margins are taken in two steps, 6 % and then 3.5 % of what is left: an iw of 176 puts the
    // sources 15 pixels in and 146 wide, and the operators 14 in and 148 wide.
    const int w1 = juce::jmax (iw - 2 * toInt (static_cast<float> (iw) * 0.06f), 0);
    const int sx = L + toInt (static_cast<float> (iw) * 0.06f) + toInt (static_cast<float> (w1) * 0.035f);
    const int sw = juce::jmax (w1 - 2 * toInt (static_cast<float> (w1) * 0.035f), 0);
    const int ox = L + toInt (static_cast<float> (iw) * 0.08f);
    const int ow = juce::jmax (iw - 2 * toInt (static_cast<float> (iw) * 0.08f), 0);

    for (size_t i = 0; i < 3; ++i)
    {
        const auto [sy, sh] = take (S);
        sources[i].setBounds (sx, sy, sw, sh);
        take (G);

        if (i < 2)
        {
            const auto [oy, oh] = take (O);
            operators[i].setBounds (ox, oy, ow, oh);
            take (G);
        }
    }

    juce::Path line;
    line.addRectangle (static_cast<float> (L), static_cast<float> (y), static_cast<float> (iw), 1.0f);
    separator.setPath (line);
    // Takes the separator's own pixel off the remainder, so the knob area starts below it.
    take (1);

    const int B = toInt (static_cast<float> (remaining) * 0.93f);
    // The 7 % not given to B goes above the captions. With 85 pixels left, B is 79 and starts 7
    // below y; the extra 1 uses the row that A left out, so the block ends exactly at the body's
    // bottom.
    const int yB = y + 1 + (remaining - B);

    // Two equal columns stand at the outer edges with a gap between: 176 gives 82 each and 12 in
    // the middle.
    const int c1 = juce::jmin (toInt (static_cast<float> (iw) * 0.47f), iw);
    const int c2 = juce::jmin (c1, iw - c1);

    const int Lh = juce::jmin (toInt (static_cast<float> (B) * 0.36f), B);
    const int R = B - Lh;
    const int m = juce::jlimit (1, 8, toInt (static_cast<float> (R) * 0.1f));
    // The slider loses a margin above and below and another tenth of R. With B at 79, the caption
    // takes 28, R is 51, m is 5 and the slider is 36 high.
    const int sliderH = juce::jmax (juce::jmax (R - 2 * m, 0) - toInt (static_cast<float> (R) * 0.1f), 0);

    for (auto [label, slider, colX, colW] : { std::tuple { &smoothLabel, &smoothSlider, L, c1 },
                                              std::tuple { &levelLabel, &levelSlider, L + iw - c2, c2 } })
    {
        label->setBounds (colX, yB, colW, Lh);
        slider->setBounds (colX + 1, yB + Lh + m, juce::jmax (colW - 2, 0), sliderH);
    }
}
