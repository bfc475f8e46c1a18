#pragma once

// What a host sees of state loads made while another thread runs the blocks: each block runs
// one state whole, so the output is that of a render in which every load takes effect at a
// block boundary. Where that boundary lies depends on the threads' timing, but only within the
// load's window: from the first block that began after the load began to the first block that
// began after it returned. The search finds, load by load, a boundary in the window that gives
// the output heard, bit for bit; a block that ran part of one state and part of another (or a
// load heard before or after its window) gives none. Plain C++, for the in-process tests and
// the module loaders alike.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace loadswitch
{
/** The blocks, counted from 0, where a load may have taken effect: earliest to latest. */
struct Window
{
    int earliest = 0;
    int latest = 0;
};

/** Output channels, each a run of samples. */
using Output = std::vector<std::vector<float>>;

/** Renders the blocks with load j taking effect at block `switches[j]` (loads past the list
    not made); empty when it could not render. */
using Render = std::function<Output (const std::vector<int>& switches)>;

/** Whether two outputs hold the same samples, bit for bit, over blocks [0, endBlock). */
inline bool sameUpTo (const Output& a, const Output& b, int endBlock, int blockLength)
{
    if (a.size() != b.size())
        return false;

    for (size_t channel = 0; channel < a.size(); ++channel)
    {
        const auto end = std::min ({ static_cast<size_t> (endBlock) * static_cast<size_t> (blockLength),
                                     a[channel].size(), b[channel].size() });
        for (size_t i = 0; i < end; ++i)
            if (a[channel][i] != b[channel][i])
                return false;
    }

    return true;
}

/** The block at which each load took effect, or nothing when some load has none that gives
    the output heard; `report` then names the first load without one. */
inline std::optional<std::vector<int>> findSwitches (const Output& heard, const std::vector<Window>& windows,
                                                     int numBlocks, int blockLength, const Render& render,
                                                     std::string& report)
{
    std::vector<int> switches;
    size_t furthest = 0;

    // Load by load, each boundary of its window that gives the output heard up to where the
    // next load may take effect; windows that overlap may need a later choice to be undone.
    std::function<bool()> solve = [&]
    {
        const auto load = switches.size();
        if (load == windows.size())
            return true;

        furthest = std::max (furthest, load);
        const int end = load + 1 < windows.size() ? windows[load + 1].earliest : numBlocks;
        const int first = std::max (windows[load].earliest, switches.empty() ? 0 : switches.back());

        for (int block = first; block <= std::min (windows[load].latest, numBlocks); ++block)
        {
            switches.push_back (block);
            const auto rendered = render (switches);

            if (! rendered.empty() && sameUpTo (heard, rendered, end, blockLength) && solve())
                return true;

            switches.pop_back();
        }

        return false;
    };

    if (solve())
        return switches;

    report = "load " + std::to_string (furthest + 1) + " (blocks " + std::to_string (windows[furthest].earliest) + " to "
             + std::to_string (windows[furthest].latest) + "): no block boundary gives the output heard";
    return std::nullopt;
}
} // namespace loadswitch
