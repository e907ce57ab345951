/*
 * Checks that TUCCILineBuffer cuts the raw bytes of an engine's output into lines, however the
 * reads split them. The helper appends one chunk at a time and takes every finished line before
 * the next chunk, so each case sees what a reader polling after every read would see. A line end
 * may be LF, CR LF or a lone CR. A CR at the end of one read must not yield an extra empty line
 * when the LF arrives in the next read. An unfinished tail stays in the buffer, and the capacity
 * limit drops the oldest bytes.
 */
#include "engines/UCCILineBuffer.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dv;

namespace {

// Feeds the chunks one by one, taking every complete line after each.
std::vector<QByteArray> linesOf(TUCCILineBuffer& buffer, const std::vector<QByteArray>& chunks)
{
    std::vector<QByteArray> lines;
    for (const QByteArray& chunk : chunks) {
        buffer.Append(chunk);
        // TakeLine returns false once no finished line is left, which ends this loop. An
        // unfinished tail such as "bestmo" stays buffered for the next Append.
        for (QByteArray line; buffer.TakeLine(line);)
            lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(UCCILineBuffer, SplitsAtEveryKindOfLineEnd)
{
    using L = std::vector<QByteArray>;
    struct Case {
        const char* name;
        L chunks;
        L lines;
    };
    // In "empty lines kept" the bytes "\n\r\n\r\r" end four lines: LF, CR LF, CR, CR. This gives
    // four empty strings, not five, because the CR LF pair counts once.
    const Case cases[] = {
        {"LF", {"ucciok\nbestmove h2e2\n"}, {"ucciok", "bestmove h2e2"}},
        {"CR LF", {"ucciok\r\nbestmove h2e2\r\n"}, {"ucciok", "bestmove h2e2"}},
        {"CR", {"ucciok\rbestmove h2e2\r"}, {"ucciok", "bestmove h2e2"}},
        {"CR LF split between reads", {"ucciok\r", "\nbestmove h2e2\r", "\n"}, {"ucciok", "bestmove h2e2"}},
        {"line split between reads", {"best", "move h2", "e2\n"}, {"bestmove h2e2"}},
        {"incomplete line waits", {"info depth 1\nbestmo"}, {"info depth 1"}},
        {"empty lines kept", {"\n\r\n\r\r"}, {"", "", "", ""}},
        {"zero bytes dropped", {QByteArray("best\0move h2e2\n", 15)}, {"bestmove h2e2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh buffer, so an unfinished tail from one case cannot run into the
        // next.
        TUCCILineBuffer buffer;
        EXPECT_EQ(linesOf(buffer, c.chunks), c.lines);
    }
}

TEST(UCCILineBuffer, DropsTheOldestLinesBeyondItsCapacity)
{
    using L = std::vector<QByteArray>;
    // Capacity 16: each "info xxxxxx" line with its LF is 12 bytes, and the two together make 24.
    // Only the newer line fits. The 20-byte line cannot fit at all, so it comes out as an empty
    // line, and the next line reads normally.
    TUCCILineBuffer buffer(16);
    // Only the newest whole lines that fit stay.
    EXPECT_EQ(linesOf(buffer, {"info aaaaaa\ninfo bbbbbb\n"}), L{"info bbbbbb"});
    // One line longer than the capacity goes entirely; reading goes on after it.
    EXPECT_EQ(linesOf(buffer, {"0123456789abcdefghij", "\nbestmove h2e2\n"}), (L{"", "bestmove h2e2"}));
}
