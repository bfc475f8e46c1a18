#pragma once

#include "gui/controls/KwGuiBase.h"

#include <functional>
#include <juce_audio_processors/juce_audio_processors.h>
#include <memory>
#include <optional>
#include <vector>

struct StateBinder;

/** A strip of radio text buttons that edits one small integer, the mode index, held by a hidden
    slider. The slider is what gets bound; undo, state loads and host changes move it, and the
    selector turns the matching button on a short time later. Each selector class is one table:
    captions, tooltips, layout, edges and colours.

    A bound value above the last position selects the last one; a negative one is ignored,
    except at binding by a selector whose table says it selects the first. */
class KwModeSelectorBase : public KwGuiBase,
                           public juce::Button::Listener,
                           public juce::Value::Listener,
                           private juce::MultiTimer,
                           private juce::AsyncUpdater
{
public:
    enum class Layout
    {
        line, // a row, or a column when vertical
        grid  // two rows of four, or two columns of four when vertical
    };

    struct Table
    {
        juce::StringArray captions;
        /** One per position, or one for all, or none. */
        juce::StringArray tooltips;
        juce::String sliderName;

        Layout layout = Layout::line;
        /** Cell size as a share of the inner width (row) or height (column). */
        float rowCell = 0.32f, columnCell = 0.33f;
        /** Connected-edge flags per position (juce::Button::ConnectedEdgeFlags). */
        std::vector<int> rowEdges, columnEdges;

        /** Per position; empty sets no "fontsize". */
        std::vector<double> fontSizes;
        std::optional<juce::Colour> outline, cornerBackground;
        std::optional<double> cornerFactor;
        juce::Colour on, off, textOff, textOn;
        juce::Colour background;

        /** How long after a value change the buttons follow: 0 is the next message. */
        int followMilliseconds = 100;
        /** The owner hears of a click at once, besides after each follow. */
        bool tellOwnerOnClick = false;
        /** At binding, a stored value below the first position selects the first, so some
            button is always on; later negative values are still ignored. */
        bool bindSelectsFirstBelowRange = false;
        /** Every read of the value (binding, following, selecting) takes the nearest position,
            halves up, clamped to the first and last. The slider writes a corrected value back
            only when it differs from its last one, so a stale 0.6 or 7 can stay in the tree;
            this way the buttons still show what the slider holds. */
        bool clampToPositions = false;
    };

    /** The shared instance of a look, held for as long as the selector lives. */
    template <typename Look>
    static std::shared_ptr<juce::LookAndFeel> sharedLook()
    {
        auto holder = std::make_shared<juce::SharedResourcePointer<Look>>();
        return { holder, &holder->get() };
    }

    KwModeSelectorBase (Table table, std::shared_ptr<juce::LookAndFeel> buttonLook, bool vertical);
    ~KwModeSelectorBase() override;

    /** Binds the hidden slider to the property (created as defaultIndex when missing, range
        0..positions - 1, step 1) and shows its value at once, without telling the owner. */
    void attachToState (juce::ValueTree tree, StateBinder* binder, const juce::String& key, int defaultIndex = 0);

    /** Binds the hidden slider to a host parameter (an earlier binding goes first) and shows its
        value at once, without telling the owner. An ID the state does not hold binds nothing; the
        selector then works on its own slider. */
    void attachToParameter (juce::AudioProcessorValueTreeState& parameters, const juce::String& parameterId);

    /** Turns on the button of the value (truncated, or rounded when the table clamps to the
        positions; clamped to them) as a click would. */
    void selectIndex (float value);

    /** Fills behind the buttons in place of the table's background, and gives every button
        that colour as its off colour: for a selector on a strip of another shade. */
    void setBackgroundColour (juce::Colour colour);

    int getCurrentIndex() const noexcept { return currentIndex; }
    int getNumPositions() const noexcept { return static_cast<int> (buttons.size()); }
    juce::TextButton& getButton (int position) { return *buttons[static_cast<size_t> (position)]; }
    juce::Slider& getValueSlider() noexcept { return valueSlider; }
    bool isVertical() const noexcept { return vertical; }

    /** Installed by the enclosing owner, which hears here of every change of the index; a
        selector without an owner tells nobody. */
    std::function<void()> onIndexChange;

    void paint (juce::Graphics& g) override;
    void resized() override;

    void buttonClicked (juce::Button* button) override;
    void valueChanged (juce::Value& value) override;

    /** The timers and the pending follow, for tests that drive them. */
    void timerCallback (int timerId) override;
    void handleAsyncUpdate() override;
    using juce::MultiTimer::getTimerInterval;
    using juce::MultiTimer::isTimerRunning;
    bool isFollowPending() const noexcept { return isUpdatePending(); }

    static constexpr int followTimer = 0, tellTimer = 1;

private:
    void setUpButton (int position);
    void showIndex (int index);
    void follow();
    void tellOwner();
    int clampedIndex (double value) const noexcept;

    const Table table;
    juce::Colour background { table.background };
    const bool vertical;
    const std::shared_ptr<juce::LookAndFeel> look; // outlives the buttons that use it
    int currentIndex = 0;
    juce::Slider valueSlider;
    std::vector<std::unique_ptr<juce::TextButton>> buttons;
    // Declared after the slider it binds, so it lets go of the slider first.
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> parameterAttachment;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwModeSelectorBase)
};
