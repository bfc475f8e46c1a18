#include "core/KWCorvelAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
enum class Kind { integer, real, text };

Kind kindOf (const juce::var& v)
{
    if (v.isInt() || v.isInt64())
        return Kind::integer;
    if (v.isDouble())
        return Kind::real;
    return Kind::text;
}

struct Property
{
    const char* key;
    Kind kind;
    juce::var value;
};

// Checks that the properties from position `first` on are exactly these, in this order.
void expectRun (const juce::ValueTree& tree, int first, std::initializer_list<Property> expected)
{
    int index = first;
    for (const auto& p : expected)
    {
        ASSERT_LT (index, tree.getNumProperties());
        const auto name = tree.getPropertyName (index);
        EXPECT_EQ (name.toString(), p.key) << "at position " << index;
        EXPECT_EQ (kindOf (tree[name]), p.kind) << p.key;
        EXPECT_EQ (tree[name], p.value) << p.key;
        ++index;
    }
}

int positionOf (const juce::ValueTree& tree, const char* key)
{
    for (int i = 0; i < tree.getNumProperties(); ++i)
        if (tree.getPropertyName (i).toString() == key)
            return i;
    return -1;
}

constexpr auto I = Kind::integer;
constexpr auto D = Kind::real;
constexpr auto S = Kind::text;
} // namespace

class StateTreesTest : public testing::Test
{
protected:
    KWCorvelAudioProcessor processor;
};

TEST_F (StateTreesTest, SmallTreesHoldTheirDefaults)
{
    EXPECT_FALSE (processor.maintree.getParent().isValid());
    expectRun (processor.maintree, 0, { { "lock", D, 0.0 } });
    EXPECT_EQ (processor.maintree.getNumProperties(), 1);

    expectRun (processor.modmain, 0, { { "viewposfactorx", D, 0.0 }, { "M_Z0_a0", D, 1.0 } });
    EXPECT_EQ (processor.modmain.getNumProperties(), 2);

    expectRun (processor.fxmain, 0, { { "viewposfactorx", D, 0.0 }, { "F_Z0_b0", S, "FX:10" }, { "F_Z0_a0", D, 1.0 } });
    EXPECT_EQ (processor.fxmain.getNumProperties(), 3);

    for (auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain, &processor.fxmain })
        EXPECT_EQ (tree->getNumChildren(), 0);
}

TEST_F (StateTreesTest, ControlSequencerTreeNamesLanesThenLevelsThenSettings)
{
    const auto& t = processor.trigseq;
    ASSERT_EQ (t.getNumProperties(), 42);
    expectRun (t, 0, { { "pattern", I, 0 }, { "A6_a0", I, 0 }, { "A6_j0", S, "Track1" }, { "A6_j1", S, "Track2" } });
    expectRun (t, 11, { { "A6_j9", S, "Track10" }, { "A6_k0", S, "Track11" } });
    expectRun (t, 17, { { "A6_k5", S, "Track16" }, { "A6_l0", D, 1.0 } });
    expectRun (t, 27, { { "A6_l9", D, 1.0 }, { "A6_m0", D, 1.0 } });
    expectRun (t, 33, { { "A6_m5", D, 1.0 }, { "A6_b0", D, 1.0 }, { "A6_c0", D, 0.0 }, { "A6_d0", D, 11.0 }, { "A6_e0", D, 0.5 },
                        { "A6_f0", D, 0.0 }, { "A6_g0", D, 0.0 }, { "A6_h0", D, 15.0 }, { "A6_i0", D, 0.0 } });

    ASSERT_EQ (t.getNumChildren(), 1);
    EXPECT_EQ (t.getChild (0).getType().toString(), "probptrn");
    EXPECT_EQ (t.getChild (0).getNumProperties(), 0);
}

TEST_F (StateTreesTest, FilterTreeSectionsInOrder)
{
    const auto& t = processor.filtermain;
    EXPECT_EQ (t.getNumProperties(), 433);
    EXPECT_EQ (t.getNumChildren(), 0);

    // Section 0 goes slot pair by slot pair.
    expectRun (t, 0, { { "presetname", S, "Preset" },
                       { "A0_c1", I, 0 }, { "A0_c2", D, 0.0 }, { "A0_d1", I, 0 }, { "A0_d2", D, 0.0 },
                       { "A0_f1", I, 0 }, { "A0_f2", D, 0.0 }, { "A0_c3", I, 0 }, { "A0_c4", D, 0.0 },
                       { "A0_d3", I, 0 }, { "A0_d4", D, 0.0 }, { "A0_f3", I, 0 }, { "A0_f4", D, 0.0 },
                       { "A1_a1", I, 0 }, { "A1_a2", D, 0.0 }, { "A1_a3", I, 0 }, { "A1_a4", D, 0.0 },
                       { "A1_b1", I, 0 } });

    expectRun (t, positionOf (t, "A1_h4"), { { "A1_h4", D, 0.0 }, { "A2_f1", I, 0 } });
    expectRun (t, positionOf (t, "A2_b4"), { { "A2_b4", D, 0.0 },
                                             { "A2_r0", I, 0 }, { "A2_h0", I, 0 }, { "A2_i0", I, 0 },
                                             { "A2_j0", D, 11.0 }, { "A2_k0", D, 0.30000001192092896 },
                                             { "A2_p0", D, 0.5 }, { "A2_v0", D, 0.5 }, { "A2_s0", D, 0.0 },
                                             { "A2_t0", D, 0.30000001192092896 }, { "A2_u0", D, 0.5 },
                                             { "A2_w0", D, 0.11580000072717667 }, { "A2_x0", D, 0.8842999935150146 },
                                             { "A2_y0", D, 0.0 }, { "A3_d1", I, 0 } });

    expectRun (t, positionOf (t, "A4_o4"), { { "A4_o4", D, 0.0 }, { "A4_p0", D, 0.33333298563957214 },
                                             { "A4_q0", D, 0.6666659712791443 }, { "A4_r0", D, 0.0 } });

    expectRun (t, positionOf (t, "A4_t2"), { { "A4_t2", D, 0.0 }, { "A5_k0", D, 0.30000001192092896 },
                                             { "A5_l0", D, 8.0 }, { "A5_m0", D, 0.5 }, { "A5_n0", D, 0.800000011920929 },
                                             { "A5_o0", D, 0.30000001192092896 }, { "A5_y0", D, 0.5 }, { "A5_a1", I, 0 } });

    expectRun (t, positionOf (t, "A5_y4"), { { "A5_y4", D, 0.0 },
                                             { "A5_p0", D, 0.0 }, { "A5_q0", D, 0.0 }, { "A5_q1", D, 1.0 },
                                             { "A5_q2", D, 3.0 }, { "A5_u0", D, 0.0 }, { "A5_p1", D, 0.0 } });

    expectRun (t, positionOf (t, "A5_u3"), { { "A5_u3", D, 0.0 }, { "A5_v0", D, 0.0 }, { "A5_v1", D, 0.0 },
                                             { "A5_v2", D, 0.0 }, { "A5_w0", D, 0.0 }, { "A5_x0", D, 0.0 },
                                             { "A6_c0", D, 0.5 }, { "A6_d0", D, 0.5 }, { "A6_e0", D, 0.5 },
                                             { "A6_b1", I, 0 } });

    expectRun (t, positionOf (t, "A6_e4"), { { "A6_e4", D, 0.0 }, { "A6_g0", D, 0.5 }, { "A6_h0", D, 0.25 },
                                             { "A6_i0", D, 0.5 }, { "A6_f1", I, 0 } });

    expectRun (t, positionOf (t, "A6_u4"), { { "A6_u4", D, 0.0 }, { "A6_v0", D, 0.0 }, { "A6_v1", D, 0.0 },
                                             { "A6_w0", D, 1.0 }, { "A6_x0", D, 0.5 }, { "A6_y0", D, 0.800000011920929 },
                                             { "A6_z0", D, 0.5 }, { "A6_w1", I, 0 } });
    EXPECT_EQ (t.getPropertyName (432).toString(), "A6_z4");

    // Host parameters live only in the host-parameter state.
    for (int i = 0; i < 24; ++i)
        EXPECT_FALSE (t.hasProperty (processor.getParameterId (i))) << processor.getParameterId (i);
    for (auto* key : { "A6_a0", "A6_a1", "A6_a2", "A6_a3", "A6_a4" })
        EXPECT_FALSE (t.hasProperty (key));
}

TEST_F (StateTreesTest, ConstructionLeavesNoUndoHistory)
{
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_FALSE (processor.undoManager.canRedo());
    EXPECT_FALSE (static_cast<bool> (processor.canUndo.getValue()));
    EXPECT_FALSE (static_cast<bool> (processor.canRedo.getValue()));
}

TEST_F (StateTreesTest, UndoAndRedoStepTheHistoryAndPublishTheFlags)
{
    processor.canUndo = juce::var();
    processor.undo(); // nothing to undo: nothing happens, not even a flag update
    EXPECT_TRUE (processor.canUndo.getValue().isVoid());

    processor.undoManager.beginNewTransaction();
    processor.filtermain.setProperty ("A1_a2", 0.25, &processor.undoManager);

    processor.updateUndoRedoState();
    EXPECT_TRUE (static_cast<bool> (processor.canUndo.getValue()));

    processor.undo();
    EXPECT_EQ (processor.filtermain["A1_a2"], juce::var (0.0));
    EXPECT_FALSE (static_cast<bool> (processor.canUndo.getValue()));
    EXPECT_TRUE (static_cast<bool> (processor.canRedo.getValue()));

    processor.redo();
    EXPECT_EQ (processor.filtermain["A1_a2"], juce::var (0.25));
    EXPECT_TRUE (static_cast<bool> (processor.canUndo.getValue()));
    EXPECT_FALSE (static_cast<bool> (processor.canRedo.getValue()));
}

TEST (MergeTreeProperties, CopiesOnlyWhatTheDestinationHas)
{
    juce::ValueTree destination ("filtermain");
    destination.setProperty ("kept", 1, nullptr).setProperty ("changed", 1, nullptr);
    juce::ValueTree destinationChild ("child");
    destinationChild.setProperty ("x", 0, nullptr);
    destination.appendChild (destinationChild, nullptr);

    juce::ValueTree source ("anything");
    source.setProperty ("changed", 2, nullptr).setProperty ("added", 3, nullptr);
    for (int value : { 5, 6 })
    {
        juce::ValueTree child ("child");
        child.setProperty ("x", value, nullptr).setProperty ("y", value, nullptr);
        source.appendChild (child, nullptr);
    }
    source.appendChild (juce::ValueTree ("unknown"), nullptr);

    KwParamBase::mergeTreeProperties (source, destination);

    EXPECT_EQ (destination["kept"], juce::var (1));
    EXPECT_EQ (destination["changed"], juce::var (2));
    EXPECT_FALSE (destination.hasProperty ("added"));
    ASSERT_EQ (destination.getNumChildren(), 1);
    EXPECT_EQ (destination.getChild (0)["x"], juce::var (6)); // both source children merged in turn
    EXPECT_FALSE (destination.getChild (0).hasProperty ("y"));
}

TEST (MergeTreeProperties, MergingATreeIntoItselfSendsNothing)
{
    struct Counter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++changes; }
        int changes = 0;
    } counter;

    juce::ValueTree tree ("t");
    tree.setProperty ("a", 1, nullptr);
    tree.addListener (&counter);
    KwParamBase::mergeTreeProperties (tree, tree);
    EXPECT_EQ (counter.changes, 0);
}

TEST (ParseVersionString, Cases)
{
    const std::pair<const char*, double> cases[] {
        { "1.1.1", 1.11 }, { "1.2.10", 1.21 }, { "1.0.0", 1.0 }, { "2.5", 2.05 }, { "2.15", 2.015 },
        { "3", 1.0 },      { "", 1.0 },        { "1.1.1.1", 1.0 }, { "1..2", 1.02 }, { "x.y", 0.0 },
    };

    for (const auto& [text, expected] : cases)
        EXPECT_NEAR (KwParamBase::parseVersionString (text), expected, 1e-12) << text;
}
