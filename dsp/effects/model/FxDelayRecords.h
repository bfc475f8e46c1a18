#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** Fields shared by the six delay types (1 "SIMPLE DLY" uses it as it is). */
struct DelayFxRecord : FxRecordHead
{
    RelaxedAtomic<bool> pingPong { false };        // d
    RelaxedAtomic<bool> swapChannels { false };    // e
    RelaxedAtomic<bool> crossFeedback { false };   // n ("xfb")
    RelaxedAtomic<bool> invertFeedback { false };  // o ("inv")
    RelaxedAtomic<bool> reverse { false };         // A ("REV")
    RelaxedAtomic<bool> sync { true };             // h
    RelaxedAtomic<int> clock { 2 };                // i: clock type of the synced value
    ModulatedParam syncNote { 4.0f };              // j: synced note value index
    ModulatedParam time { 0.5f };                  // k: free time
    ModulatedParam offset { 0.5f };                // c: left-right time offset
    ModulatedParam feedback { 0.41666666f };       // l
    ModulatedParam highPass { 0.0f };              // f
    ModulatedParam lowPass { 0.8616f };            // g
    ModulatedParam mix { 0.3f };                   // m
    ModulatedParam inputGain { 0.91f };            // u
    RelaxedAtomic<float> duckSensitivity { 0.0f }; // w
    RelaxedAtomic<float> duckRelease { 0.5f };     // x

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('d', pingPong);
        visit ('e', swapChannels);
        visit ('n', crossFeedback);
        visit ('o', invertFeedback);
        visit ('A', reverse);
        visit ('h', sync);
        visit ('i', clock);
        visit ('j', syncNote);
        visit ('k', time);
        visit ('c', offset);
        visit ('l', feedback);
        visit ('f', highPass);
        visit ('g', lowPass);
        visit ('m', mix);
        visit ('u', inputGain);
        visit ('w', duckSensitivity);
        visit ('x', duckRelease);
    }
};

/** 2 "GRAIN DLY" */
struct GrainDelayFxRecord : DelayFxRecord
{
    RelaxedAtomic<bool> shifterOn { true };        // t
    RelaxedAtomic<int> shiftPosition { 0 };        // y: 0 on the output, 1 in the feedback path
    ModulatedParam tune { 0.0f };                  // p: +-12 semitones
    ModulatedParam fine { 0.5f };                  // q: +-100 cents
    ModulatedParam grainLength { 0.5f };           // r
    ModulatedParam pitchRandom { 0.0f };           // s

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('t', shifterOn);
        visit ('y', shiftPosition);
        visit ('p', tune);
        visit ('q', fine);
        visit ('r', grainLength);
        visit ('s', pitchRandom);
        DelayFxRecord::visitFields (visit);
    }
};

/** 3 "RESO DLY" */
struct ResoDelayFxRecord : DelayFxRecord
{
    RelaxedAtomic<bool> resonatorOn { true };      // t
    ModulatedParam note { 36.0f };                 // p: 0..72
    ModulatedParam finePitch { 0.5f };             // q
    ModulatedParam decay { 0.5f };                 // r
    ModulatedParam colour { 0.8f };                // s

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('t', resonatorOn);
        visit ('p', note);
        visit ('q', finePitch);
        visit ('r', decay);
        visit ('s', colour);
        DelayFxRecord::visitFields (visit);
    }
};

/** 4 "MOD DLY" (the editor's s and t keys of this type are not stored) */
struct ModDelayFxRecord : DelayFxRecord
{
    ModulatedParam modRate { 0.367313f };          // p
    ModulatedParam modDepth { 0.5f };              // q
    ModulatedParam stereoWidth { 0.5f };           // r

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('p', modRate);
        visit ('q', modDepth);
        visit ('r', stereoWidth);
        DelayFxRecord::visitFields (visit);
    }
};

/** 5 "MTAP DLY": its left-right offset starts at 0.59. */
struct MultiTapDelayFxRecord : DelayFxRecord
{
    MultiTapDelayFxRecord() noexcept { offset.base = 0.59f; }

    ModulatedParam spread { 0.1f };                // p

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('p', spread);
        DelayFxRecord::visitFields (visit);
    }
};

/** 6 "FILTER DLY" */
struct FilterDelayFxRecord : DelayFxRecord
{
    ModulatedParam centreFrequency { 0.5253f };    // p
    ModulatedParam bandwidth { 0.905f };           // q
    ModulatedParam outputGain { 0.5f };            // r

    // Published by the unit: the display copies the coefficients whenever the flag is set.
    RelaxedAtomic<bool> displayChanged { true };
    FxDisplayCoefficients displayCoefficients {};

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visit ('p', centreFrequency);
        visit ('q', bandwidth);
        visit ('r', outputGain);
        DelayFxRecord::visitFields (visit);
    }
};
