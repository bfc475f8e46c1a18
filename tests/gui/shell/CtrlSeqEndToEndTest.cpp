#include "base/NumberText.h"
#include "gui/modulation/ctrlseq/CtrlSeqPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/MessagePump.h"
#include "tests/support/ProcessorFixture.h"

#include <map>

namespace
{
/** The whole processor with an editor: gate sequencer 48 with every cell on, its lane chosen in
    its slot's menu, lane 3 on steps 0..7 of pattern 1, and the control sequencer switched on
    in the view, all as a user would do it. */
class CtrlSeqEndToEnd : public ProcessorFixture
{
protected:
    CtrlSeqEndToEnd()
    {
        editor.setSize (955, 576);
        processor->modmain.setProperty ("M_Z0_b0", "MOD:490", nullptr);
        content().rebuildFromState();
        auto* unit = gateUnit();
        if (unit == nullptr)
            return;

        for (int cell = 0; cell < 16; ++cell)
            unit->unitTree.setProperty ("M_I0_" + juce::String (cell < 10 ? "l" : "m") + juce::String (cell % 10), 1.0, nullptr);

        auto grid = processor->trigseq.getOrCreateChildWithName ("gridptrn1", nullptr);
        grid.setProperty ("G1", "2_0_8", nullptr);
        processor->gateData.rebuildPatterns();

        chooseLaneInMenu (1003);
        switchOnInView (true);
        playHead.setPlaying (true, 0.0, 120.0);
    }

    ~CtrlSeqEndToEnd() override
    {
        if (auto* box = strip().ctrlSeqBox.getComponent())
            box->dismiss();
        MessagePump::runUntil ([this] { return strip().ctrlSeqBox == nullptr; }, 3000);
    }

    Mod_CenterContent& content() { return editor.getMainPanel()->modRack.content; }
    Corvel_TooltipPanel& strip() { return editor.getMainPanel()->tooltipStrip; }
    Mod_UnitPanelBase* gateUnit() { return content().findUnit (48); }

    void chooseLaneInMenu (int menuId)
    {
        auto& slot = gateUnit()->ctrlSeqTarget;
        std::function<void (int)> answer;
        slot.isRightButtonDown = [] { return true; };
        slot.showMenu = [&answer] (auto&, auto&, std::function<void (int)> done) { answer = std::move (done); };
        slot.mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f,
                                          0.0f, 0.0f, &slot, &slot, juce::Time(), {}, juce::Time(), 1, false));
        ASSERT_TRUE (answer != nullptr);
        answer (menuId);
    }

    void switchOnInView (bool on)
    {
        if (strip().ctrlSeqBox == nullptr)
            strip().ctrlSeqButton.onClick();
        auto* view = dynamic_cast<CtrlSeqPanel*> (strip().ctrlSeqBox->getChildComponent (0));
        ASSERT_NE (view, nullptr);
        view->onButton.setToggleState (on, juce::sendNotificationSync);
    }

    /** Channel 48 at the end of each block, per control-sequencer step, over blocks that lie
        wholly inside one step after a block of the same step (so the gate ramps have ended):
        the smallest and largest value seen on that step. */
    std::map<int, std::pair<float, float>> channelPerStep (int blocks)
    {
        std::map<int, std::pair<float, float>> seen;
        juce::AudioBuffer<float> buffer (3, blockSize);
        int previousStep = -2;
        for (int b = 0; b < blocks; ++b)
        {
            buffer.clear();
            const int stepBefore = processor->gateData.currentStep;
            processBlock (buffer);
            const int step = processor->gateData.currentStep;
            // The rack runs in pieces of the modulation interval; the bus holds the block's last one.
            const float value = processor->getModulationBus().getSample (48, KWCorvelAudioProcessor::modulationInterval - 1);
            if (step == stepBefore && step == previousStep && step >= 0)
            {
                auto [it, added] = seen.try_emplace (step, value, value);
                it->second = { std::min (it->second.first, value), std::max (it->second.second, value) };
            }
            previousStep = step;
        }
        return seen;
    }

    /** Two bars at 120 BPM: every one of the 16 steps is met twice. */
    static constexpr int twoBars = 190;

    EditorProbe editor { *processor };
};
} // namespace

TEST_F (CtrlSeqEndToEnd, LaneThreeGatesTheGateSequencerOnItsSteps)
{
    ASSERT_NE (gateUnit(), nullptr);
    EXPECT_EQ (static_cast<double> (gateUnit()->unitTree["M_I0_0"]), 3.0);
    EXPECT_TRUE (processor->gateData.ctrlSeqPower);

    const auto seen = channelPerStep (twoBars);
    ASSERT_EQ (seen.size(), 16u);
    for (const auto& [step, range] : seen)
    {
        const float expected = step < 8 ? 1.0f : 0.0f;
        EXPECT_FLOAT_EQ (range.first, expected) << "step " << step;
        EXPECT_FLOAT_EQ (range.second, expected) << "step " << step;
    }
}

TEST_F (CtrlSeqEndToEnd, ClearOrPowerOffLeavesTheUnitUngated)
{
    ASSERT_NE (gateUnit(), nullptr);
    // Switched off, the sequencer stands on its step: the whole run counts as that one step.
    const auto expectUngated = [this] (const char* what, size_t stepsSeen)
    {
        const auto seen = channelPerStep (twoBars);
        EXPECT_EQ (seen.size(), stepsSeen) << what;
        for (const auto& [step, range] : seen)
            EXPECT_FLOAT_EQ (range.first, 1.0f) << what << " step " << step;
    };

    chooseLaneInMenu (1000);
    EXPECT_EQ (static_cast<double> (gateUnit()->unitTree["M_I0_0"]), 0.0);
    expectUngated ("Clear", 16);

    chooseLaneInMenu (1003);
    switchOnInView (false);
    EXPECT_FALSE (processor->gateData.ctrlSeqPower);
    expectUngated ("power off", 1);
}

TEST_F (CtrlSeqEndToEnd, AStateWithoutThePowerKeyLoadsSwitchedOff)
{
    ASSERT_TRUE (processor->gateData.ctrlSeqPower);
    auto state = processor->createPresetText ({});
    auto* seq = state.getChildByName ("trigseq");
    ASSERT_NE (seq, nullptr);
    EXPECT_TRUE (seq->hasAttribute ("A6_g0"));

    // The same state saved before the view existed.
    seq->removeAttribute ("A6_g0");
    seq->setAttribute ("A6_i0", exactNumberText (4.0));
    processor->applyStateXml (&state, {});
    EXPECT_FALSE (processor->gateData.ctrlSeqPower);
    EXPECT_EQ (processor->gateData.selectedPattern, 4);

    seq->removeAttribute ("A6_i0");
    processor->applyStateXml (&state, {});
    EXPECT_EQ (processor->gateData.selectedPattern, 0);
}
