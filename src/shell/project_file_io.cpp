#include "shell/project_file_io.h"

namespace {

class CoreProjectFileIO : public ProjectFileIO {
public:
    Result load(const QString& path, Project& project, QString* error) override
    {
        Q_UNUSED(path);
        Q_UNUSED(project);
        if (error)
            *error = QStringLiteral("Project files cannot be read by this build.");
        return Result::IoError;
    }
    Result save(const QString& path, Project& project, QString* error) override
    {
        Q_UNUSED(path);
        Q_UNUSED(project);
        if (error)
            *error = QStringLiteral("Project files cannot be written by this build.");
        return Result::IoError;
    }
};

} // namespace

std::unique_ptr<ProjectFileIO> CreateProjectFileIO()
{
    return std::make_unique<CoreProjectFileIO>();
}
