#include "view/lightingbytes.h"

#include <algorithm>

namespace lighting {
namespace {

// Looks a step 0 ... 4 up in a five-entry table; any other step gives 0.
uchar stepValue(const std::array<uchar, 5> &table, int step)
{
    return step >= 0 && step < 5 ? table[size_t(step)] : 0;
}

// Brightness of the colourful effects; step 0 is dark.
uchar brightness(int b) { return stepValue({0x00, 0x40, 0x80, 0xC0, 0xFF}, b); }
// Speed tables of the colourful effects: step 0 is the slowest.
uchar speed1(int s) { return stepValue({10, 7, 5, 3, 1}, s); }
uchar speed2(int s) { return stepValue({20, 17, 15, 13, 11}, s); }
uchar speed3(int s) { return stepValue({15, 13, 10, 7, 5}, s); }
uchar speed4(int s) { return stepValue({30, 27, 24, 22, 20}, s); }
// Brightness and neon speed of a model that is not colourful.
uchar plainLevel(int b) { return stepValue({1, 3, 5, 7, 10}, b); }
uchar plainNeon(int s) { return stepValue({30, 24, 18, 12, 6}, s); }

EffectBytes colorful(int effect, int s, int b, bool is55328)
{
    switch (effect) {
    case Static: return {1, brightness(b), 0};
    case Breath: return {3, 0, speed1(s)};
    case Neon: return {4, 0xFF, speed1(s)};
    case Fourth: return {2, brightness(b), 0};          // Twinkling
    case 5: return {5, brightness(b), speed1(s)};       // Wave
    case 6: return {6, 0xFF, 0};                        // Gliding
    case 7: return {7, brightness(b), 0};               // Finger Moving
    case 8: return {8, brightness(b), speed2(s)};       // Vertical Flipping
    case 9: return {9, brightness(b), speed3(s)};       // YO-YO
    case 10: return {10, brightness(b), speed4(s)};     // Spotlight
    case ColorfulBreathLoop:
        // The colourful effect table has no loop of its own. The entry shows
        // the breath's controls (speed, editable colours), and the colourful
        // breath runs through the colour slots: sending it keeps the lights
        // breathing instead of switching them off.
        if (is55328)
            return colorful(Breath, s, b, is55328);
        return {};
    default: return {};                                 // OFF, and what the list lacks
    }
}

EffectBytes plain(int effect, int s, int b)
{
    const auto next = uchar(s + 1);
    switch (effect) {
    case Static: return {1, plainLevel(b), 1};
    case Breath: return {2, next, 1};
    case Neon: return {3, plainNeon(s), 1};
    case Fourth: return {2, next, 3};                   // Breath Loop
    default: return {};
    }
}

} // namespace

EffectBytes effectBytes(int effect, int speed, int brightness, const Model &model)
{
    return model.isColorful ? colorful(effect, speed, brightness, model.is55328) : plain(effect, speed, brightness);
}

uchar thirdByte553(const EffectBytes &bytes, const Model &model)
{
    if (model.isColorful || model.is55328)
        return bytes.p3;
    return 2;
}

QList<int> writeEffect560(ProfileCache &cache, const EffectBytes &bytes, const Model &model)
{
    constexpr int at = profile560::kEffect.at;
    static_assert(profile560::kEffect.width == 3);
    const uchar third = model.isColorful ? bytes.p3 : 2;
    for (int n = 1; n < profile560::kBlockCount; ++n) {
        profile560::Block &block = cache[size_t(n)];
        block[at] = bytes.mode;
        block[at + 1] = bytes.p2;
        block[at + 2] = third;
    }
    QList<int> sent;
    for (int n = 1; n <= profile560::lastBlockSent(model.isGun); ++n)
        sent << n;
    // Profile 1 of a plain model without the recoil function takes 3 there.
    if (!model.isGun && !model.isColorful)
        cache[1][at + 2] = 3;
    return sent;
}

ColourBlock colourBlock(const QVariantList &src24)
{
    ColourBlock block{};
    const qsizetype count = std::min<qsizetype>(src24.size(), qsizetype(block.size()));
    for (qsizetype i = 0; i < count; ++i)
        block[size_t(i)] = uchar(src24.at(i).toInt());
    return block;
}

int writeColours560(ProfileCache &cache, const ColourBlock &colours, const Model &model)
{
    static_assert(profile560::kColorfulColours.width == int(std::tuple_size_v<ColourBlock>)
                  && profile560::kPlainColours.width == int(std::tuple_size_v<ColourBlock>));
    const int blockNo = model.isColorful ? 0 : 1;
    const int first = model.isColorful ? profile560::kColorfulColours.at : profile560::kPlainColours.at;
    std::copy(colours.begin(), colours.end(), cache[size_t(blockNo)].begin() + first);
    return blockNo;
}

} // namespace lighting
