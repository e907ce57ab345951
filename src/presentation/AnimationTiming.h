#pragma once

namespace dv {

struct TAnimationTiming {
    int frames = 30;
    int time = 300; // milliseconds for the whole slide

    friend constexpr bool operator==(TAnimationTiming, TAnimationTiming) = default;

    // One frame every ten milliseconds; a duration outside 10..2000 ms falls
    // back to the default.
    static constexpr TAnimationTiming For(int milliseconds)
    {
        if (milliseconds < 10 || milliseconds > 2000)
            return {};
        return {milliseconds / 10, milliseconds};
    }

    constexpr int FrameInterval() const { return time / frames; }
};

} // namespace dv
