#pragma once

#include <QString>
#include <QVariant>

// How long a list read from a settings file may be when it reaches the scene
// or a loop. A hand-edited or hostile file can hold a list of millions of
// entries; the pages build items and loops from what they read, so a list is
// cut to the most its key can meaningfully hold, with a warning.
namespace listbounds {

// Stage lists: one value per DPI stage.
constexpr int maxStages = 8;
// Colour lists: red, green, blue of eight stages or lighting slots.
constexpr int maxColourValues = 24;
// The lighting list: effect, speed step, brightness step.
constexpr int maxLightValues = 3;
// One button's entry of a key matrix: four bytes.
constexpr int maxMatrixEntryValues = 4;
// Any other stored list: none of the program's lists is longer than a whole
// key matrix (16 entries of four bytes).
constexpr int maxOtherValues = 64;

// The most entries a list stored under `key` keeps.
int maxEntries(const QString &key);

// `value` as read from `fileName`: a list longer than maxEntries(key) is cut
// to that length, with a warning naming the key, the file and both lengths;
// anything else is returned as it is.
QVariant bounded(const QVariant &value, const QString &key, const QString &fileName);

}
