#pragma once

#include "base/KwDataModelBase.h"
#include "base/ModulatedParam.h"
#include <array>
#include <atomic>

/** Parameter record of the main filter section, fed by the "filtermain" tree and by the
    host parameters whose identifier begins with "A". Keys are "A", a section digit, "_",
    a letter and a digit; engines read the fields at the start of a block. */
class FilterEngineData : public KwDataModelBase
{
public:
    explicit FilterEngineData (juce::UndoManager* sharedUndoManager);

    void valueTreePropertyChanged (juce::ValueTree& changedTree, const juce::Identifier& property) override;

    /** Decodes one key as its field in FilterFields says; unknown keys and non-finite values
        are ignored. The host-parameter keys never allocate, so they may arrive on any thread;
        only the crossover band switches (tree keys) write back into the tree. */
    void setParameter (const juce::String& identifier, float value) override;

    /** Audio thread, at the start of a block: takes every setting of another record (a state
        load decoded elsewhere) at once, without allocating. What the engines and the editor
        publish here (displays, response, tempo) stays. */
    void copySettingsFrom (const FilterEngineData& other) noexcept;

    // Section 0: filter master
    RelaxedAtomic<bool> power { true };          // "A0_a0"
    RelaxedAtomic<int> filterType { 0 };         // "A0_e0", 0..5
    ModulatedParam pan { 0.5f };                 // "A0_c"
    ModulatedParam level { 1.0f };               // "A0_d"
    ModulatedParam mix { 1.0f };                 // "A0_f"
    RelaxedAtomic<float> masterIn { 0.5f };      // "A0_h0"
    RelaxedAtomic<float> masterOut { 0.5f };     // "A0_i0"

    /** Section 1: state-variable engine. */
    struct SvfSection
    {
        ModulatedParam cutoff { 1.0f };          // "A1_a"
        ModulatedParam reso { 0.0f };            // "A1_b"
        ModulatedParam morph { 0.0f };           // "A1_c"
        ModulatedParam drive { 0.0f };           // "A1_d"
        ModulatedParam offset { 0.5f };          // "A1_e"
        ModulatedParam smooth { 0.3f };          // "A1_f"
        RelaxedAtomic<int> drivePos { 0 };       // "A1_g0": 0 before the filter, 1 after
        RelaxedAtomic<int> offsetRange { 0 };    // "A1_h0": 0, 1, 2
    } svf;

    /** Section 2: three-band-pass engine, with the display values it publishes. */
    struct ResoSection
    {
        RelaxedAtomic<int> mode { 0 };           // "A2_a0": LFO routing 0..2
        ModulatedParam bp1 { 0.33f };            // "A2_b"
        RelaxedAtomic<float> bp2 { 0.5f };       // "A2_c0"
        RelaxedAtomic<float> bp3 { 0.66f };      // "A2_d0"
        ModulatedParam reso { 0.0f };            // "A2_e"
        ModulatedParam drive { 0.0f };           // "A2_f"
        ModulatedParam spread { 0.5f };          // "A2_g"
        ModulatedParam smooth { 0.3f };          // "A2_m"
        RelaxedAtomic<int> drivePos { 0 };       // "A2_n0"
        RelaxedAtomic<bool> sync { false };      // "A2_h0"
        RelaxedAtomic<int> clock { 0 };          // "A2_i0"
        ModulatedParam syncRate { 11.0f };       // "A2_j"
        ModulatedParam freeRate { 0.3f };        // "A2_k"
        ModulatedParam depth { 0.5f };           // "A2_p"
        RelaxedAtomic<int> wave { 0 };           // "A2_r0"
        ModulatedParam attack { 0.0f };          // "A2_s"
        ModulatedParam release { 0.3f };         // "A2_t"
        ModulatedParam inGain { 0.5f };          // "A2_u"
        ModulatedParam envAmount { 0.5f };       // "A2_v"
        RelaxedAtomic<float> rangeLow { 0.1158f };    // "A2_w0", never above rangeHigh
        RelaxedAtomic<float> rangeHigh { 0.8843f };   // "A2_x0", never below rangeLow
        RelaxedAtomic<bool> bipolar { false };   // "A2_y0"

        /** Raised by range writes and by the engine's prepare; cleared by the engine. */
        RelaxedAtomic<bool> rangeChanged { true };

        // Published by the engine on the audio thread; the Reso display clears the flags.
        RelaxedAtomic<float> displayBp1 { 0.5f };
        RelaxedAtomic<float> displayBp2 { 0.33f };
        RelaxedAtomic<float> displayBp3 { 0.66f };
        RelaxedAtomic<float> displayReso { 0.0f };
        RelaxedAtomic<bool> displayReady { true };
        RelaxedAtomic<bool> displayRangeChanged { true };
    } reso;

    /** One of the dual engine's two filters. */
    struct DualFilter
    {
        RelaxedAtomic<bool> enabled { true };
        RelaxedAtomic<int> kind { 0 };           // 0 state-variable, 1 ladder
        RelaxedAtomic<int> ladderMode { 0 };     // 0 low-pass, 1 band-pass, 2 high-pass
        ModulatedParam cutoff { 1.0f };
        ModulatedParam reso { 0.0f };
        ModulatedParam morph { 0.0f };
        ModulatedParam drive { 0.0f };
    };

    /** Section 3: dual engine; filter 1 uses letters a..g, filter 2 h..n. */
    struct DualSection
    {
        std::array<DualFilter, 2> filters;
        ModulatedParam octaveOffset { 0.5f };    // "A3_o"
        ModulatedParam smoothing { 0.3f };       // "A3_p"
        ModulatedParam shift { 0.5f };           // "A3_r"
        RelaxedAtomic<int> routing { 0 };        // "A3_q0": 0 series, 1 parallel
    } dual;

    /** One crossover band; the band switches are on for any value above 0. */
    struct XoverBand
    {
        ModulatedParam drive { 0.0f };
        ModulatedParam pan { 0.5f };
        ModulatedParam level { 1.0f };
        ModulatedParam haas { 0.0f };
        ModulatedParam mix { 1.0f };
        RelaxedAtomic<bool> mute { false };
        RelaxedAtomic<bool> solo { false };      // exclusive across the bands
        RelaxedAtomic<bool> spare { false };     // stored only
    };

    /** Section 4: crossover engine; bands r, s, t use letters a..e, f..j, k..o. */
    struct XoverSection
    {
        std::array<XoverBand, 3> bands;
        RelaxedAtomic<float> lowCross { 0.333333f };   // "A4_p0"
        RelaxedAtomic<float> highCross { 0.666666f };  // "A4_q0"
    } xover;

    /** One of the formant engine's four vowel filters. */
    struct FormantFilter
    {
        explicit FormantFilter (float vowelBase) noexcept : vowel (vowelBase) {}

        RelaxedAtomic<bool> morph { false };     // "A5_p" + k
        RelaxedAtomic<int> voice { 0 };          // "A5_u" + k
        ModulatedParam vowel;                    // "A5_a".."A5_d"
        ModulatedParam morphPos { 0.0f };        // "A5_e".."A5_h"
        std::array<RelaxedAtomic<int>, 3> morphVowels { { 0, 1, 3 } }; // "A5_q".."A5_t" + i
    };

    /** Section 5: formant engine. */
    struct FormantSection
    {
        std::array<FormantFilter, 4> filters { { FormantFilter (0.0f), FormantFilter (1.0f),
                                                 FormantFilter (2.0f), FormantFilter (3.0f) } };
        ModulatedParam x { 0.5f };               // "A5_i"
        ModulatedParam y { 0.5f };               // "A5_j"
        ModulatedParam freeRate { 0.3f };        // "A5_k"
        ModulatedParam syncRate { 8.0f };        // "A5_l"
        ModulatedParam depth { 0.5f };           // "A5_m"
        ModulatedParam reso { 0.8f };            // "A5_n"
        ModulatedParam glide { 0.3f };           // "A5_o"
        ModulatedParam outLevel { 0.5f };        // "A5_y"
        RelaxedAtomic<bool> lfoOn { false };     // "A5_v0"
        RelaxedAtomic<int> lfoDir { 0 };         // "A5_v1"
        RelaxedAtomic<float> spare { 0.0f };     // "A5_v2", stored only
        RelaxedAtomic<bool> sync { false };      // "A5_w0"
        RelaxedAtomic<int> clock { 0 };          // "A5_x0"
    } formant;

    /** One of the resonator engine's five resonators. */
    struct Resonator
    {
        Resonator (float noteBase, float panBase) noexcept : note (noteBase), pan (panBase) {}

        RelaxedAtomic<bool> on { true };         // "A6_a" + k
        ModulatedParam note;
        ModulatedParam fine { 0.5f };
        ModulatedParam pan;
        ModulatedParam level { 0.5f };
    };

    /** Section 6: resonator engine; resonator k uses the letters b..e shifted by 4k. */
    struct ResonatorSection
    {
        std::array<Resonator, 5> resonators { { Resonator (36.0f, 0.5f), Resonator (24.0f, 0.25f),
                                                Resonator (24.0f, 0.75f), Resonator (24.0f, 0.0f),
                                                Resonator (24.0f, 1.0f) } };
        RelaxedAtomic<bool> inFilterOn { false };  // "A6_v0"
        RelaxedAtomic<int> inFilterType { 0 };     // "A6_v1"
        ModulatedParam inFilterCutoff { 1.0f };    // "A6_w"
        ModulatedParam decay { 0.5f };             // "A6_x"
        ModulatedParam colour { 0.8f };            // "A6_y"
        ModulatedParam outLevel { 0.5f };          // "A6_z"
    } resonator;

    /** What the state-variable engine last showed: its morph, resonance and cutoff
        positions. The engine (audio thread) writes the values, then sets `changed` with
        release; SvfResponsePublisher takes the flag with acquire on the message thread. */
    struct SvfDisplayInputs
    {
        RelaxedAtomic<float> morph { 0.0f };
        RelaxedAtomic<float> resonance { 0.0f };
        RelaxedAtomic<float> cutoff { 0.0f };
        RelaxedAtomic<float> workingRate { 88200.0f };   // the rate the engine filters at
        std::atomic<bool> changed { false };
    } svfDisplayInputs;

    /** Response of the state-variable engine for the editor (b0, b1, b2, a0, a1, a2) at the
        engine's working rate, computed on the message thread; the display clears
        svfResponseReady. */
    std::array<RelaxedAtomic<float>, 6> svfResponse {};
    RelaxedAtomic<float> svfResponseRate { 88200.0f };
    RelaxedAtomic<bool> svfResponseReady { true };

    /** Host tempo in BPM, written by the main engine from the transport. */
    RelaxedAtomic<float> hostTempo { 120.0f };

private:
    /** Keeps solo exclusive and mute and solo of one band apart, through the tree. */
    void applyBandSwitchRules (int band, int number);
};
