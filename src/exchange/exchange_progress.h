#pragma once
// The progress of a long read or write (a workbook, a pasted text) running on a worker thread,
// shared with the window that shows it. The work raises the counters as it goes and looks at the
// cancel flag between rows or chunks: once the user has cancelled, it stops at its next look and
// returns without a result. Every function taking an ExchangeProgress* also runs without one.

#include <atomic>
#include <cstdint>

namespace vz {

class ExchangeProgress {
public:
    // Rows read, parsed or written so far.
    std::uint64_t rows() const { return rows_.load(std::memory_order_relaxed); }
    // How much of the work is done, in units of total() (rows or bytes); a total of 0 is unknown.
    std::uint64_t done() const { return done_.load(std::memory_order_relaxed); }
    std::uint64_t total() const { return total_.load(std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    // A new stage of the work: `total` units to go, none done yet.
    void StartStage(std::uint64_t total) {
        done_.store(0, std::memory_order_relaxed);
        total_.store(total, std::memory_order_relaxed);
    }
    void SetDone(std::uint64_t done) { done_.store(done, std::memory_order_relaxed); }
    void SetRows(std::uint64_t rows) { rows_.store(rows, std::memory_order_relaxed); }

private:
    std::atomic<std::uint64_t> rows_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> total_{0};
    std::atomic<bool> cancelled_{false};
};

// The cancel check of work that may run without a progress.
inline bool IsCancelled(const ExchangeProgress* progress) { return progress && progress->cancelled(); }

// How many rows a loop handles between two looks at the cancel flag and two updates of the
// counters: a few milliseconds of work.
inline constexpr std::uint64_t kRowsPerProgressStep = 16'384;

}  // namespace vz
