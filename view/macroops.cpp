/*
 * Connects the scene's macro calls to the macro files, the file dialogs and the device. The ini
 * calls pass straight to macrofiles. Import, export and rename record their outcome in
 * m_macroFileProblem, which is set to Cancelled when a dialog is dismissed. mouseSendMacroData
 * checks the slot and the block through macroblock before handing them to the family.
 */
#include "view/myqquickview.h"

#include "view/devicefamily.h"
#include "store/macrofiles.h"
#include "view/filedialogs.h"
#include "view/macroblock.h"

#include <QDebug>

namespace {

const QString exchangeSuffix = QStringLiteral("mc");

}

QVariant myQQuickView::createMacroIni(const QVariant &name, const QVariant &macroIndex)
{
    return macrofiles::create(name.toString(), macroIndex.toUInt());
}

QVariant myQQuickView::saveMacroIni(const QVariant &name, const QStringList &macros, const QVariant &repeat)
{
    return macrofiles::save(name.toString(), macros, repeat);
}

QStringList myQQuickView::loadMacroIni(const QVariant &name)
{
    return macrofiles::load(name.toString());
}

QVariant myQQuickView::deleteMacroIni(const QVariant &name)
{
    return macrofiles::remove(name.toString());
}

bool myQQuickView::loadMacroFile(const QVariant &macroFileName)
{
    const QString source =
        filedialogs::askOpenFile(this, tr("Open File"), filedialogs::startFolder(), tr("Macro(*.mc)"));
    // An empty name means the dialog was dismissed, so the importer is not called.
    if (source.isEmpty()) {
        m_macroFileProblem = marlo::Failure::Cancelled;
        return false;
    }
    m_macroFileProblem = macrofiles::importFile(source, macroFileName.toString());
    return m_macroFileProblem == marlo::Failure::None;
}

QString myQQuickView::saveMacroFile(const QVariant &macroFileName)
{
    const QString target = filedialogs::askSaveFile(this, tr("Save File"), filedialogs::startFolder(), tr("Macro(*.mc)"),
                                                        exchangeSuffix);
    if (target.isEmpty()) {
        m_macroFileProblem = marlo::Failure::Cancelled;
        return QString();
    }
    m_macroFileProblem = macrofiles::exportFile(macroFileName.toString(), target);
    // On failure the caller gets an empty string rather than the chosen path.
    return m_macroFileProblem == marlo::Failure::None ? target : QString();
}

QVariant myQQuickView::modifyMacroNameUpdateProfile(const QVariant &oldname, const QVariant &newname)
{
    m_macroFileProblem = macrofiles::rename(m_stores, oldname.toString(), newname.toString());
    return m_macroFileProblem == marlo::Failure::None;
}

void myQQuickView::deleteMacroUpdateProfile(const QVariant &macroName)
{
    // Unlike rename, this leaves m_macroFileProblem as it was.
    macrofiles::unbindFromProfiles(m_stores, macroName.toString());
}

QVariant myQQuickView::mouseSendMacroData(const QVariantList &macroData, const QVariant &macroIndex)
{
    const std::optional<uchar> slot = macroblock::slotFor(macroIndex);
    // Every path returns true, including when nothing is sent, so the result does not tell the
    // scene whether the device got the macro.
    if (!slot)
        return true; // buttons without a macro slot of their own
    std::optional<macroblock::Block> block = macroblock::fromValues(macroData);
    if (!block) {
        qWarning().noquote() << "A macro block of" << macroData.size() << "values does not fit into"
                             << macroblock::blockSize << "bytes; nothing sent";
        return true;
    }
    // With no device family, the checked block is dropped without a message.
    if (m_family)
        m_family->sendMacro(*slot, *block);
    return true;
}
