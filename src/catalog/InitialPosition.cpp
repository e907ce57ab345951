#include "InitialPosition.h"

namespace dv {

namespace {

const std::shared_ptr<const TPackedPosition>& usualStart()
{
    static const std::shared_ptr<const TPackedPosition> start =
        std::make_shared<const TPackedPosition>(packPosition(InitialBoard));
    return start;
}

} // namespace

const TPackedPosition& TInitialPosition::empty()
{
    static const TPackedPosition none{};
    return none;
}

bool TInitialPosition::IsUsual() const { return m_position == usualStart(); }

TInitialPosition TInitialPosition::UsualStart()
{
    TInitialPosition start;
    start.m_position = usualStart();
    return start;
}

TInitialPosition& TInitialPosition::operator=(const TPackedPosition& position)
{
    if (position == empty())
        m_position.reset();
    else if (const auto& start = usualStart(); position == *start)
        m_position = start;
    else
        m_position = std::make_shared<const TPackedPosition>(position);
    return *this;
}

} // namespace dv
