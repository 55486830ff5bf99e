#pragma once

#include "device/profile560.h"

#include <QList>
#include <QVariantList>

#include <array>

// The lighting conversions: the page's three choices (effect index, speed
// step, brightness step) to the device's three lighting bytes, the colour
// list to the 24-byte colour block, and where both go in the "560" family's
// on-device profile blocks. Plain functions: no device, no view.
namespace lighting {

// The model's lighting variant (device variant flags of the configuration).
struct Model
{
    bool isColorful = false;
    bool is55328 = false;
    bool isGun = false;
};

// Positions in the effect list.
enum EffectIndex : int {
    Static = 0,
    Breath = 1,
    Neon = 2,
    Off = 3,
    // Twinkling on a colourful model, "Breath Loop" on a 55328 model that is
    // not colourful.
    Fourth = 4,
    // "Breath Loop" on a model that is both colourful and 55328: it follows
    // the seven colourful entries.
    ColorfulBreathLoop = 11,
};

struct EffectBytes
{
    uchar mode = 0;
    uchar p2 = 0;
    uchar p3 = 0;
    bool operator==(const EffectBytes &other) const
    {
        return mode == other.mode && p2 == other.p2 && p3 == other.p3;
    }
};

// mode, p2, p3 for an effect with speed step and brightness step (0 ... 4).
// Values outside the tables give zeros: the lights go off.
EffectBytes effectBytes(int effect, int speed, int brightness, const Model &model);

// The third byte of the "553" effect command.
uchar thirdByte553(const EffectBytes &bytes, const Model &model);

// "560" family: on-device profile blocks as the view mirrors them.
using ProfileCache = profile560::Cache;

// Writes the lighting bytes into blocks 1 ... 4 of the cache; returns the
// blocks to send, in the order the device takes them.
QList<int> writeEffect560(ProfileCache &cache, const EffectBytes &bytes, const Model &model);

using ColourBlock = std::array<uchar, 24>;

// Red, green, blue of colour slots 1 ... 8. Each entry keeps its low eight
// bits; missing entries are 0, entries past the 24th are dropped.
ColourBlock colourBlock(const QVariantList &src24);

// Writes the colour block into the cache; returns the block to send.
int writeColours560(ProfileCache &cache, const ColourBlock &colours, const Model &model);

} // namespace lighting
