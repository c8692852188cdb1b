#pragma once
// The project-file reader and writer the main window uses by default.

#include "shell/file_commands.h"

#include <memory>

std::unique_ptr<ProjectFileIO> CreateProjectFileIO();
