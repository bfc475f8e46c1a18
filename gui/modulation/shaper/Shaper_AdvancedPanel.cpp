/*
 * Assembles the large editor of one shaper unit and connects its parts to the canvas. The preset
 * strip's callbacks, the add/delete option and the unit tree's open key all end in calls on the
 * canvas, which takes the "editorvt" child as its state. The constructor makes sure that child
 * exists before attaching the canvas, and only then starts listening to the unit tree. The layout
 * hands out the height from the bottom upwards, with each part capped by what is left.
 */
#include "gui/modulation/shaper/Shaper_AdvancedPanel.h"

#include "dsp/modulation/ModDataHandler.h"
#include "gui/controls/LayoutShare.h"

// The initialisers clamp the index themselves, because they run before the jassert in the body,
// which does nothing in release builds. Index 30 gives engine record 2, and 40 would give record
// 3.
Shaper_AdvancedPanel::Shaper_AdvancedPanel (int index, ModDataHandler* modData, juce::ValueTree tree)
    : unitIndex (index),
      canvas (juce::jlimit (0, 3, index - firstUnit), modData),
      presetStrip (presetExtension, index),
      positionBar (modData, juce::jlimit (0, 3, index - firstUnit)),
      prefix (prefixTable->modPrefix (juce::jlimit (firstUnit, firstUnit + 3, index))),
      openKey (prefix + "w0"),
      unitTree (tree)
{
    jassert (index >= firstUnit && index < firstUnit + 4);

    addAndMakeVisible (label);
    label.setText ("Add / delete points", juce::dontSendNotification);
    label.setLookAndFeel (&labelLook.get());
    label.setJustificationType (juce::Justification::centredLeft);
    label.setInterceptsMouseClicks (false, false);
    label.setColour (juce::Label::textColourId, palette->colours[9]);

    addAndMakeVisible (canvas);

    addAndMakeVisible (closeButton);
    closeButton.attachToUnit (unitTree, prefix, modData != nullptr ? modData->getUndoManager() : nullptr);

    addAndMakeVisible (presetStrip);
    presetStrip.applyPreset = [this] (const juce::XmlElement& root) { return applyPresetRoot (root); };
    presetStrip.createPreset = [this] (const juce::String& name) { return canvas.createPresetXml (name); };
    presetStrip.curveAction = [this] (int action) { applyCurveAction (action); };

    addAndMakeVisible (positionBar);
    addAndMakeVisible (addDelOption);
    addDelOption.onIndexChange = [this] { applyAddDelMode(); };
    applyAddDelMode();

    // The rack panel makes the curve child on attaching; a unit tree without one gets it here.
    if (unitTree.isValid())
    {
        auto curveTree = unitTree.getChildWithName ("editorvt");
        if (! curveTree.isValid())
        {
            curveTree = juce::ValueTree ("editorvt");
            // The null undo manager keeps the creation of the child out of the undo history.
            unitTree.appendChild (curveTree, nullptr);
        }
        canvas.attachToState (curveTree, prefix);
    }

    // A ValueTree keeps its listeners per object, not per shared node, so the listener sits on the
    // member, which lives as long as the panel.
    unitTree.addListener (this);
}

Shaper_AdvancedPanel::~Shaper_AdvancedPanel()
{
    unitTree.removeListener (this);
    addDelOption.onIndexChange = nullptr;
    label.setLookAndFeel (nullptr);
}

void Shaper_AdvancedPanel::applyCurveAction (int action)
{
    if (action == 0)
        canvas.randomiseCurve();
    else if (action == 1)
        canvas.resetCurve();
}

void Shaper_AdvancedPanel::applyAddDelMode()
{
    canvas.setAddDelMode (addDelOption.getCurrentIndex());
}

void Shaper_AdvancedPanel::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key)
{
    // The user closed the editor ("Close", Open off in the rack, another unit's Open): the last
    // edit is kept. A unit no longer in the rack (a loaded state) takes nothing from this editor.
    if (key == openKey && tree == unitTree && ! static_cast<bool> (tree[key]) && unitTree.getParent().isValid())
        canvas.flushPendingWrite();
}

// The root tag decides where the curve is: an "editorvt" root is the curve itself, while a
// "Preset" root must have it as a child. Nothing reaches the canvas unless one of these fits.
bool Shaper_AdvancedPanel::applyPresetRoot (const juce::XmlElement& root)
{
    const auto preset = juce::ValueTree::fromXml (root);
    if (root.hasTagName ("editorvt"))
        return canvas.applyPresetCurve (preset);

    const auto curve = preset.getChildWithName ("editorvt");
    return root.hasTagName ("Preset") && curve.isValid() && canvas.applyPresetCurve (curve);
}

void Shaper_AdvancedPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void Shaper_AdvancedPanel::resized()
{
    const int W = getWidth(), H = getHeight();

    const int e = juce::jlimit (1, 18, LayoutShare::inDouble (H, 0.04));
    const int g = juce::jmax (W - 2 * e, 0);

    // The right-hand column and the canvas width.
    const int t = juce::jmin (LayoutShare::inDouble (g, 0.13), g);
    // Splits off the right-hand column: with g 964, t 125 and e 18, the gap q is 9, the column c
    // 116 and the canvas width G 839.
    const int q = juce::jmin (t, e / 2);
    const int c = t - q;
    const int G = g - t;

    int l = juce::jmax (H - 2, 0);
    const int m = juce::jmin (l, e);
    l -= m;

    const int o = juce::jmin (LayoutShare::inDouble (c, 0.28), l);
    // The close button's height is what remains of its slot o after a margin e, and may be 0 when
    // the slot is small.
    const int r = o - juce::jmin (o, e);
    const int buttonWidth = juce::jmin (c, r);
    closeButton.setBounds (W - (buttonWidth + LayoutShare::inDouble (r, 0.4)), H - (r + LayoutShare::inDouble (r, 0.4)),
                           buttonWidth, r);

    const int h2 = l - o;
    const int w2 = juce::jmin (LayoutShare::inDouble (h2, 0.05), h2);
    presetStrip.setBounds (G + q + e, m + 1 + w2, c, (h2 - w2) - juce::jmin (h2 - w2, LayoutShare::inDouble (r, 0.18)));

    const int B = juce::jmin (LayoutShare::inDouble (l, 0.06), l);
    l -= B;
    const int rowTop = l + m + 1;
    const int optionWidth = juce::jmin (G, LayoutShare::inDouble (G, 0.2));
    addDelOption.setBounds (e, rowTop, optionWidth, B);
    const int z = juce::jmin (LayoutShare::inDouble (B, 0.4), G - optionWidth);
    label.setBounds (e + optionWidth + z, rowTop, G - optionWidth - z, B);

    l -= juce::jmin (l, juce::jlimit (1, 12, LayoutShare::inDouble (H, 0.02)));

    // The bar's slot holds a 1 px gap above the bar, which stays at least 6 px high.
    const int J = juce::jmin (juce::jmax (LayoutShare::inDouble (l, 0.015), 6) + 1, l);
    const int D = l - J;
    canvas.setBounds (e, m + 1, G, D);

    // Under the canvas and as wide as its curve area: the bar's full width is one cycle.
    const int L = canvas.getMargin();
    const int gap = juce::jmin (J, 1);
    positionBar.setBounds (e + L, m + 1 + D + gap, juce::jmax (G - 2 * L, 0), juce::jmax (J - gap, 0));
}
