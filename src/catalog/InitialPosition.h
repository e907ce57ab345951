#pragma once

#include "PackedPosition.h"

#include <memory>

namespace dv {

// The starting position of an index entry. Nearly every record starts from
// the usual position, so entries that do share one copy of it instead of
// holding 96 bytes each; any other position is kept by its entry.
class TInitialPosition {
public:
    TInitialPosition() = default; // the empty board
    TInitialPosition(const TPackedPosition& position) { *this = position; }
    TInitialPosition& operator=(const TPackedPosition& position);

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

    std::shared_ptr<const TPackedPosition> m_position; // null for the empty board
};

} // namespace dv
