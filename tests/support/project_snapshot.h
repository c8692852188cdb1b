#pragma once
// The observable state of a project that a refused load must leave alone.

#include "core/project.h"

struct ProjectSnapshot {
    TProjectInfo info;
    QByteArray readImage, writeImage;
    QString fileName;
    bool modified;
    TDopPrintInfo print;

    explicit ProjectSnapshot(const Project& p)
        : info(p.Info), readImage(p.ReadImage), writeImage(p.WriteImage), fileName(p.ProjectFileName),
          modified(p.ModifiedFlag), print(p.PrintInfo)
    {
    }
    bool operator==(const ProjectSnapshot&) const = default;
};
