#pragma once

#include "PackedPosition.h"

#include <utility>

namespace dv {

// The starting position of an index entry. Nearly every record starts from
// the usual position, so entries that do share one copy of it instead of
// holding 96 bytes each; any other position is kept by its entry.
class TInitialPosition {
public:
    TInitialPosition() = default; // the empty board
    TInitialPosition(const TPackedPosition& position) { *this = position; }
    TInitialPosition& operator=(const TPackedPosition& position);
    TInitialPosition(const TInitialPosition& other) { *this = other; }
    TInitialPosition& operator=(const TInitialPosition& other);
    TInitialPosition(TInitialPosition&& other) noexcept : m_position(std::exchange(other.m_position, nullptr)) {}
    TInitialPosition& operator=(TInitialPosition&& other) noexcept;
    ~TInitialPosition() { release(); }

    const TPackedPosition& get() const { return m_position ? *m_position : empty(); }
    operator const TPackedPosition&() const { return get(); }
    std::uint8_t operator[](size_t square) const { return get()[square]; }
    const std::uint8_t* data() const { return get().data(); }
    static constexpr size_t size() { return std::tuple_size_v<TPackedPosition>; }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    bool operator==(const TInitialPosition& other) const { return get() == other.get(); }
    bool IsUsual() const;
    static TInitialPosition UsualStart();
    bool Empty() const { return !m_position; }

private:
    static const TPackedPosition& empty();
    void release();

    // The usual start (one copy for all), a position of this entry's own, or
    // null for the empty board: one pointer, as a million entries hold one.
    const TPackedPosition* m_position = nullptr;
};

} // namespace dv
