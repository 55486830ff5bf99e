#pragma once

#include <QString>

namespace datalocation {

// Makes the program's folder the current directory, so every "./modules/..."
// path resolves beside the program. An installed copy whose folder cannot be
// written runs from a per-user copy of modules/ in the XDG data folder,
// seeded from the shipped files on first start. Returns the folder entered.
QString enterDataFolder(const QString &programPath);

// The folder enterDataFolder would enter, as far as it exists now; nothing is
// created or copied (for a read of the settings, such as the language).
QString existingDataFolder(const QString &programPath);

}
