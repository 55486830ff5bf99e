#pragma once

#include <QString>
#include <QStringList>

// The tray notice that follows a DPI switch on the mouse. Eight lead-in texts:
// text k (1 ... 7) announces stage k, the eighth every other stage. Two more
// texts say what follows the lead-in: the stage's DPI and number
// ("%1 (stage %2)"), or the number alone when the DPI is not known
// ("(stage %1)"). Written on the GUI thread when the translations load, the
// lead-ins are read by the listener task on its pool thread.
namespace dpinotice {

constexpr int textCount = 8;
// Position of the two detail texts in the translation group, after the lead-ins.
constexpr int withDpiIndex = textCount;
constexpr int withoutDpiIndex = textCount + 1;

// The lead-in for a stage: the text and one space.
QString forStage(int stage);

// Takes the first eight texts as lead-ins and the next two as the detail
// texts; with fewer, the rest keep their value.
void setTexts(const QStringList &texts);

// The whole notice for a stage whose DPI is dpi (0 or less: not known), from
// the lead-in the listener handed over and the current detail texts.
QString describe(const QString &leadIn, int stage, int dpi);

// Pure form of describe: "%1" in withDpi becomes the DPI and "%2" the stage;
// "%1" in withoutDpi the stage. A translation that drops a marker just shows
// less.
QString compose(const QString &leadIn, const QString &withDpi, const QString &withoutDpi, int stage, int dpi);

// The DPI of a stage (from 1) in a profile's stage values, or 0 when the
// stage is outside the active stages or the value is not a positive number.
int stageDpi(const QStringList &stageValues, int activeStages, int stage);

}
