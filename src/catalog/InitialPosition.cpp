/*
 * Keeps an entry's start position as one pointer: null for the value-initialized position, the
 * shared usual start, or an owned heap copy that only release deletes.
 */
#include "InitialPosition.h"

namespace dv {

namespace {

const TPackedPosition& usualStart()
{
    static const TPackedPosition start = packPosition(InitialBoard);
    return start;
}

} // namespace

const TPackedPosition& TInitialPosition::empty()
{
    static const TPackedPosition none{};
    return none;
}

void TInitialPosition::release()
{
    // The shared usual start is never deleted.
    if (m_position != &usualStart())
        delete m_position;
    m_position = nullptr;
}

bool TInitialPosition::IsUsual() const { return m_position == &usualStart(); }

TInitialPosition TInitialPosition::UsualStart()
{
    TInitialPosition start;
    start.m_position = &usualStart();
    return start;
}

TInitialPosition& TInitialPosition::operator=(const TPackedPosition& position)
{
    // `position` may be this entry's own.
    const TPackedPosition* next = nullptr;
    // The next pointer, and any copy, is made before release, which could free the very position
    // being read.
    if (position == empty())
        next = nullptr;
    else if (position == usualStart())
        next = &usualStart();
    else
        next = new TPackedPosition(position);
    release();
    m_position = next;
    return *this;
}

TInitialPosition& TInitialPosition::operator=(const TInitialPosition& other)
{
    if (this != &other)
        *this = other.get();
    return *this;
}

TInitialPosition& TInitialPosition::operator=(TInitialPosition&& other) noexcept
{
    if (this != &other) {
        release();
        // Ownership moves with the pointer, and `other` is left null.
        m_position = std::exchange(other.m_position, nullptr);
    }
    return *this;
}

} // namespace dv
