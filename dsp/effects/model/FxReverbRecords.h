#pragma once

#include "dsp/effects/model/FxRecordFields.h"

/** 31 "REVERB"; the modulated and tremolo reverbs extend it. */
struct ReverbFxRecord : FxRecordHead
{
    ModulatedParam preDelay { 0.0f };              // c
    ModulatedParam highDamping { 0.5f };           // d
    ModulatedParam gain { 0.5f };                  // e
    ModulatedParam highPass { 0.0f };              // f
    ModulatedParam lowPass { 1.0f };               // g
    ModulatedParam mix { 0.3f };                   // h
    ModulatedParam decay { 0.35f };                // i
    RelaxedAtomic<float> duckSensitivity { 0.0f }; // k
    RelaxedAtomic<float> duckRelease { 0.5f };     // l

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        visitHead (visit);
        visit ('c', preDelay);
        visit ('d', highDamping);
        visit ('e', gain);
        visit ('f', highPass);
        visit ('g', lowPass);
        visit ('h', mix);
        visit ('i', decay);
        visit ('k', duckSensitivity);
        visit ('l', duckRelease);
    }
};

/** 32 "MODVERB" */
struct ModVerbFxRecord : ReverbFxRecord
{
    RelaxedAtomic<int> modPosition { 0 };          // m: input or tail
    ModulatedParam modRate { 0.3f };               // n
    ModulatedParam modDepth { 0.3f };              // o

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        ReverbFxRecord::visitFields (visit);
        visit ('m', modPosition);
        visit ('n', modRate);
        visit ('o', modDepth);
    }
};

/** 33 "TREMVERB" */
struct TremVerbFxRecord : ReverbFxRecord
{
    RelaxedAtomic<int> tremoloPosition { 0 };      // m: pre or post
    RelaxedAtomic<bool> sync { false };            // q
    RelaxedAtomic<int> clock { 0 };                // r
    ModulatedParam syncNote { 4.0f };              // p: synced note value index
    // n is the panel's Rate knob (its slots the synced rate's too), o its Depth knob.
    ModulatedParam tremoloRate { 0.5f };           // n
    ModulatedParam tremoloDepth { 0.5f };          // o

    template <typename Visitor>
    void visitFields (Visitor&& visit)
    {
        ReverbFxRecord::visitFields (visit);
        visit ('m', tremoloPosition);
        visit ('q', sync);
        visit ('r', clock);
        visit ('p', syncNote);
        visit ('n', tremoloRate);
        visit ('o', tremoloDepth);
    }
};
