#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/menus/KwCLAF_ModAssignMenu.h"
#include "gui/look/knobs/KwCLAF_ModKnob.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/KwSlider.h"
#include "gui/look/ModSourceNameTable.h"

struct StateBinder;
class KwModulatableKnob;
class KwEditorContext;

/** One modulation slot of a parameter: a small amount knob the user drags to set the signed
    amount (-1..1), and a hidden slider that holds the source (0 none, channel + 1). A source is
    assigned by dropping a modulator's drag handle on the slot or from the source menu on a
    right click. The slot shows its source's short name and colour, blinks while that source's
    drag handle is hovered, clears itself when the source's unit leaves the rack, and reports its
    depth, colour and polarity to the enclosing knob, which draws the rings.

    Timers: 0 runs for a second after binding; 1 is the blink (350 ms); 2 connects the slot to
    the editor's shared values once the slot is bound and showing; 3 refreshes a showing slot
    two seconds after construction. */
class FxModKnob : public KwGuiBase,
                  public juce::DragAndDropTarget,
                  public juce::MultiTimer,
                  public juce::Value::Listener
{
public:
    /** The amount knob: opens the source menu on a right click and snaps a hair below the
        middle of the range to 0.5. */
    class PopupSlider : public KwSlider
    {
    public:
        PopupSlider() = default;

        void mouseDown (const juce::MouseEvent& e) override;
        double snapValue (double attemptedValue, DragMode dragMode) override;
        void valueChanged() override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PopupSlider)
    };

    FxModKnob();
    ~FxModKnob() override;

    /** Binds the source to sourceKey (0..sourceCount - 1, step 1, default 0) and the amount to
        amountKey (-1..1, default 0) through the binder's undo history. */
    void bindToState (juce::ValueTree tree, StateBinder* binder, const juce::String& sourceKey,
                      const juce::String& amountKey);

    /** Shows the source's name, colours and polarity and hands colour and polarity to the
        enclosing knob; with no source the amount returns to 0. */
    void updateFromSource();

    /** Once bound: refers to the editor's shared values (modulation data changed, hovered
        source, rack changed) when the editor is found; then refreshes from the source. */
    void connectToEditorState();

    /** The source menu of the editor's rack at the mouse; nothing without an editor. */
    void showSourceMenu (const juce::MouseEvent& e);

    /** The answer of the source menu: 0 (dismissed) changes nothing, 1 clears the slot, and
        k >= 2 chooses channel k - 2. */
    void sourceMenuItemChosen (int itemId);

    void setBaseColour (juce::Colour colour);
    void setOutlineColour (juce::Colour colour);

    float getAmount() const;
    void setAmount (float amount);
    /** Sets the source index (channel + 1, 0 none) and refreshes the display. */
    void setSource (double sourceIndex);
    int getSource() const;
    void clear();

    PopupSlider& getAmountSlider() noexcept { return amountSlider; }
    juce::Slider& getSourceSlider() noexcept { return sourceSlider; }
    bool isConnected() const noexcept { return connected; }
    bool isBound() const noexcept { return bound; }

    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void valueChanged (juce::Value& value) override;

    static constexpr const char* tooltipText =
        "Modulation of this parameter. Right click to assign a modulation source. Left click to adjust amount.";

    /** 0, 1 or 2; set by the owner. Slot i writes the knob properties of slot i + 1. */
    int slotIndex = 0;

private:
    enum TimerIds
    {
        settleTimerId = 0,
        blinkTimerId = 1,
        connectTimerId = 2,
        placedTimerId = 3
    };

    KwEditorContext* findContext() const;
    KwModulatableKnob* findKnob() const;
    bool isSourceName (const juce::var& description) const;
    void reportDepthToKnob();
    void resetIndicator();

    juce::SharedResourcePointer<KwCLAF_Base> baseLook;
    juce::SharedResourcePointer<KwCLAF_ModKnob> knobLook;
    juce::SharedResourcePointer<ModSourceNameTable> names;
    juce::SharedResourcePointer<KwCLAF_ModAssignMenu> menuLook;

    bool connected = false;
    bool bound = false;

    PopupSlider amountSlider;
    juce::Slider sourceSlider;

    juce::Colour backgroundColour { 0xff000000 };
    juce::Colour outlineColour { 0xff909090 };
    juce::Colour textBoxColour { 0xff303030 };

    juce::Value modDataChanged, highlightedSource, rackChanged;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxModKnob)
};
