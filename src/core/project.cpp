/*
 * Sets up an edition's project state and resets it to factory defaults. Views are told on each
 * reset and on each change of the modified flag.
 */
#include "core/project.h"

Project::Project(const Edition& edition, QObject* parent)
    : QObject(parent), m_edition(&edition)
{
    // Both images start zero-filled at the buffer size before the first reset.
    WriteImage = QByteArray(edition.imageBufferSize(), '\0');
    ReadImage = QByteArray(edition.imageBufferSize(), '\0');
    resetProject();
}

void Project::resetProject()
{
    ProjectFileName = QStringLiteral("Untitled");
    PrintInfo = TDopPrintInfo{};
    PrintInfo.FirmwareVersion = m_edition->newProjectFirmwareVersion;
    DualPortMode = 0;
    ResetProject(Info, *m_edition);
    emit changed();
}

void Project::setModified(bool modified)
{
    // Setting the same value again emits nothing.
    if (ModifiedFlag == modified)
        return;
    ModifiedFlag = modified;
    emit modifiedChanged(modified);
}
