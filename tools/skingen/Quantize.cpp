/*
 * Turns a picture into an 8-bit palette image. Each distinct colour is counted, with alpha forced
 * to 255 so that the histogram, the palette and the lookup all use the same keys. The `exact`
 * colours take the first palette slots, and median cut fills the slots left over from the other
 * colours, weighted by their pixel counts. Every distinct colour is then mapped once to its exact
 * slot or to the nearest entry, and that table fills the scanlines pixel by pixel.
 */
#include "Quantize.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace dv::skingen {

namespace {

// One distinct colour and its pixel count; the count weights both the choice of box to split and
// the box's mean.
struct TColourCount {
    QRgb colour;
    int count;
};

int Channel(QRgb c, int channel)
{
    return channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
}

using TBox = std::vector<TColourCount>;

// The channel with the widest spread and that spread.
std::pair<int, int> WidestChannel(const TBox& box)
{
    // Starting at -1 means a box whose colours agree in every channel still returns channel 0 with
    // spread 0.
    std::pair<int, int> best{0, -1};
    for (int channel = 0; channel < 3; ++channel) {
        int low = 255, high = 0;
        for (const TColourCount& c : box) {
            low = std::min(low, Channel(c.colour, channel));
            high = std::max(high, Channel(c.colour, channel));
        }
        if (high - low > best.second)
            best = {channel, high - low};
    }
    return best;
}

// Count-weighted average, rounded to the nearest value. MedianCut only passes boxes that are not
// empty, so weight is never zero.
QRgb Mean(const TBox& box)
{
    double sum[3] = {0, 0, 0};
    double weight = 0;
    for (const TColourCount& c : box) {
        for (int channel = 0; channel < 3; ++channel)
            sum[channel] += double(Channel(c.colour, channel)) * c.count;
        weight += c.count;
    }
    return qRgb(int(sum[0] / weight + 0.5), int(sum[1] / weight + 0.5), int(sum[2] / weight + 0.5));
}

std::vector<QRgb> MedianCut(TBox colours, int paletteSize)
{
    std::vector<TBox> boxes;
    if (!colours.empty())
        boxes.push_back(std::move(colours));
    // Each pass splits one box in two, so the palette grows by one until it reaches paletteSize or
    // nothing can be split.
    while (int(boxes.size()) < paletteSize) {
        // Split the box whose widest spread, weighted by its pixels, is largest.
        int pick = -1;
        double pickScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            // A single colour cannot be split.
            if (boxes[i].size() < 2)
                continue;
            long long pixels = 0;
            for (const TColourCount& c : boxes[i])
                pixels += c.count;
            const double score = double(WidestChannel(boxes[i]).second) * double(pixels);
            if (score > pickScore) {
                pickScore = score;
                pick = i;
            }
        }
        // No box has both a spread and pixels, for example when every box holds one colour, so the
        // palette can end up shorter than paletteSize.
        if (pick < 0)
            break;
        TBox& box = boxes[pick];
        const int channel = WidestChannel(box).first;
        // The stable sort keeps equal channel values in the colour order sorted in ToIndexed8, so
        // the split is the same on every run.
        std::stable_sort(box.begin(), box.end(), [channel](const TColourCount& a, const TColourCount& b) {
            return Channel(a.colour, channel) < Channel(b.colour, channel);
        });
        long long total = 0;
        for (const TColourCount& c : box)
            total += c.count;
        long long running = 0;
        // Cuts after the first colour at which the running count reaches half the total, kept
        // between 1 and size-1 so that both halves hold at least one colour. With counts 5,1,1,1
        // the cut falls at 1, giving {5} and the rest. With counts 1,1,1,1 it falls at 2.
        std::size_t split = 1;
        for (; split < box.size() - 1; ++split) {
            running += box[split - 1].count;
            if (running * 2 >= total)
                break;
        }
        TBox upper(box.begin() + long(split), box.end());
        box.resize(split);
        boxes.push_back(std::move(upper));
    }
    std::vector<QRgb> palette;
    for (const TBox& box : boxes)
        palette.push_back(Mean(box));
    return palette;
}

int Nearest(const QList<QRgb>& palette, QRgb colour)
{
    // An empty palette yields index 0.
    int best = 0;
    int bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        // Squared distance weighting green most and blue least; the largest value, 9 * 255 * 255,
        // fits in an int.
        const int distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

} // namespace

QImage ToIndexed8(const QImage& image, const QList<QRgb>& exact)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> histogram;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            ++histogram[rgb.pixel(x, y) | 0xFF000000u];

    QList<QRgb> palette;
    for (QRgb c : exact)
        palette.append(c | 0xFF000000u);
    TBox rest;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        if (!palette.contains(it.key()))
            rest.push_back({it.key(), it.value()});
    // QHash order changes from run to run; sorting keeps the files the same.
    std::sort(rest.begin(), rest.end(), [](const TColourCount& a, const TColourCount& b) { return a.colour < b.colour; });
    // Median cut fills only the slots the exact colours leave free.
    for (QRgb c : MedianCut(std::move(rest), 256 - int(palette.size())))
        palette.append(c);

    QHash<QRgb, int> index;
    for (auto it = histogram.cbegin(); it != histogram.cend(); ++it)
        index.insert(it.key(), palette.contains(it.key()) ? int(palette.indexOf(it.key())) : Nearest(palette, it.key()));

    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < rgb.height(); ++y) {
        uchar* line = indexed.scanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
            line[x] = uchar(index.value(rgb.pixel(x, y) | 0xFF000000u));
    }
    return indexed;
}

} // namespace dv::skingen
