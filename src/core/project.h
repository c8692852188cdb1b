#pragma once
// The main window's model state, without any widget: the record, the print
// information, the file name, the flags, the current tree node and the two
// device images. Views and commands read and write it; it signals changes.

#include "core/edition.h"
#include "core/project_info.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <utility>

class Project : public QObject {
    Q_OBJECT
public:
    explicit Project(const Edition& edition, QObject* parent = nullptr);

    const Edition& edition() const { return *m_edition; }

    // model state (names as the rest of the program knows them)
    TProjectInfo Info;          // "Project": the configuration being edited
    TDopPrintInfo PrintInfo;
    QString ProjectFileName = QStringLiteral("Untitled");
    bool ModifiedFlag = false;
    bool UpdatingFlag = false;
    quint8 CurrentNodeKind = 0;
    qint32 CurrentIndex1 = 0;
    qint32 CurrentIndex2 = 0;
    // Both hold Edition::imageBufferSize() bytes: the device image first.
    QByteArray WriteImage;      // built by the encoder for writing and saving
    QByteArray ReadImage;       // filled by a read or a load, read by the decoder
    quint8 DualPortMode = 0;

    // Factory defaults for record, print information and file name.
    // Leaves ModifiedFlag and the images alone.
    void resetProject();

    void setModified(bool modified = true);
    // Tells views that the record changed as a whole (read, load, new).
    void notifyChanged() { emit changed(); }

signals:
    void changed();
    void modifiedChanged(bool modified);

private:
    const Edition* m_edition;
};

// Sets UpdatingFlag for its lifetime and restores the value it found.
class UpdatingGuard {
public:
    explicit UpdatingGuard(Project& p) : m_project(p), m_previous(p.UpdatingFlag) { p.UpdatingFlag = true; }
    ~UpdatingGuard() { m_project.UpdatingFlag = m_previous; }
    UpdatingGuard(const UpdatingGuard&) = delete;
    UpdatingGuard& operator=(const UpdatingGuard&) = delete;

private:
    Project& m_project;
    bool m_previous;
};

// A user's edit of the record: nothing while a page is being filled; the
// change runs with the updating flag set (so change handlers it triggers stay
// quiet) and a record that changed marks the project modified. True when the
// record changed.
template <typename F>
bool EditRecord(Project& project, F&& f)
{
    if (project.UpdatingFlag)
        return false;
    const TProjectInfo before = project.Info;
    {
        UpdatingGuard guard(project);
        f(project.Info);
    }
    const bool changed = !(project.Info == before);
    if (changed)
        project.setModified(true);
    return changed;
}
