#pragma once

#include <QString>
#include <QStringList>

// The eight texts of the tray notice that follows a DPI switch on the mouse.
// Text k (1 ... 7) announces stage k; the eighth serves every other stage.
// Written on the GUI thread when the translations load, read by the listener
// task on its pool thread.
namespace dpinotice {

constexpr int textCount = 8;

// The notice for a stage as the tray shows it: the text and one space.
QString forStage(int stage);

// Takes the first eight texts; with fewer, the rest keep their value.
void setTexts(const QStringList &texts);

}
