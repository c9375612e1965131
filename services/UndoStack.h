#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace tessarok {

// Undo and redo as two stacks of snapshots, each taken before a change. A new
// change forgets what could be redone; beyond the limit the oldest changes are
// forgotten. Both editors keep their history in one.
template <typename Snapshot>
class UndoStack {
public:
    explicit UndoStack(size_t levels) : levels_(levels) {}

    void Record(Snapshot before) {
        undo_.push_back(std::move(before));
        if (undo_.size() > levels_) undo_.pop_front();
        redo_.clear();
    }

    // The snapshot to go back (or forward) to; capture(it) makes the snapshot of
    // the present that leads the other way, and is called only when there is
    // one. Nothing when there is nothing to undo (redo).
    template <typename Capture>
    std::optional<Snapshot> Undo(Capture&& capture) {
        return Step(undo_, redo_, capture);
    }
    template <typename Capture>
    std::optional<Snapshot> Redo(Capture&& capture) {
        return Step(redo_, undo_, capture);
    }

    size_t UndoLevels() const { return undo_.size(); }
    size_t RedoLevels() const { return redo_.size(); }

private:
    template <typename Capture>
    static std::optional<Snapshot> Step(std::deque<Snapshot>& from, std::deque<Snapshot>& to, Capture& capture) {
        if (from.empty()) return std::nullopt;
        Snapshot back = std::move(from.back());
        from.pop_back();
        to.push_back(capture(static_cast<const Snapshot&>(back)));
        return back;
    }

    size_t levels_;
    std::deque<Snapshot> undo_, redo_;
};

}  // namespace tessarok
