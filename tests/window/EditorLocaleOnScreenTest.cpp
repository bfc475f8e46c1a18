// The editor draws the same whatever C++ global locale the host's process has set: JUCE writes a
// double's text through that locale, and a look that read its numbers back through such text
// lost every fraction (font sizes, icon scales, modulation depths, gates) under a decimal comma.

#include "base/NumberText.h"
#include "base/StateXmlReader.h"
#include "gui/controls/Mslider.h"
#include "gui/filter/Filter_SvfDispPanel.h"
#include "gui/modulation/envf/EnvfDispPanel.h"
#include "gui/modulation/gateseq/GateSeqGridPanel.h"
#include "gui/modulation/lfo/LfoWaveDispPanel.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/random/SahDispPanel.h"
#include "gui/modulation/shaper/ShaperPosPanel.h"
#include "gui/modulation/twodlfo/TwodLfoDispPanel.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/ScopedCppGlobalLocale.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>

namespace
{
struct EditorPicture
{
    juce::Image image;
    /** Where the picture shows an animation: the envelope followers' traces, which run in time
        whether or not audio plays. */
    juce::RectangleList<int> running;
};

/** How many pixels outside the running areas differ between two pictures of one size, and the
    rectangle that holds them. */
std::pair<int, juce::Rectangle<int>> pixelsThatDiffer (const juce::Image& a, const juce::Image& b,
                                                       const juce::RectangleList<int>& running)
{
    int count = 0;
    juce::Rectangle<int> bounds;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y) && ! running.containsPoint ({ x, y }))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = count++ == 0 ? pixel : bounds.getUnion (pixel);
            }
    return { count, bounds };
}

/** The editor, opened as the host opens it, on the state an earlier build saved with one
    modulation unit of each kind, every setting off its default and sources routed into the
    filter; the picture is taken under whatever C++ global locale is current. */
class EditorOnUnitsOfEachKind : public OnScreenEditor
{
public:
    /** rackScroll: 0 shows the rack's first units, 1 its last. */
    explicit EditorOnUnitsOfEachKind (double rackScroll) : scroll (rackScroll) {}

    EditorPicture picture()
    {
        // Nothing hovered: the pointer that earlier tests left may stand over the editor.
        juce::Desktop::setMousePosition ({ 1900, 1180 });
        SetUp();
        EditorPicture picture;

        if (! HasFatalFailure())
        {
            auto& content = editor->getMainPanel()->modRack.content;
            EXPECT_TRUE (MessagePump::runUntil ([&content] { return ! content.isFirstBuildPending(); }, 3000));

            // What the processor's timers tell the editor, called rather than waited for: which
            // units changed polarity (the rings' colours), where the units stand, and that the
            // load has ended (which fills the rack's panels).
            for (int timer : { 0, 2, 4 })
                processor.timerCallback (timer);
            EXPECT_TRUE (MessagePump::deliverPending());
            pollDisplays (*editor);
            EXPECT_TRUE (MessagePump::deliverPending());

            picture.running = runningAreas();
            picture.image = settledPicture (picture.running);
        }

        TearDown();
        return picture;
    }

private:
    void prepareProcessor() override
    {
        juce::MemoryBlock chunk;
        ASSERT_TRUE (juce::File (KW_TEST_DATA_DIR).getChildFile ("saved-state.chunk").loadFileAsData (chunk));
        auto state = StateXmlReader::fromChunk (chunk.getData(), static_cast<int> (chunk.getSize()));
        ASSERT_NE (state, nullptr);

        // Loaded as one state, so nothing changes after the editor opens: the filter on, on the
        // state-variable filter's page; every unit shown whole; no unit editor over the filter.
        state->setAttribute ("A0_a0", "1.0");
        state->setAttribute ("A0_e0", "0.0");
        auto* mod = state->getChildByName ("modmain");
        ASSERT_NE (mod, nullptr);
        mod->setAttribute ("M_Z0_b0", "MOD:10 90 130 170 250 290 330 410 490 530");
        mod->setAttribute ("viewposfactorx", exactNumberText (scroll));
        auto* shaper = mod->getChildByName ("M_F0_");
        ASSERT_NE (shaper, nullptr);
        shaper->setAttribute ("M_F0_w0", "0");

        processor.applyStateXml (state.get(), {});
        MessagePump::deliverPending();

        // Called rather than waited for, so both editors open on the same processor whatever the
        // machine's speed: the processor's start and its look at the units it runs, which the
        // editor shows.
        for (int timer : { 1, 2 })
            processor.timerCallback (timer);
    }

    void TestBody() override {}

    /** Runs the poll of every display below the component whose poll timer runs, as the timer
        would, so that both pictures show the displays after a poll however slow the machine. */
    static void pollDisplays (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            poll<GateSeqGridPanel> (*child, { GateSeqGridPanel::playingCellTimerId })
                || poll<Mslider> (*child, { Mslider::playingStepTimerId })
                || poll<LfoWaveDispPanel> (*child, { LfoWaveDispPanel::pollTimerId })
                || poll<TwodLfoDispPanel> (*child, { TwodLfoDispPanel::dotTimerId })
                || poll<ShaperPosPanel> (*child, { ShaperPosPanel::pollTimerId })
                || poll<SahDispPanel> (*child, { SahDispPanel::pollTimerId })
                || poll<Filter_SvfDispPanel> (*child, { Filter_SvfDispPanel::copyTimer, Filter_SvfDispPanel::recomputeTimer });
            pollDisplays (*child);
        }
    }

    template <typename Display>
    static bool poll (juce::Component& component, std::initializer_list<int> timerIds)
    {
        auto* display = dynamic_cast<Display*> (&component);
        if (display == nullptr)
            return false;

        for (int id : timerIds)
            if (display->isTimerRunning (id))
                display->timerCallback (id);
        return true;
    }

    juce::RectangleList<int> runningAreas() const
    {
        juce::RectangleList<int> areas;
        std::function<void (juce::Component&)> collect = [&] (juce::Component& parent)
        {
            for (auto* child : parent.getChildren())
            {
                if (dynamic_cast<EnvfDispPanel*> (child) != nullptr && child->isShowing())
                    areas.add (editor->getLocalArea (child, child->getLocalBounds()));
                collect (*child);
            }
        };
        collect (*editor);
        return areas;
    }

    /** The picture once it has stayed the same outside the running areas for a second: the
        rack's panels settle over a few messages after a load, some of them timed. */
    juce::Image settledPicture (const juce::RectangleList<int>& running)
    {
        auto previous = editor->createComponentSnapshot (editor->getLocalBounds());
        auto taken = juce::Time::getMillisecondCounter();
        int unchanged = 0;

        EXPECT_TRUE (MessagePump::runUntil ([&]
        {
            if (juce::Time::getMillisecondCounter() - taken < 250)
                return false;

            auto current = editor->createComponentSnapshot (editor->getLocalBounds());
            taken = juce::Time::getMillisecondCounter();
            unchanged = pixelsThatDiffer (previous, current, running).first == 0 ? unchanged + 1 : 0;
            previous = current;
            return unchanged == 4;
        }, 20000)) << "the picture keeps changing";

        return previous;
    }

    double scroll;
};
} // namespace

TEST (EditorLocaleOnScreen, UnitsOfEachKindDrawTheSameUnderADecimalCommaAsUnderTheClassicLocale)
{
    // The rack's first units, then its last.
    constexpr double scrolls[] { 0.0, 1.0 };
    EditorPicture classic[2], comma[2];

    {
        ScopedCppGlobalLocale locale (std::locale::classic());
        for (int i : { 0, 1 })
            classic[i] = EditorOnUnitsOfEachKind (scrolls[i]).picture();
    }
    ASSERT_FALSE (testing::Test::HasFatalFailure());

    {
        KW_SWITCH_TO_DECIMAL_COMMA (locale);
        for (int i : { 0, 1 })
            comma[i] = EditorOnUnitsOfEachKind (scrolls[i]).picture();
    }
    ASSERT_FALSE (testing::Test::HasFatalFailure());

    for (int i : { 0, 1 })
    {
        const auto name = "editor-units-of-each-kind-" + juce::String (i);
        ASSERT_TRUE (classic[i].image.isValid());
        ASSERT_EQ (comma[i].image.getBounds(), classic[i].image.getBounds());
        EXPECT_TRUE (TestArtefacts::savePng (classic[i].image, name + "-classic-locale.png"));
        EXPECT_TRUE (TestArtefacts::savePng (comma[i].image, name + "-decimal-comma.png"));

        // Only the envelope followers' traces may differ, as two pictures under one locale do.
        EXPECT_EQ (comma[i].running.getBounds(), classic[i].running.getBounds()) << name;
        EXPECT_FALSE (classic[i].running.isEmpty() && i == 0) << "the first units include an envelope follower";
        const auto [differing, where] = pixelsThatDiffer (classic[i].image, comma[i].image, classic[i].running);
        EXPECT_EQ (differing, 0) << name << ": within " << where.toString() << "; pictures in "
                                 << TestArtefacts::folder().getFullPathName();
    }
}
