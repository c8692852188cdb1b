/*
 * Adapts the core project-file functions to the shell's ProjectFileIO interface.
 * CreateProjectFileIO returns a CoreProjectFileIO whose load and save call LoadProjectFile and
 * SaveProjectFile and translate their result codes.
 */
#include "shell/project_file_io.h"

#include "core/project_file.h"

namespace {

ProjectFileIO::Result toResult(ProjectFileResult r)
{
    switch (r) {
    case ProjectFileResult::Accepted: return ProjectFileIO::Result::Accepted;
    case ProjectFileResult::NotFound: return ProjectFileIO::Result::NotFound;
    case ProjectFileResult::FalseFormat: return ProjectFileIO::Result::FalseFormat;
    case ProjectFileResult::StructureError: return ProjectFileIO::Result::StructureError;
    // A failed write becomes the interface's IoError. A value outside the switch also ends as
    // IoError below.
    case ProjectFileResult::WriteError: return ProjectFileIO::Result::IoError;
    }
    return ProjectFileIO::Result::IoError;
}

// The project-file reader and writer of src/core.
class CoreProjectFileIO : public ProjectFileIO {
public:
    // The error-text pointer is not used on load; only the result code reports a failure.
    Result load(const QString& path, Project& project, QString*) override
    {
        return toResult(LoadProjectFile(project, path));
    }
    Result save(const QString& path, Project& project, QString* error) override
    {
        return toResult(SaveProjectFile(project, path, error));
    }
};

} // namespace

std::unique_ptr<ProjectFileIO> CreateProjectFileIO()
{
    return std::make_unique<CoreProjectFileIO>();
}
